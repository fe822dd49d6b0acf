/*
 * Shows the search list in a Qt Quick window and checks it from both ends: the view model's state
 * and the QML items found by name. A query goes from the text box or SetQuery to the view model,
 * which searches through the adapter it is given and fills Results; picking a row then sends a
 * page and a highlight to the display. Most tests script the hits with a fake adapter, and the
 * last searches a PDF without a view. Results arrive while events are processed, so the tests wait
 * for a state before they read it.
 */
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace search_view_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu;
using namespace Kestrova::Views::Parts::MainMenu::Testing;
using Kestrova::Testing::QuickWindow;
using Search::DocumentSearchViewModel;

// Searches the whole tree below root by objectName. It gives null when nothing has that name, so a
// caller that uses the result at once relies on the item being there.
QQuickItem* FindSearchItem(QQuickItem* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

TEST(SearchViewTest, ListsTheHitsAndPicksOne)
{
    QTemporaryDir dir;
    // Both settings files lie in the temporary folder, so the test neither reads nor leaves
    // settings elsewhere.
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
    QuickWindow window(360, 480);
    auto ui = std::make_shared<Services::UIThreadService>(window.Window.get());
    auto display = std::make_shared<FakeSearchDisplay>();
    auto adapter = std::make_shared<FakeSearchAdapter>();
    // Step i gives a hit on page i + 1, so the steps 0, 1 and 2 give pages 1, 2 and 3, and the
    // empty result at step 3 ends the search.
    adapter->Steps = [](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
        if (i >= 3)
            return std::nullopt;
        return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(i + 1), QStringLiteral("lazy dog"),
                                      QStringLiteral("the quick brown fox jumps over the lazy dog again"));
    };
    DocumentSearchViewModel::Services services;
    services.Parent = std::make_shared<FakeSearchOwner>();
    services.UIThreadService = ui;
    services.Display = display;
    services.Chrome = chrome;
    services.AppSettings = std::make_shared<CountingSettings>();
    services.CreateAdapter = [adapter] { return adapter; };
    auto vm = std::make_shared<DocumentSearchViewModel>(std::move(services));

    // A kept query is searched again when the view shows, and selected.
    vm->SetQuery(QStringLiteral("lazy dog"));
    Search::SearchView searchView(window.Engine, vm, window.Root());
    QQuickItem* view = searchView.Item();
    view->setSize(QSizeF(360, 480));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::LoadSuccessful;
    }));
    // The view model is done before the QML bindings need be; this lets them catch up.
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(FindSearchItem(view, "lockOverlay")->isVisible());
    auto* query = FindSearchItem(view, "txtSearch");
    // The outcome of the wait is left unchecked because the next line tests the same condition and
    // reports it.
    QuickWindow::WaitUntil([&] { return query->hasActiveFocus(); });
    EXPECT_TRUE(query->hasActiveFocus());
    EXPECT_EQ(query->property("selectedText").toString(), QStringLiteral("lazy dog"));
    // The count line follows the list as it is laid out.
    QuickWindow::WaitUntil([&] { return FindSearchItem(view, "countLine")->property("text").toString() == QStringLiteral("3 results"); });
    EXPECT_EQ(FindSearchItem(view, "countLine")->property("text").toString(), QStringLiteral("3 results"));
    EXPECT_EQ(FindSearchItem(view, "results")->property("count").toInt(), 3);
    EXPECT_EQ(FindSearchItem(view, "txtSearch")->property("text").toString(), QStringLiteral("lazy dog"));

    // The second row, as a click on it writes it.
    vm->SetSelectedIndex(1);
    QuickWindow::ProcessEvents();
    // Row 1 is the hit of step 1, which is on page 2: rows count from zero and pages from one.
    EXPECT_EQ(display->Page, 2u);
    ASSERT_TRUE(display->Highlight.has_value());
    EXPECT_EQ(display->Highlight->first, 2u);
    EXPECT_EQ(FindSearchItem(view, "results")->property("currentIndex").toInt(), 1);

    // The owner lowers and raises IsFocused: the query box takes the focus back.
    QuickWindow::FocusElsewhere(window.Root());
    QuickWindow::ProcessEvents();
    // Without this the later focus check could pass on a focus that was never lost.
    ASSERT_FALSE(query->hasActiveFocus());
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Dismissed);
    QuickWindow::WaitUntil([&] { return query->hasActiveFocus(); });
    EXPECT_TRUE(query->hasActiveFocus());
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);

    // Saving an image does not create folders, so the artifact folder must exist first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    const QImage shot = window.Window->grabWindow();
    EXPECT_TRUE(shot.save(QStringLiteral(KV_TEST_ARTIFACTS "/search.png")));
}

// The query box is the shared search box: a pause in typing searches, with
// no Enter, and emptying the box clears the matches.
TEST(SearchViewTest, APauseInTypingSearchesAndAnEmptiedBoxClearsTheMatches)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
    QuickWindow window(360, 480);
    auto adapter = std::make_shared<FakeSearchAdapter>();
    // Two hits, on pages 1 and 2; the waits below count on exactly two.
    adapter->Steps = [](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
        if (i >= 2)
            return std::nullopt;
        return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(i + 1), QStringLiteral("fox"), QStringLiteral("a fox ran"));
    };
    DocumentSearchViewModel::Services services;
    services.Parent = std::make_shared<FakeSearchOwner>();
    services.UIThreadService = std::make_shared<Services::UIThreadService>(window.Window.get());
    services.Display = std::make_shared<FakeSearchDisplay>();
    services.Chrome = chrome;
    services.AppSettings = std::make_shared<CountingSettings>();
    // The same adapter is handed out each time, so the test can read the queries it received.
    services.CreateAdapter = [adapter] { return adapter; };
    auto vm = std::make_shared<DocumentSearchViewModel>(std::move(services));
    Search::SearchView searchView(window.Engine, vm, window.Root());
    QQuickItem* view = searchView.Item();
    view->setSize(QSizeF(360, 480));
    auto* box = FindSearchItem(view, "txtSearch");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(FindSearchItem(view, "searchComponent"), nullptr) << "the shared search box";
    // Must hold before any typing: the keys below are sent to the window, which passes them to the
    // item with the focus.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }));
    // Copies the list under the adapter's lock, since a search may be adding to it from another
    // thread. The caller then compares its own copy with no lock held.
    const auto queries = [&] {
        std::lock_guard lock(adapter->Mutex);
        return adapter->Queries;
    };

    for (const char key : {'f', 'o', 'x'})
        QTest::keyClick(window.Window.get(), key);
    // Read straight after the last key, before the pause that starts a search has passed.
    EXPECT_TRUE(queries().empty()) << "still typing";
    EXPECT_EQ(vm->Query(), QString());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->Results().Count() == 2; }, 10000)) << "searched after the pause";
    EXPECT_EQ(vm->Query(), QStringLiteral("fox"));
    // One entry means that neither "f" nor "fo" was searched on the way to "fox".
    EXPECT_EQ(queries(), std::vector<QString>{QStringLiteral("fox")}) << "once, for the whole word";
    // A separate wait, as the list on screen follows the view model's results and may lag behind
    // them.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindSearchItem(view, "results")->property("count").toInt() == 2; }));
    EXPECT_TRUE(box->hasActiveFocus()) << "no Enter moved the focus";

    // Selecting all and deleting empties the box in one edit, so no shorter query such as "fo"
    // comes in between.
    QTest::keyClick(window.Window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.Window.get(), Qt::Key_Delete);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->Results().Count() == 0 && vm->Query().isEmpty(); }, 10000))
        << "an emptied box clears the matches";
    // The one query is still the earlier "fox".
    EXPECT_EQ(queries().size(), 1u) << "an empty query searches nothing";
}

// Shown views deleted, as the side menu drops a list it closes and shows
// the next: the window's next frames lay out only what is left, and the
// next view takes the focus while the one gone still waits to be deleted.
TEST(SearchViewTest, AShownViewDeletedLeavesTheWindowNothingOfItToLayOut)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    QuickWindow window(360, 480);
    auto ui = std::make_shared<Services::UIThreadService>(window.Window.get());
    // These pointers turn null when their item is destroyed, which lets the end of the test see
    // the deletion without touching a dead item.
    QList<QPointer<QQuickItem>> gone;
    // The first pass drops a view that has not been through an event pass, the second one that
    // has. The window is shared, so the second view is shown while the first may still be waiting
    // to be deleted.
    for (const bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut ? "laid out before it goes" : "going before it is laid out");
        DocumentSearchViewModel::Services services;
        services.Parent = std::make_shared<FakeSearchOwner>();
        services.UIThreadService = ui;
        services.Display = std::make_shared<FakeSearchDisplay>();
        services.Chrome = chrome;
        services.AppSettings = std::make_shared<CountingSettings>();
        services.CreateAdapter = [] { return std::make_shared<FakeSearchAdapter>(); };
        auto vm = std::make_shared<DocumentSearchViewModel>(std::move(services));
        auto searchView = std::make_unique<Search::SearchView>(window.Engine, vm, window.Root());
        QQuickItem* view = searchView->Item();
        gone.append(view);
        view->setSize(QSizeF(360, 480));
        if (laidOut)
            QuickWindow::ProcessEvents();
        // A new size right before the drop changes the geometry once more, so the second pass too
        // has a fresh change when its view goes.
        view->setSize(QSizeF(300, 400));
        searchView.reset();
        // Leaving the window and being destroyed are two steps: the item loses its parent here,
        // while its deletion may wait for the event loop.
        EXPECT_TRUE(window.Root()->childItems().isEmpty()) << "it leaves the window at once";
        // Frames drawn: a part of the view left in the window's lists is read here.
        for (int frame = 0; frame < 3; ++frame) {
            // Asks for a new frame each time, since a window with nothing changed need not draw
            // one.
            window.Window->update();
            QuickWindow::ProcessEvents();
        }
    }
    // Qt holds back deferred deletions while events are pumped by hand at this level, so they are
    // sent explicitly. The null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& view : gone)
        EXPECT_TRUE(view.isNull()) << "each goes when the event loop deletes what waits";
}

// The search of a real document: the kit's text of a three-page PDF.
class PdfSearchAdapter final : public Search::DocSearchModelAdapter
{
public:
    explicit PdfSearchAdapter(std::shared_ptr<Shared::Document::IDocument> document) : _document(std::move(document)) {}
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(QUuid, const QString& query,
                                                                                   bool caseSensitive,
                                                                                   bool wholeWord) override
    {
        // The id is ignored because the adapter holds a single document; the query and both
        // options pass through unchanged.
        return _document->SearchText(query, caseSensitive, wholeWord);
    }

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

TEST(SearchViewTest, FindsTheWordsOfARealDocument)
{
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("three.pdf")).toStdString();
    kit_test::write_file(file, kit_test::text_pdf(3));
    // The document is shared with the adapters made below, each of which keeps it alive.
    auto document = std::make_shared<Shared::Document::PdfTron::PdfTronDocument>(kit::Document::open(file.string()));
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
    QuickWindow window(360, 480);
    auto display = std::make_shared<FakeSearchDisplay>();
    DocumentSearchViewModel::Services services;
    services.Parent = std::make_shared<FakeSearchOwner>();
    services.UIThreadService = std::make_shared<Services::UIThreadService>(window.Window.get());
    services.Display = display;
    services.Chrome = chrome;
    services.AppSettings = std::make_shared<CountingSettings>();
    services.CreateAdapter = [document] { return std::make_shared<PdfSearchAdapter>(document); };
    auto vm = std::make_shared<DocumentSearchViewModel>(std::move(services));
    // No SearchView is made in this test, so it loads and unloads the view model itself, and runs
    // the search by command instead of by typing.
    Kestrova::Testing::WaitFor(vm->Load());
    vm->SetQuery(QStringLiteral("lazy dog"));
    vm->CommandSearch().Execute();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::LoadSuccessful;
    }));
    // At least three, as the text may match more than once on a page.
    ASSERT_GE(vm->Results().Count(), 3);
    std::vector<int> pages;
    for (const auto& item : vm->Results()) {
        pages.push_back(item->PageNumber());
        EXPECT_TRUE(item->Result().contains(QStringLiteral("lazy"))) << item->Result().toStdString();
    }
    // Hits must come in page order; with that, the first and last entries give the range of pages
    // covered.
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
    EXPECT_EQ(pages.front(), 1);
    EXPECT_EQ(pages.back(), 3);
    // The first hit of page 2, picked: its page and its region.
    const auto second = std::find(pages.begin(), pages.end(), 2) - pages.begin();
    vm->SetSelectedIndex(static_cast<int>(second));
    EXPECT_EQ(display->Page, 2u);
    ASSERT_TRUE(display->Highlight.has_value());
    // The region comes from the PDF's own text here, so it is checked only for not being empty.
    EXPECT_FALSE(display->Highlight->second.IsEmpty());
    // Waited for while the display, the document and the window still exist, since they are
    // destroyed when the test returns.
    Kestrova::Testing::WaitFor(vm->Unload());
}

} // namespace search_view_test
