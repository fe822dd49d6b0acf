// The viewer's host display over the window's display, and its canvas
// settings over the settings store.
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Services/DocumentViewer/CanvasDocumentHostDisplay.h"
#include "Kv.App/Services/DocumentViewer/ViewerCanvasSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Services::DocumentViewer {
namespace document_viewer_services_test {

namespace {

using Shared::Canvas::KestrovaCanvas::DoubleTapAction;
using Shared::Types::Geometry::Rectangle2D;
namespace Fakes = Views::Parts::Document::Testing;
namespace Keys = AppData::Settings::Keys;

// Members are built in the order they are declared: the document, a host over it, the display,
// then the adapter over that display. The two connections come last, so they are destroyed first,
// while the adapter and the lists their handlers fill still exist. Keep that order when adding a
// member.
class CanvasDocumentHostDisplayTest : public ::testing::Test
{
protected:
    CanvasDocumentHostDisplayTest()
    {
        // Five pages set the range the page tests count on: 3 and 4 lie inside it, 9 lies beyond
        // it.
        doc->Pages = 5;
        // The host is attached before the subscriptions are made, so whatever attaching announces
        // never reaches names or focused, and each test starts with both lists empty.
        display->SetDocumentHost(host);
        changes = adapter.PropertyChanged.Subscribe([this](const QString& name) { names.append(name); });
        focus = adapter.FocusPageNumberChanged.Subscribe([this](std::uint32_t page) { focused.push_back(page); });
    }

    std::shared_ptr<Fakes::FakeViewedDocument> doc = std::make_shared<Fakes::FakeViewedDocument>();
    std::shared_ptr<Fakes::FakeHost> host =
        std::make_shared<Fakes::FakeHost>(std::make_shared<Fakes::FakeDisplayedModel>(*doc));
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    CanvasDocumentHostDisplay adapter{display};
    QStringList names;
    std::vector<std::uint32_t> focused;
    Shared::Types::Framework::EventConnection changes;
    Shared::Types::Framework::EventConnection focus;
};

TEST_F(CanvasDocumentHostDisplayTest, TheActivePageIsTheDisplaysBothWays)
{
    adapter.SetActivePageNumber(3, false);
    EXPECT_EQ(display->ActivePageNumber(), 3);
    display->SetActivePageNumber(4);
    EXPECT_EQ(adapter.ActivePageNumber(), 4u);
    // One entry comes from the write through the adapter and one from the write on the display, so
    // neither direction is announced twice.
    EXPECT_EQ(names, (QStringList{"ActivePageNumber", "ActivePageNumber"}));

    // A page beyond the document is the display's to refuse.
    adapter.SetActivePageNumber(9, false);
    // This value turns into -1 when converted to a signed 32-bit number, so it tries the low end
    // of the range where 9 tried the high end.
    adapter.SetActivePageNumber(0xFFFFFFFFu, false);
    EXPECT_EQ(adapter.ActivePageNumber(), 4u);
    // The count is still two because a refused page announces nothing.
    EXPECT_EQ(names.size(), 2);
}

TEST_F(CanvasDocumentHostDisplayTest, FocusRequestsForAPageArePassedOn)
{
    display->FocusOnPageNumber(2);
    // The display takes signed page numbers while the adapter reports unsigned ones. Zero and
    // negative requests must be dropped, since -3 passed on would arrive as a huge page number.
    display->FocusOnPageNumber(0);
    display->FocusOnPageNumber(-3);
    EXPECT_EQ(focused, (std::vector<std::uint32_t>{2}));
}

TEST_F(CanvasDocumentHostDisplayTest, TheSearchHighlightIsAnnouncedWhenItChanges)
{
    const CanvasDocumentHostDisplay::SearchHighlightValue mark = std::pair{2u, Rectangle2D(10, 10, 50, 20)};
    adapter.SetSearchHighlight(mark);
    // Setting an equal value again must stay silent: mark, mark, then nullopt makes three calls
    // but two announcements.
    adapter.SetSearchHighlight(mark);
    EXPECT_EQ(adapter.SearchHighlight(), mark);
    adapter.SetSearchHighlight(std::nullopt);
    EXPECT_EQ(names, (QStringList{"SearchHighlight", "SearchHighlight"}));
}

TEST_F(CanvasDocumentHostDisplayTest, NoDocumentIsShownWithoutOne)
{
    // The fixture has a host with a document attached, so a null argument must give false by
    // itself and not match anything on display.
    EXPECT_FALSE(adapter.IsDisplaying(nullptr));
}

class ViewerCanvasSettingsTest : public ::testing::Test
{
protected:
    // Declared first because the store takes its two paths from it, and so removed last, after the
    // settings and the store are gone.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> store = std::make_shared<AppData::Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
    // The adapter shares the store with the test, so a value written on one side can be read on
    // the other.
    ViewerCanvasSettings settings{store};
};

TEST_F(ViewerCanvasSettingsTest, TheDoubleTapActionIsReadAsStored)
{
    // Stored 0 to 3 map to the four actions in turn. A number outside that range, above (7) or
    // below (-1), reads as Zoom and not as None.
    const std::pair<int32_t, DoubleTapAction> cases[] = {{0, DoubleTapAction::None},     {1, DoubleTapAction::Zoom},
                                                         {2, DoubleTapAction::Bookmark}, {3, DoubleTapAction::Menu},
                                                         {7, DoubleTapAction::Zoom},     {-1, DoubleTapAction::Zoom}};
    for (const auto& [stored, action] : cases) {
        store->Set(Keys::DoubleTapAction, stored);
        EXPECT_EQ(settings.GetDoubleTapAction(), action) << stored;
    }
}

TEST_F(ViewerCanvasSettingsTest, ReadsAndWritesTheStore)
{
    // The folder is new and holds no settings files, so this reads the default.
    EXPECT_FALSE(settings.UseTouchToAnnotate());
    store->Set(Keys::UseTouchToAnnotate, true);
    EXPECT_TRUE(settings.UseTouchToAnnotate());
    settings.SetLastFreeTextWidth(120.5);
    settings.SetLastFreeTextHeight(40);
    EXPECT_DOUBLE_EQ(store->Get(Keys::LastFreeTextWidth), 120.5);
    EXPECT_DOUBLE_EQ(store->Get(Keys::LastFreeTextHeight), 40.0);
}

TEST_F(ViewerCanvasSettingsTest, ALegacyInkChangeIsAnnouncedHoweverItIsMade)
{
    int changes = 0;
    const auto connection = settings.UseLegacyInkChanged.Subscribe([&] { ++changes; });
    // The flag is changed once through its observable property and once through the keyed Set
    // below. Either route must raise the event exactly once.
    store->ObservableBool(Keys::UseLegacyInk.Property)->SetValue(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(settings.UseLegacyInk());
    store->Set(Keys::UseLegacyInk, false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(settings.UseLegacyInk());
}

TEST_F(ViewerCanvasSettingsTest, ATouchToAnnotateChangeIsAnnounced)
{
    int changes = 0;
    const auto connection = settings.UseTouchToAnnotateChanged.Subscribe([&] { ++changes; });
    store->Set(Keys::UseTouchToAnnotate, true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(settings.UseTouchToAnnotate());
    store->Set(Keys::UseTouchToAnnotate, false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(settings.UseTouchToAnnotate());
}

TEST_F(ViewerCanvasSettingsTest, PageTransitionsAnimateUntilTurnedOffAndSayWhenTheyChange)
{
    // This flag starts out true, unlike touch-to-annotate, so the test turns it off first to make
    // a real change.
    EXPECT_TRUE(settings.AnimatePageTransitions());
    int changes = 0;
    const auto connection = settings.AnimatePageTransitionsChanged.Subscribe([&] { ++changes; });
    store->ObservableBool(Keys::AnimatePageTransitions.Property)->SetValue(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(settings.AnimatePageTransitions());
    store->Set(Keys::AnimatePageTransitions, true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(settings.AnimatePageTransitions());
}

} // namespace

} // namespace document_viewer_services_test
} // namespace Kestrova::Services::DocumentViewer
