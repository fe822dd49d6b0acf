/*
 * Checks what a tap or double tap in the viewer leads to: selecting an annotation, following a
 * link or offering its menu, or selecting a word. HandlerFixture joins the handler to fakes that
 * record calls instead of opening anything; a test sets flags on the bench, taps, and reads those
 * records. Following a link is asynchronous, so the link tests pump a few events between the tap
 * and the checks. An address goes to the navigation or to the prompt, depending on its scheme and
 * on stored consent; the prompt dialog and the settings that hold this consent are also tested on
 * their own.
 */
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/AppSelectionToolSettings.h"
#include "Controls/DocumentViewer/Tools/Helpers/LinkPromptDialog.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <gtest/gtest.h>

#include "KvTesting/RecordingLoggingService.h"

#include <QTemporaryDir>

namespace Kestrova::Controls::Testing {
namespace document_selection_handler_test {

namespace {

using Services::ManagedDialogAnswer;
using Services::ManagedDialogResult;
using Services::ManagedDialogTheme;
using Shared::Document::Annotations::IDocumentAnnotation;
using Shared::Types::Async::SharedTask;

class FakeNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        launched.append(QUrl(url));
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // Recorded before the failure below, so a refused launch still counts as an attempt.
        // LinkFailureTest relies on that to show the handler got this far.
        launched.append(uri);
        if (fails)
            throw std::runtime_error("The desktop refused the address.");
        co_return;
    }
    // Read only by the QUrl overload; the string overload records the address and succeeds
    // whatever this says.
    bool fails = false;
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }

    QList<QUrl> launched;
};

// Answers each dialog at once with the preset button and checkbox, without suspending. Set result
// and checkbox before the code under test asks, as they are copied into the answer at that moment.
class FakeDialogs final : public Services::IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}
    QStringList titles;
    QStringList messages;
    ManagedDialogResult result = ManagedDialogResult::OptionButton1;
    bool checkbox = false;

protected:
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString title, QString message, QString, QString, QString,
                                                      QString, bool, double, ManagedDialogTheme,
                                                      ExtraContent) override
    {
        titles.append(title);
        messages.append(message);
        ManagedDialogAnswer answer;
        answer.Result = result;
        answer.CheckboxResult = checkbox;
        co_return answer;
    }
};

// Only notes the address and opens nothing, so an address sent here does not turn up in the
// navigation's list. The tests tell the two outcomes apart that way.
class FakePrompt final : public ILinkPromptService
{
public:
    SharedTask<void> ShowSecurityWarningPrompt(QUrl address) override
    {
        prompted.append(address);
        co_return;
    }
    QList<QUrl> prompted;
};

// Counts calls in place of building menus and visuals. A tap on a link that raises menus offered
// the menu; one that leaves it at zero took another way.
class FakeLinkHelper final : public IHyperLinkSelectionService
{
public:
    void AttachMenuToElement(IViewerToolInput&) override { ++menus; }
    void DetachCurrentMenuIfExists() override { ++detaches; }
    void CreateSelectedAreaVisual(IViewerToolInput&,
                                  const std::shared_ptr<Shared::Document::Annotations::IDocumentLink>&) override
    {
        ++areaVisuals;
    }
    int menus = 0;
    int detaches = 0;
    int areaVisuals = 0;
};

struct HandlerFixture
{
    // Two pages by default, so that a link on the first page has a second one to lead to.
    explicit HandlerFixture(QList<BenchPageSize> pageSizes = {BenchPageSize{}, BenchPageSize{}}) : v(pageSizes)
    {
        handler = std::make_shared<DocumentSelectionHandler>(navigation, prompt, dialogs, v.settings, v.canvas,
                                                             links, v.geometry);
        // Each event goes to its own list, which shows whether a link led to a page or to an area.
        // For areas only the page number is kept; the rectangle is dropped.
        gotoPage = handler->GotoPage.Subscribe([this](std::uint32_t page) { pages.push_back(page); });
        gotoArea = handler->GoToPageArea.Subscribe(
            [this](std::uint32_t page, Rectangle2D) { areas.push_back(page); });
    }

    // A filled rectangle, so that a tap anywhere inside hits it.
    std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> Add(const Rectangle2D& bounds)
    {
        auto record = Shared::Document::Data::DataRectangle::CreateNew(
            v.bench.Page()->DocumentPage(), bounds, Shared::Types::Numerics::UFloat(1.0f),
            ColorComponents(0xFF000000u), ColorComponents(0xFF80C0FFu), {}, KvPdfTool::BorderStyles::None);
        return v.bench.Editor().AddAnnotation(record);
    }

    // Numbers the ids link1, link2 and so on, so several links on a page stay distinct. Used as
    // returned, the link has neither target nor address, which is the case the invalid page dialog
    // is for.
    std::shared_ptr<TestLink> Link(const Rectangle2D& bounds)
    {
        auto link = std::make_shared<TestLink>();
        Place(v.MemoryPage(), link, bounds, QStringLiteral("link%1").arg(++_links));
        return link;
    }

    // Gives the ids in selection order and skips items that are not annotations, such as a
    // snapshot preview or selected text. An empty list therefore does not prove an empty
    // selection; check Count() for that.
    QStringList Selected()
    {
        QStringList ids;
        for (int i = 0; i < v.canvas->SelectedAnnotations().Count(); ++i)
            if (auto a = std::dynamic_pointer_cast<IDocumentAnnotation>(v.canvas->SelectedAnnotations().At(i)))
                ids << a->Id();
        return ids;
    }

    // Sets the search radius on the bench before each tap, so a radius from an earlier tap does
    // not carry over. The result tells whether the handler took the tap.
    bool Tap(Point2D point, PointerSpec pointer = {}, double radius = 2)
    {
        v.world.regionRadius = radius;
        return v.Tap(*handler, point, pointer);
    }

    ViewerBench v;
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
    std::shared_ptr<FakePrompt> prompt = std::make_shared<FakePrompt>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakeLinkHelper> links = std::make_shared<FakeLinkHelper>();
    std::shared_ptr<DocumentSelectionHandler> handler;
    std::vector<std::uint32_t> pages;
    std::vector<std::uint32_t> areas;
    // Declared after the lists their callbacks write to, so the connections are destroyed first.
    Shared::Types::Framework::EventConnection gotoPage;
    Shared::Types::Framework::EventConnection gotoArea;

private:
    int _links = 0;
};

TEST(DocumentSelectionHandlerTest, TheSearchCircleIsAtLeastTenUnitsWide)
{
    struct Case
    {
        double x;
        double radius;
        bool hit;
    };
    // The rectangle's right side is at 110.
    for (const auto& c : {Case{118, 2, true}, Case{124, 2, false}, Case{124, 15, true}, Case{126, 15, false}}) {
        // A new fixture for each case, so neither a selection nor a remembered tap reaches the
        // next one.
        HandlerFixture f;
        auto a = f.Add(Rectangle2D(100, 100, 110, 110));
        EXPECT_EQ(f.Tap(Point2D(c.x, 105), {}, c.radius), c.hit) << c.x << " " << c.radius;
        EXPECT_EQ(f.Selected(), c.hit ? QStringList{a->Id()} : QStringList()) << c.x;
    }
}

TEST(DocumentSelectionHandlerTest, RepeatedTapsStepThroughStackedAnnotationsAndANewSetStartsAgain)
{
    HandlerFixture f;
    // The three rectangles are nested and all contain (150, 150), while (60, 60) lies in the
    // largest alone. The last one added is the topmost.
    auto a = f.Add(Rectangle2D(50, 50, 250, 250));
    auto b = f.Add(Rectangle2D(110, 110, 190, 190));
    auto c = f.Add(Rectangle2D(120, 120, 180, 180));
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.Tap(Point2D(150, 150)));
        ASSERT_EQ(f.Selected().size(), 1);
        order << f.Selected()[0];
    }
    // From the top downwards, and after the bottom one back to the top: the fourth tap selects the
    // same annotation as the first.
    EXPECT_EQ(order, (QStringList{c->Id(), b->Id(), a->Id(), c->Id()}));

    ASSERT_TRUE(f.Tap(Point2D(60, 60)));
    EXPECT_EQ(f.Selected(), QStringList{a->Id()});
    // The tap at (60, 60) hit a different set of annotations, so the cycle restarts at the top
    // here and does not go on to the second one.
    ASSERT_TRUE(f.Tap(Point2D(150, 150)));
    EXPECT_EQ(f.Selected(), QStringList{c->Id()});

    // Nothing hit: the cycle is forgotten.
    EXPECT_FALSE(f.Tap(Point2D(400, 600)));
    // A tap on empty page also has to take away a link menu that may still be open.
    EXPECT_GE(f.links->detaches, 1);
    ASSERT_TRUE(f.Tap(Point2D(150, 150)));
    EXPECT_EQ(f.Selected(), QStringList{c->Id()});
}

TEST(DocumentSelectionHandlerTest, ControlAddsUnlessTheOnlySelectionIsASnapshotPreview)
{
    HandlerFixture f;
    auto a = f.Add(Rectangle2D(100, 100, 150, 150));
    auto b = f.Add(Rectangle2D(300, 100, 350, 150));
    f.Tap(Point2D(125, 125));
    // Stays down for the rest of the test, so the tap after the preview is added is a control tap
    // as well.
    f.v.world.controlDown = true;
    f.Tap(Point2D(325, 125));
    EXPECT_EQ(f.Selected(), (QStringList{a->Id(), b->Id()}));

    f.v.canvas->SelectedAnnotations().Clear();
    // A snapshot preview is no annotation to build a selection on. With it as the only item, the
    // control tap replaces it instead of adding to it.
    f.v.canvas->SelectedAnnotations().Add(std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(
        Shared::Types::Geometry::Polygon2D(Rectangle2D(0, 0, 10, 10)), f.v.bench.Page()->DocumentPage()));
    f.Tap(Point2D(325, 125));
    EXPECT_EQ(f.Selected(), QStringList{b->Id()});
    // Selected() passes over the preview, so only the raw count shows that it is really gone.
    EXPECT_EQ(f.v.canvas->SelectedAnnotations().Count(), 1);
}

TEST(DocumentSelectionHandlerTest, WithoutSelectAnnotationWithAnyToolATapSelectsNothing)
{
    HandlerFixture f;
    f.Add(Rectangle2D(100, 100, 150, 150));
    // Selected text is put there so that there is something to lose: the tap is not taken, yet it
    // still clears the selection.
    f.v.canvas->SelectedAnnotations().Add(f.v.bench.Page()->DocumentPage()->ExtractText());
    f.v.settings->selectWithAnyTool = false;
    EXPECT_FALSE(f.Tap(Point2D(125, 125)));
    EXPECT_EQ(f.v.canvas->SelectedAnnotations().Count(), 0);
}

TEST(DocumentSelectionHandlerTest, AGroupMemberSelectsTheWholeGroupOnce)
{
    HandlerFixture f;
    auto a = f.Add(Rectangle2D(100, 100, 150, 150));
    auto b = f.Add(Rectangle2D(300, 100, 350, 150));
    f.v.bench.Editor().GroupElements({a, b}, false);
    // One member is selected beforehand, so that adding the whole group could list it twice. The
    // ids are sorted below because the order within the group is not what is tested.
    f.v.canvas->SelectedAnnotations().Add(b);
    ASSERT_TRUE(f.Tap(Point2D(125, 125), Touch()));
    auto ids = f.Selected();
    ids.sort();
    QStringList expected{a->Id(), b->Id()};
    expected.sort();
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(f.v.canvas->touchMode);
}

TEST(DocumentSelectionHandlerTest, ALinkIsFollowedOrOffersItsMenuByTheSettingTheControlKeyAndThePointer)
{
    struct Case
    {
        PointerSpec pointer;
        bool followSetting;
        bool control;
        bool follows;
    };
    // For the mouse the control key reverses the setting: on with control gives the menu, off with
    // control follows. For touch the key changes nothing, so on with control still follows and off
    // with control still gives the menu.
    const Case cases[] = {
        {Mouse(), true, false, true},  {Mouse(), true, true, false}, {Mouse(), false, false, false},
        {Mouse(), false, true, true},  {Pen(), true, false, true},   {Touch(), true, true, true},
        {Touch(), true, false, true},  {Touch(), false, true, false},
    };
    for (const auto& c : cases) {
        HandlerFixture f;
        auto link = f.Link(Rectangle2D(100, 100, 200, 120));
        link->targetPage = f.v.bench.Page(1)->DocumentPage();
        f.v.settings->followLinkOnClick = c.followSetting;
        f.v.world.controlDown = c.control;
        f.v.bench.touchEnabled = true;
        // The tap counts as taken in both outcomes, whether the link is followed or only its menu
        // is offered.
        EXPECT_TRUE(f.Tap(Point2D(150, 110), c.pointer));
        f.v.bench.RunEvents(5);
        // Page(1) on the bench is a zero-based index, while the event carries the page number
        // counted from one, hence 2.
        EXPECT_EQ(f.pages, c.follows ? std::vector<std::uint32_t>{2} : std::vector<std::uint32_t>{})
            << static_cast<int>(c.pointer.type) << c.followSetting << c.control;
        EXPECT_EQ(f.links->menus, c.follows ? 0 : 1);
    }
}

TEST(DocumentSelectionHandlerTest, ALinkToAnAreaGoesThereAndHighlightsIt)
{
    HandlerFixture f;
    f.v.settings->followLinkOnClick = true;
    auto link = f.Link(Rectangle2D(100, 100, 200, 120));
    // The target page is needed for an area link too, since the event carries its number along
    // with the rectangle. Only the area event may fire, not the plain page event as well.
    link->targetPage = f.v.bench.Page(1)->DocumentPage();
    link->linkType = Shared::Document::Enumerations::LinkType::AreaInDocument;
    link->destinationArea = Rectangle2D(10, 10, 100, 50);
    f.Tap(Point2D(150, 110));
    f.v.bench.RunEvents(5);
    EXPECT_EQ(f.areas, std::vector<std::uint32_t>{2});
    EXPECT_TRUE(f.pages.empty());
    EXPECT_EQ(f.links->areaVisuals, 1);
}

TEST(DocumentSelectionHandlerTest, ALinkWithoutTargetOrAddressShowsTheInvalidPageDialog)
{
    HandlerFixture f;
    f.v.settings->followLinkOnClick = true;
    f.Link(Rectangle2D(100, 100, 200, 120));
    f.Tap(Point2D(150, 110));
    f.v.bench.RunEvents(5);
    using Shared::Services::Localization::Localizer;
    // The expected texts are looked up through the Localizer, so the test does not depend on the
    // language it runs in.
    EXPECT_EQ(f.dialogs->titles, QStringList{Localizer::Localize(QStringLiteral("InvalidPageLinkTitle"))});
    EXPECT_EQ(f.dialogs->messages, QStringList{Localizer::Localize(QStringLiteral("InvalidPageLinkMessage"))});
    EXPECT_TRUE(f.pages.empty());
    EXPECT_TRUE(f.areas.empty());
}

// Overrides the one call that matters here and leaves the rest to NullCampaign.
class LinkCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackHyperlinkClick() override { ++clicks; }
    int clicks = 0;
};

TEST(DocumentSelectionHandlerTest, AFollowedAddressIsReportedAsAHyperlinkClickWhetherOpenedOrPrompted)
{
    struct Case
    {
        const char* address;
        bool accepted;
        int clicks;
    };
    // The click counts for the address itself, not for what becomes of it: an accepted web address
    // opens, while the same address without consent and a file address go to the prompt, and each
    // of these is one click.
    const Case cases[] = {
        {"https://example.org/", true, 1},
        {"https://example.org/", false, 1},
        {"file:///etc/passwd", true, 1},
        // A link inside the document is no hyperlink click.
        {"", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        HandlerFixture f;
        auto campaign = std::make_shared<LinkCampaign>();
        f.handler->SetCampaign(campaign);
        f.v.settings->followLinkOnClick = true;
        f.v.settings->acceptedRedirection = c.accepted;
        auto link = f.Link(Rectangle2D(100, 100, 200, 120));
        link->uri = QUrl(QString::fromLatin1(c.address));
        f.Tap(Point2D(150, 110));
        f.v.bench.RunEvents(5);
        // Adding up the three fakes shows that each tap ends in exactly one outcome; two at once,
        // or none, would not give 1.
        const auto answers = static_cast<int>(f.navigation->launched.size()) + static_cast<int>(f.prompt->prompted.size()) +
                             static_cast<int>(f.dialogs->titles.size());
        EXPECT_EQ(answers, 1) << "opened, prompted or refused";
        EXPECT_EQ(campaign->clicks, c.clicks);
    }
}

TEST(DocumentSelectionHandlerTest, OnlyWebAndMailAddressesOpenWithoutThePrompt)
{
    struct Case
    {
        const char* address;
        bool accepted;
        bool opens;
    };
    // Opening directly takes both stored consent and a scheme of http, https or mailto. Consent
    // does not extend to other schemes, so even ftp goes to the prompt. Capitals make no
    // difference, as QUrl turns the scheme into lower case when it parses the address.
    const Case cases[] = {
        {"https://example.org/", true, true},  {"http://example.org/", true, true},
        {"mailto:a@example.org", true, true},  {"HTTPS://example.org/", true, true},
        {"https://example.org/", false, false}, {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},  {"kestrova-x://run", true, false},
        {"ftp://example.org/", true, false},
    };
    for (const auto& c : cases) {
        HandlerFixture f;
        f.v.settings->followLinkOnClick = true;
        f.v.settings->acceptedRedirection = c.accepted;
        auto link = f.Link(Rectangle2D(100, 100, 200, 120));
        link->uri = QUrl(QString::fromLatin1(c.address));
        f.Tap(Point2D(150, 110));
        f.v.bench.RunEvents(5);
        EXPECT_EQ(f.navigation->launched.size(), c.opens ? 1 : 0) << c.address;
        // The exact opposite of the line above: an address that is not opened must reach the
        // prompt and may not simply be dropped.
        EXPECT_EQ(f.prompt->prompted.size(), c.opens ? 0 : 1) << c.address;
        EXPECT_TRUE(f.pages.empty());
    }
}

TEST(LinkPromptDialogTest, TheAddressOpensOnlyOnAcceptanceAndOnlyWebAndMailAreRemembered)
{
    struct Case
    {
        const char* address;
        ManagedDialogResult button;
        bool checkbox;
        bool opens;
        bool remembered;
    };
    // The first button opens the address, and the checkbox counts only together with it: with the
    // second button a ticked box remembers nothing. A file address may be opened once by choice,
    // but is not remembered even with the box ticked.
    const Case cases[] = {
        {"https://example.org/", ManagedDialogResult::OptionButton1, false, true, false},
        {"https://example.org/", ManagedDialogResult::OptionButton1, true, true, true},
        {"https://example.org/", ManagedDialogResult::OptionButton2, true, false, false},
        {"file:///etc/passwd", ManagedDialogResult::OptionButton1, true, true, false},
    };
    for (const auto& c : cases) {
        auto dialogs = std::make_shared<FakeDialogs>();
        dialogs->result = c.button;
        dialogs->checkbox = c.checkbox;
        auto navigation = std::make_shared<FakeNavigation>();
        bool remembered = false;
        // The callback stands for storing the consent; the dialog itself does not know where it is
        // kept.
        LinkPromptDialog prompt(dialogs, navigation, [&] { remembered = true; });
        auto showing = prompt.ShowSecurityWarningPrompt(QUrl(QString::fromLatin1(c.address)));
        // Neither fake suspends, so the prompt is finished as soon as the call returns and no
        // events need to be pumped.
        ASSERT_TRUE(showing.IsCompleted());
        EXPECT_EQ(navigation->launched.size(), c.opens ? 1 : 0) << c.address;
        EXPECT_EQ(remembered, c.remembered) << c.address;
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages[0].contains(QString::fromLatin1(c.address)) ||
                    dialogs->messages[0].contains(QStringLiteral("ExternalLinkPromptMessage")));
    }
}

TEST(AppSelectionToolSettingsTest, TheSettingsAreReadFromTheStoreAtEveryCall)
{
    QTemporaryDir dir;
    // Both files lie in a fresh temporary directory, so the first five checks see the built-in
    // defaults and not the settings of whoever runs the test.
    auto store = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                  dir.filePath(QStringLiteral("roaming.json")));
    AppSelectionToolSettings settings(store);
    EXPECT_FALSE(settings.AutoCommentTextReview());
    EXPECT_TRUE(settings.SelectAnnotationWithAnyTool());
    EXPECT_TRUE(settings.SelectTextFromBase());
    EXPECT_FALSE(settings.IsFollowLinkOnClick());
    EXPECT_FALSE(settings.HasAcceptedExternalLinkRedirection());
    // Written to the store after the settings object has already answered once. A value cached at
    // construction or at the first call would still give false below.
    store->Set(AppData::Settings::Keys::AutoCommentTextReview, true);
    store->Set(AppData::Settings::Keys::IsFollowLinkOnClick, true);
    store->Set(AppData::Settings::Keys::HasAcceptedExternalLinkRedirection, true);
    EXPECT_TRUE(settings.AutoCommentTextReview());
    EXPECT_TRUE(settings.IsFollowLinkOnClick());
    EXPECT_TRUE(settings.HasAcceptedExternalLinkRedirection()) << "the warning prompt's choice is read back";
}

// A fixture of its own, because this test needs the logger base class to look at what was logged.
class LinkFailureTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(LinkFailureTest, AFailingLinkActivationIsLoggedAndTheTapStillTaken)
{
    // Attached before the handler exists and the tap is made, so the error cannot be logged before
    // anything listens.
    auto sink = AttachSink();
    HandlerFixture f;
    f.v.settings->followLinkOnClick = true;
    f.v.settings->acceptedRedirection = true;
    f.navigation->fails = true;
    auto link = f.Link(Rectangle2D(100, 100, 200, 120));
    link->uri = QUrl(QStringLiteral("https://example.org/"));
    // The failure comes while the link is being followed and must not turn the tap into one that
    // was not taken.
    EXPECT_TRUE(f.Tap(Point2D(150, 110)));
    f.v.bench.RunEvents(5);
    ASSERT_EQ(f.navigation->launched.size(), 1);
    // Searches all entries instead of looking at a fixed position, so other messages logged along
    // the way do not matter.
    const bool logged = std::any_of(sink->Entries.begin(), sink->Entries.end(), [](const auto& e) {
        return e.IsError && e.OtherInfo == QStringLiteral("Unable to follow the link");
    });
    EXPECT_TRUE(logged);
}

TEST(DocumentSelectionHandlerTest, ADoubleTapSelectsTheWordUnderIt)
{
    struct Case
    {
        const char* name;
        Point2D point;
        bool fromBase;
        QString word;
    };
    // The first and last case use the same point and differ only in the setting, so the missing
    // word in the last one is due to the setting. In the middle case the point lies in a gap that
    // a search radius of 2 does not bridge.
    const Case cases[] = {
        {"on beta", Point2D(140, 705), true, QStringLiteral("beta")},
        {"between words", Point2D(152.5, 705), true, QString()},
        {"setting off", Point2D(140, 705), false, QString()},
    };
    for (const auto& c : cases) {
        HandlerFixture f;
        f.v.SetText({{700, {"alpha", "beta", "gamma"}}});
        f.v.settings->selectTextFromBase = c.fromBase;
        f.v.world.regionRadius = 2;
        const bool handled = f.v.DoubleTap(*f.handler, c.point);
        // A double tap counts as handled only if it selected a word; otherwise the handler leaves
        // it and the text selection stays empty.
        EXPECT_EQ(handled, !c.word.isEmpty()) << c.name;
        if (c.word.isEmpty()) {
            EXPECT_EQ(f.v.canvas->SelectedText().Count(), 0) << c.name;
        } else {
            ASSERT_EQ(f.v.canvas->SelectedText().Count(), 1) << c.name;
            EXPECT_EQ(f.v.canvas->SelectedText().At(0)->ToString(), c.word);
        }
    }
}

} // namespace

} // namespace document_selection_handler_test
} // namespace Kestrova::Controls::Testing
