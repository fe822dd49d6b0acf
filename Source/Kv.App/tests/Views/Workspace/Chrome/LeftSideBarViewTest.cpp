/*
 * Puts the side bar's Qt Quick view into a real test window over the same kind of fakes and checks
 * what is drawn, clicked and animated. Input enters as mouse events or view model commands;
 * RunPosted then drains the queued work, ProcessEvents lets the scene follow, and the results are
 * read from items found by object name, from the recorded calls or from the chrome state.
 * Animation tests install a clock that moves by hand, while others wait until a condition holds.
 * The last test checks the theme dictionary lookup alone, without a window.
 */
#include "Views/Workspace/Chrome/LeftSideBarFakes.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarView.h"
#include "Kv.App/Views/Workspace/Chrome/ResourceHelper.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QAnimationDriver>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace left_side_bar_view_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;
using Enumerations::LeftSideMenuType;
using Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme;

// A theme service that applies nothing: it records what is registered and announces a finished
// theme change when asked. Tests can thus set a theme and announce it as two separate steps.
class Applicator final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    using Palette = Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;
    void ApplyCurrentTheme() override
    {
        // The event carries LightMode even when a test has just requested the dark theme, so the
        // view has to take its theme from KvTheme and not from this argument.
        ThemeChangeCompleted.Raise(this, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme::LightMode);
    }
    void Register(QObject*, Palette palette) override { Palettes.push_back(palette); }
    std::vector<Palette> Palettes;
};

// Animation time that moves only when the test says.
class SteppedTime final : public QAnimationDriver
{
public:
    // While it is installed, this driver replaces Qt's own clock for animations; the destructor
    // hands the clock back. A test that creates one as a local therefore freezes animation time
    // from that line to its end.
    SteppedTime() { install(); }
    ~SteppedTime() override { uninstall(); }
    qint64 elapsed() const override { return _now; }
    // Moves one millisecond per tick, so Step(50) gives running animations 50 updates instead of
    // one jump. Events are handled once, before the ticks, so whatever is to be animated must be
    // triggered before the call.
    void Step(int milliseconds)
    {
        // The timers start from the event loop once an animation has begun.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (int i = 0; i < milliseconds; ++i) {
            ++_now;
            advance();
        }
    }

private:
    qint64 _now = 0;
};

class LeftSideBarViewTest : public ::testing::Test
{
protected:
    // The bar comes first because the view is built over it. The item is then placed in the window
    // and given the window's height, and the events are processed so that each test starts with a
    // laid-out scene.
    void SetUp() override
    {
        bar = w.MakeBar();
        view = std::make_unique<LeftSideBarView>(w.BarFacade, applicator, w.Chrome, bar);
        view->Item()->setParentItem(window.Root());
        view->Item()->setHeight(760);
        QuickWindow::ProcessEvents();
    }
    // The view goes before the bar is disposed, so no binding is left to read a disposed view
    // model.
    void TearDown() override
    {
        view.reset();
        bar->Dispose();
    }

    // Searches the whole tree below the view's item. A missing name is recorded as a failure, but
    // the test goes on, because EXPECT does not stop it.
    QQuickItem* Item(const char* name) const
    {
        auto* item = view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // The same search for objects that are not items, such as a rotation, a scale or a flyout.
    // Unlike Item, it records nothing when the name is not found.
    QObject* Object(const char* name) const { return view->Item()->findChild<QObject*>(QString::fromLatin1(name)); }
    // An item counts as shown when it and all its ancestors are visible. Opacity, size and
    // position are not considered, which is why some callers also check the width.
    static bool Shows(QQuickItem* item)
    {
        for (; item; item = item->parentItem()) {
            if (!item->isVisible())
                return false;
        }
        return true;
    }
    // Degrees: 0 for a closed drawer, 90 for an open one, and in between while the glyph turns.
    double Angle() const { return Object("glyphRotation")->property("angle").toDouble(); }
    double Scale() const { return Object("overlayScale")->property("xScale").toDouble(); }
    QColor DrawerColour() const { return Item("menuDrawerContainer")->property("color").value<QColor>(); }
    // The picture is first saved in a temporary folder, which disappears with the fixture, and
    // then passed to KeepArtifact so that it can be looked at after the run.
    void Shot(const QString& name)
    {
        QuickWindow::ProcessEvents();
        const QString path = folder.filePath(name);
        ASSERT_TRUE(window.Window->grabWindow().save(path));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    QTemporaryDir folder;
    SideBarWindow w;
    std::shared_ptr<Applicator> applicator = std::make_shared<Applicator>();
    std::shared_ptr<LeftSideBarViewModel> bar;
    // The view's item hangs in this window's tree, and TearDown drops the view while the window
    // still exists.
    QuickWindow window{320, 760};
    std::unique_ptr<LeftSideBarView> view;
};

TEST_F(LeftSideBarViewTest, TheDrawerTurnsItsGlyphAndFadesItsBackgroundAndTheOverlayWaitsBeforeItGrows)
{
    ASSERT_EQ(applicator->Palettes.size(), 1u) << "registered for the theme";
    EXPECT_TRUE(view->IsDarkMode());
    EXPECT_FALSE(view->IsLightMode());
    // Created after SetUp, so loading the view runs on the normal clock and only what follows is
    // stepped by hand.
    SteppedTime time;
    const QColor dark = Themes::ThemePalette::Dark().value(QStringLiteral("Brush.MenuDrawer.Background"));

    // Two animations of different length start together. At 50 ms the glyph is between 0 and 90
    // degrees; at 110 ms it has arrived while the colour is still on its way; at 410 ms the colour
    // has arrived too.
    bar->ToggleMenuDrawerOpenCommand().Execute({});
    time.Step(50);
    EXPECT_GT(Angle(), 0);
    EXPECT_LT(Angle(), 90);
    time.Step(60);
    EXPECT_DOUBLE_EQ(Angle(), 90) << "within 100 ms";
    EXPECT_NE(DrawerColour(), dark) << "the fade takes longer";
    time.Step(300);
    EXPECT_EQ(DrawerColour(), dark);
    // The open drawer is also stored as a setting, not just shown.
    EXPECT_TRUE(w.Settings->Get(AppData::Settings::Keys::IsLeftSideBarMenuDrawerOpen));

    // A closed drawer holding the chosen menu shows its mark after the pause.
    bar->ToggleMenuDrawerOpenCommand().Execute({});
    time.Step(410);
    EXPECT_DOUBLE_EQ(Angle(), 0);
    EXPECT_EQ(DrawerColour().alpha(), 0);
    // QColor::rgb leaves the real alpha out, so the colour can be compared while the alpha,
    // checked just above, is 0. A fade to plain transparent black would fail here.
    EXPECT_EQ(DrawerColour().rgb(), dark.rgb()) << "the same colour, transparent";
    // The pause is measured from this change. At 160 ms the mark still has scale 0, at 220 ms it
    // is growing and at 280 ms it is full size.
    w.Chrome->SetLeftSideMenuType(LeftSideMenuType::Bookmarks);
    time.Step(160);

    EXPECT_DOUBLE_EQ(Scale(), 0) << "not before the pause";
    time.Step(60);
    EXPECT_GT(Scale(), 0);
    time.Step(60);
    EXPECT_DOUBLE_EQ(Scale(), 1);
    // Another menu shrinks it again, with no drawer storyboard.
    w.Chrome->SetLeftSideMenuType(LeftSideMenuType::Pages);
    time.Step(300);
    EXPECT_DOUBLE_EQ(Scale(), 0);
    EXPECT_DOUBLE_EQ(Angle(), 0);
}

TEST_F(LeftSideBarViewTest, ASwitchToTheLightThemeReplaysTheDrawerInItsColour)
{
    SteppedTime time;
    bar->ToggleMenuDrawerOpenCommand().Execute({});
    // Lets the opening finish in the dark colour, so that a later change of colour can come from
    // nothing but the theme.
    time.Step(410);
    // Changing the theme updates the view's light and dark flags but leaves the drawer's colour as
    // it was. The drawer is replayed when the theme service announces that the change is complete.
    Themes::KvTheme::For(view->Item())->SetRequestedTheme(ElementTheme::Light);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(view->IsLightMode());
    EXPECT_FALSE(view->IsDarkMode());
    const QColor light = Themes::ThemePalette::Light().value(QStringLiteral("Brush.MenuDrawer.Background"));
    EXPECT_NE(DrawerColour(), light) << "the theme alone starts nothing";
    applicator->ApplyCurrentTheme();
    time.Step(410);
    EXPECT_EQ(DrawerColour(), light);
}

TEST_F(LeftSideBarViewTest, TheWindowsFullScreenIsNotCopiedBackWhileTheBarAsks)
{
    bar->ToggleFullScreenCommand().Execute({});
    w.UIThread->RunPosted();
    // The request must still be open at this point, or the window's change below would be followed
    // as usual and the check would prove nothing.
    ASSERT_TRUE(w.BarFacade->Pending);
    w.BarFacade->FullScreen.UpdateValue(false);
    EXPECT_TRUE(bar->IsFullScreenMode()) << "the request decides";
    w.BarFacade->Answer(true);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(bar->IsFullScreenMode());
    // Afterwards the window's changes are copied again.
    w.BarFacade->FullScreen.UpdateValue(false);
    EXPECT_FALSE(bar->IsFullScreenMode());
    // A copied exit must not start a request. A copied entry does, as the view model's full screen
    // test shows with its second attempt.
    EXPECT_EQ(w.BarFacade->Attempts.size(), 1u) << "a copied exit asks for no entry";
}

// The bar's account area drew only the initials and a sign-in button that
// did nothing: in the compact chrome nobody could sign in from it.
TEST_F(LeftSideBarViewTest, TheAccountAreaSignsInAndThenOpensTheAccount)
{
    // Waits until the button is shown and enabled, then clicks its centre, mapped to scene
    // coordinates because the click is sent to the window. The recorded calls are cleared just
    // before the click, so what a check finds afterwards comes from this press.
    auto press = [this](const char* name) {
        auto* button = Item(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(button) && button->isEnabled(); })) << name;
        w.Calls.clear();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        w.UIThread->RunPosted();
    };
    press("SignInButton");
    EXPECT_TRUE(w.Calls.contains(QStringLiteral("DoLogin"))) << w.Calls.join(u' ').toStdString();
    EXPECT_FALSE(Shows(Item("AccountButton")));

    // Pressing sign-in does not sign the account in here, as the hidden account button has just
    // shown, so the test sets the status itself.
    w.User->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    press("AccountButton");
    EXPECT_TRUE(w.Calls.contains(QStringLiteral("DoManageUserProfile"))) << w.Calls.join(u' ').toStdString();
    EXPECT_FALSE(Shows(Item("SignInButton")));
}

// The bar drew no picture of the user nor of the document's collaborators.
TEST_F(LeftSideBarViewTest, TheAccountAndTheCollaboratorsShowTheirPictures)
{
    const auto source = [this](const char* name) { return Item(name)->property("source").toString(); };
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);

    w.User->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Item("ProfileInitials")); })) << "initials without a picture";
    EXPECT_FALSE(Shows(Item("ProfileAvatar")));
    bar->ProfileViewItem()->SetProfileAvatar(picture);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Item("ProfileAvatar")); })) << "the picture once there is one";
    EXPECT_FALSE(Shows(Item("ProfileInitials")));
    // The avatar's first child holds the image. Its source is a data URL with the picture encoded
    // as PNG, so no file is involved.
    EXPECT_TRUE(view->Item()->findChild<QQuickItem*>(QStringLiteral("ProfileAvatar"))->childItems().value(0)->property("source").toString().startsWith(u"data:image/png"));
    // A null image means there is no picture, which brings the initials back.
    bar->ProfileViewItem()->SetProfileAvatar(QImage());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Item("ProfileInitials")); })) << "and the initials when it goes";

    ::Kestrova::Services::ContextDocs docs;
    Cloud::Data::DocumentDto record;
    record.OwnerId = QStringLiteral("u1");
    // The pictures are in place before the record is pushed, so an update set off by the push
    // finds all three.
    w.Resources->Pictures = ChromeResources::Make(3);
    w.Repository->Push(QStringLiteral("team"), record);
    auto host = w.AddHost(QStringLiteral("Team.pdf"), QStringLiteral("team"));
    auto doc = docs.Make(QStringLiteral("Team.pdf"));
    doc->SetHasAccess(true);
    host->SetDoc(doc);
    w.Display->SetDocumentHost(host);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Item("CollaboratorsButton")); }));
    EXPECT_TRUE(Shows(Item("CollaboratorsWithOverlay"))) << "others beside the first: the count over the picture";
    EXPECT_FALSE(Shows(Item("CollaboratorsWithoutOverlay")));
    EXPECT_TRUE(source("FirstCollaboratorWithOverlay").startsWith(u"data:image/png"));
    // The expected text comes from the same function the item offers, so this checks that the
    // count of 3 reaches the label, not how it is worded.
    EXPECT_EQ(Item("CollaboratorsOverlayText")->property("text").toString(), *DocumentActionViewItem::OverlayText(3));

    // The pictures are exchanged first and the same record is pushed again after that, so the
    // update reads the single picture. The item then swaps the variant with a count for the one
    // without.
    w.Resources->Pictures = ChromeResources::Make(1);
    w.Repository->Push(QStringLiteral("team"), record);
    w.UIThread->RunPosted();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Item("CollaboratorsWithoutOverlay")); })) << "one alone: the picture";
    EXPECT_FALSE(Shows(Item("CollaboratorsWithOverlay")));
    EXPECT_TRUE(source("FirstCollaborator").startsWith(u"data:image/png"));
    w.Display->SetDocumentHost(nullptr);

    // The views' shared engine decoded the pictures on its loader thread;
    // let it go while the application still runs, as the app's own engine
    // goes before its application does.
    view.reset();
    delete Shared::Services::Controls::TemplateEngine::For(nullptr);
}

// The upload button uploaded at once and opened a panel that only said
// "Upload and share": the panel now holds the plain and the shared upload.
TEST_F(LeftSideBarViewTest, TheUploadButtonOpensThePanelOfAPlainOrASharedUpload)
{
    w.User->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    auto host = w.AddHost(QStringLiteral("Local.pdf"));
    w.Display->SetDocumentHost(host);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    auto* upload = Item("UploadButton");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(upload) && upload->isEnabled(); }));
    const auto click = [this](QQuickItem* at) {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          at->mapToScene(QPointF(at->width() / 2, at->height() / 2)).toPoint());
        w.UIThread->RunPosted();
        QuickWindow::ProcessEvents();
    };
    struct Case
    {
        const char* Button;
        const char* Action;
    };
    // Both rounds use the same view. The second can start only because the first choice closed the
    // panel, which is why the closing is checked at the end of each round.
    for (const Case& c : {Case{"UploadOnlyButton", "DoUploadDocumentHost"}, Case{"UploadAndShareButton", "DoUploadAndShareDocumentHost"}}) {
        SCOPED_TRACE(c.Button);
        // Cleared in each round, so the check for no upload before a choice does not trip over the
        // upload of the round before.
        w.Calls.clear();
        click(upload);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bar->IsUploadAndShareOpen(); })) << "the button opens the panel";
        EXPECT_TRUE(w.Calls.filter(QStringLiteral("Upload")).isEmpty()) << "nothing uploads before a choice";
        QQuickItem* choice = nullptr;
        // The choice is reached through the flyout's content item and looked up again on each
        // poll, since the panel's content may not be ready at once. The pointer kept is the one
        // that passed the check.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            auto* panel = Object("uploadAndShareFlyout")->property("contentItem").value<QQuickItem*>();
            choice = panel ? panel->findChild<QQuickItem*>(QString::fromLatin1(c.Button)) : nullptr;
            return choice && Shows(choice) && choice->isEnabled();
        }));
        click(choice);
        EXPECT_TRUE(w.Calls.contains(QString::fromLatin1(c.Action))) << w.Calls.join(u' ').toStdString();
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !bar->IsUploadAndShareOpen(); })) << "the choice closes the panel";
    }
    w.Display->SetDocumentHost(nullptr);
}

TEST_F(LeftSideBarViewTest, TheButtonsShowTheViewModelsStateAndTheFlyoutsReportTheirs)
{
    // Before is the state with no menu chosen and no release notes; After is the state with the
    // Pages menu chosen and two notes.
    struct Spot
    {
        const char* Name;
        bool Before;
        bool After;
    };
    // Three entries change: the pages button gives way to its selected form, and the badge
    // appears. The others must keep their value, which guards against a change that spreads too
    // far.
    const Spot spots[] = {
        {"ShowPagesButton", true, false},        {"ShowPagesButtonSelected", false, true},
        {"ShowOpenDocumentsButton", true, true}, {"SaveArea", true, true},
        {"ExportArea", false, false},            {"ReleaseNoteBadge", false, true},
        {"UnsavedChangesMark", false, false},    {"FullScreenArea", true, true},
    };
    for (const auto& spot : spots)
        EXPECT_EQ(Shows(Item(spot.Name)), spot.Before) << spot.Name;
    w.Chrome->SetLeftSideMenuType(LeftSideMenuType::Pages);
    w.Notes->SetNotes(2);
    w.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    for (const auto& spot : spots)
        EXPECT_EQ(Shows(Item(spot.Name)), spot.After) << spot.Name;

    // A click runs the command the button read when it was made.
    auto* documents = Item("ShowOpenDocumentsButton");
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      documents->mapToScene(QPointF(documents->width() / 2, documents->height() / 2)).toPoint());
    w.UIThread->RunPosted();
    EXPECT_EQ(w.Chrome->LeftSideMenuType(), LeftSideMenuType::Documents);

    // The learning hub tells the view model, and its hook closes it.
    ASSERT_TRUE(bar->DoDismissLearningHubMenu) << "installed on load";
    // The flyout is opened by method name, as its C++ type is not known here. The open state must
    // then travel from the view to the view model.
    QMetaObject::invokeMethod(Object("LearningHubFlyout"), "open");
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return bar->IsLearningHubOpen(); }, 10000));
    EXPECT_EQ(bar->ActiveFlyoutBase(), Object("LearningHubFlyout"));
    bar->ShowWhatsNewCommand().Execute({});
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !bar->IsLearningHubOpen(); }, 10000));
    EXPECT_TRUE(w.Calls.contains(QStringLiteral("DoShowWhatsNew")));
    EXPECT_FALSE(w.Flyouts->Calls.isEmpty());
}

// The bar's own menu, met as a user meets it: a right click on the bar opens
// it, the view model hears it is open, and a click on an entry changes the
// reveal strategy and closes it.
TEST_F(LeftSideBarViewTest, ARightClickOnTheBarOpensItsMenuWhoseEntryChangesTheStrategy)
{
    ASSERT_TRUE(window.Settle());
    // The test does not assume a starting strategy: it chooses the entry for the other system, so
    // the choice must change something either way.
    const bool wasCompact = bar->IsCompactSystem();
    auto* root = view->Item();
    QTest::mouseClick(window.Window.get(), Qt::RightButton, Qt::NoModifier,
                      root->mapToScene(QPointF(root->width() / 2, root->height() - 40)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return bar->IsContextMenuFlyoutOpen(); }, 10000)) << "the menu opened";
    auto* entry = view->Item()->findChild<QQuickItem*>(wasCompact ? QStringLiteral("StandardToggleItem")
                                                                  : QStringLiteral("CompactSystemItem"));
    ASSERT_NE(entry, nullptr);
    // The centre is computed from the entry's size, so the entry needs a width and a place on
    // screen before the click is aimed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return entry->isVisible() && entry->width() > 0 && Shows(entry); }, 10000));
    ASSERT_TRUE(window.Settle());
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
    w.UIThread->RunPosted();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !bar->IsContextMenuFlyoutOpen(); }, 10000)) << "the choice closes it";
    EXPECT_NE(bar->IsCompactSystem(), wasCompact);
}

TEST_F(LeftSideBarViewTest, TheBarInBothThemesWithItsDrawerOpenAndTheLearningHubShown)
{
    w.Notes->SetNotes(3);
    w.Chrome->SetLeftSideMenuType(LeftSideMenuType::Search);
    bar->ToggleMenuDrawerOpenCommand().Execute({});
    w.UIThread->RunPosted();
    QMetaObject::invokeMethod(Object("LearningHubFlyout"), "open");
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return bar->IsLearningHubOpen(); }, 10000));
    for (const auto& [theme, name] : {std::pair{ElementTheme::Light, "left-side-bar-light.png"},
                                      std::pair{ElementTheme::Dark, "left-side-bar-dark.png"}}) {
        // Both steps are needed: the theme alone leaves the drawer in its old colour, and the
        // announcement alone would replay it in that same colour.
        Themes::KvTheme::For(view->Item())->SetRequestedTheme(theme);
        applicator->ApplyCurrentTheme();
        // The drawer's fade is over well within this.
        QuickWindow::WaitUntil([] { return false; }, 600);
        EXPECT_EQ(view->IsLightMode(), theme == ElementTheme::Light);
        // An ASSERT inside Shot leaves only Shot. This wrapper carries the failure over, so the
        // test stops as well.
        ASSERT_NO_FATAL_FAILURE(Shot(QString::fromLatin1(name)));
    }
}

TEST(ResourceHelperTest, TheFirstMergedDictionaryWithThemesWinsOverTheElementsOwn)
{
    using Helpers::ElementResources;
    using Helpers::ResourceHelper;
    ElementResources own;
    own.ThemeDictionaries.insert(QStringLiteral("Light"), {{QStringLiteral("k"), QColor(Qt::red)}});
    ElementResources emptyMerged;
    ElementResources themedMerged;
    themedMerged.ThemeDictionaries.insert(QStringLiteral("Dark"), {{QStringLiteral("k"), QColor(Qt::blue)}});
    // A copy of the element's own resources, so it has a Light dictionary itself. Getting Dark
    // back shows that the merged one wins and that the empty one before it is skipped.
    ElementResources withMerged = own;
    withMerged.MergedDictionaries = {emptyMerged, themedMerged};
    ElementResources onlyEmptyMerged = own;
    // Merged dictionaries exist but none has themes: the result is empty, and it does not fall
    // back to the element's own Light.
    onlyEmptyMerged.MergedDictionaries = {emptyMerged};

    EXPECT_FALSE(ResourceHelper::GetLocalThemeDictionariesFrom(nullptr));
    EXPECT_FALSE(ResourceHelper::GetLocalThemeDictionariesFrom(&emptyMerged));
    EXPECT_EQ(ResourceHelper::GetLocalThemeDictionariesFrom(&own)->keys(), QStringList{QStringLiteral("Light")});
    EXPECT_EQ(ResourceHelper::GetLocalThemeDictionariesFrom(&withMerged)->keys(), QStringList{QStringLiteral("Dark")});
    EXPECT_FALSE(ResourceHelper::GetLocalThemeDictionariesFrom(&onlyEmptyMerged)) << "the own ones are not looked at";
    // Kept in a named variable because the helper takes a pointer to it.
    const auto palettes = ResourceHelper::ThemePaletteResources();
    const auto found = ResourceHelper::GetLocalThemeDictionariesFrom(&palettes);
    ASSERT_TRUE(found);
    // The drawer's brush has to be in both themes, since the drawer tests compare its colour with
    // the light and the dark palette.
    for (const char* theme : {"Light", "Dark"})
        EXPECT_TRUE(found->value(QString::fromLatin1(theme)).contains(QStringLiteral("Brush.MenuDrawer.Background")));
}

} // namespace
} // namespace left_side_bar_view_test
} // namespace Kestrova::Views::Workspace::Chrome
