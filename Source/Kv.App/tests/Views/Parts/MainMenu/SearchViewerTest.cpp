// The search over a real three-page PDF shown in a real viewer: the picked
// hit's page becomes active and the viewer draws the highlight over it.
#include "ViewerInput/KitViewerHarness.h"

#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerViewModel.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Canvas/ViewerOverlayItems.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace search_viewer_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu;
using namespace Kestrova::Views::Parts::MainMenu::Testing;
using Kestrova::Testing::QuickWindow;
using Search::DocumentSearchViewModel;
namespace CanvasTools = Shared::Canvas::Tools;
namespace Viewer = Shared::Canvas::KestrovaCanvas;

// Lets the search view model read the same document object that the viewer shows, so hits and
// drawn pages agree. The id is ignored, as there is only one document.
class ViewerSearchAdapter final : public Search::DocSearchModelAdapter
{
public:
    explicit ViewerSearchAdapter(std::shared_ptr<Shared::Document::IDocument> document) : _document(std::move(document)) {}
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(QUuid, const QString& query, bool c,
                                                                                   bool w) override
    {
        return _document->SearchText(query, c, w);
    }

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

// True once the item and everything below it is fully opaque. Qt Quick does not fold a parent's
// opacity into the child's own property, so each level is asked in turn; an item without children
// depends on itself alone.
bool SearchViewerFadedIn(const QQuickItem* item)
{
    if (item->opacity() < 1.0)
        return false;
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), [](const QQuickItem* child) { return SearchViewerFadedIn(child); });
}

TEST(SearchViewerTest, ThePickedHitIsHighlightedOnItsPage)
{
    // Marks the thread running the test as the UI thread before the viewer and its services are
    // made.
    Shared::Diagnostics::UIThreadRegistry::Register();
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("three-pages.pdf");
    kit_test::write_file(path, kit_test::text_pdf(3));
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(QString::fromStdString(path.string()),
                                                                         Shared::Services::Storage::StorageType::LocalState);
    auto document = Kestrova::Testing::WaitFor(CanvasTools::Testing::PdfTronDocument::Open(file, false, true));
    ASSERT_TRUE(document);
    auto context = std::make_shared<CanvasTools::Testing::KitContextDoc>(document);

    QuickWindow window(420, 560);
    Viewer::Testing::ViewerServices services;
    auto viewer = std::make_unique<Viewer::DocumentViewer>();
    viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(services.Make()));
    viewer->setSize(QSizeF(420, 560));
    viewer->SetDocument(context);
    viewer->setParentItem(window.Root());
    // Opening and drawing a page takes time, so the page may be missing at first; the check for
    // null comes before the question whether it is ready.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto page = viewer->GetPage(1);
            return page && page->IsDrawReady();
        },
        20000));
    // A fade still running would change pixels by itself and spoil the comparison of the two
    // pictures below.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SearchViewerFadedIn(viewer.get()); }, 5000));

    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
    DocumentSearchViewModel::Services vmServices;
    vmServices.Parent = std::make_shared<FakeSearchOwner>();
    vmServices.UIThreadService = std::make_shared<Services::UIThreadService>(window.Window.get());
    // The link between the two halves of the test: the search writes the picked hit to the same
    // display services the viewer was built from.
    vmServices.Display = services.Display;
    vmServices.Chrome = chrome;
    vmServices.AppSettings = std::make_shared<CountingSettings>();
    vmServices.CreateAdapter = [document] { return std::make_shared<ViewerSearchAdapter>(document); };
    auto vm = std::make_shared<DocumentSearchViewModel>(std::move(vmServices));
    Kestrova::Testing::WaitFor(vm->Load());
    vm->SetQuery(QStringLiteral("lazy dog"));
    vm->CommandSearch().Execute();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::LoadSuccessful;
    }));
    // Row 1 is picked below, so there must be two hits or more.
    ASSERT_GE(vm->Results().Count(), 2);

    // Taken before the pick, as the picture without a highlight.
    const QImage before = window.Window->grabWindow();
    vm->SetSelectedIndex(1);
    const auto second = vm->Results().At(1);
    // Compared with the hit's own page instead of a set number, because row 1 may lie on page 1 or
    // 2 depending on how often the text matches.
    EXPECT_EQ(services.Display->ActivePageNumber(), static_cast<std::uint32_t>(second->PageNumber()));
    QQuickItem* highlight = nullptr;
    // The condition also stores the item it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (highlight = Viewer::Testing::ViewerOverlayItems::SearchHighlight(*viewer)) != nullptr; }));
    // Lets the new highlight be laid out and drawn before the second picture is taken.
    QuickWindow::ProcessEvents();
    const QImage after = window.Window->grabWindow();
    // The highlight's middle in window coordinates, which are logical units, while the picture is
    // in device pixels. At a ratio of 2, a centre at 210, 100 is the pixel 420, 200.
    const QPointF centre = highlight->mapToScene(QPointF(highlight->width() / 2, highlight->height() / 2));
    const qreal dpr = after.devicePixelRatio();
    const QPoint at(static_cast<int>(centre.x() * dpr), static_cast<int>(centre.y() * dpr));
    // Reading a pixel outside the picture gives no meaningful colour, so the point is checked
    // first.
    ASSERT_TRUE(after.rect().contains(at));
    // The hit's middle looks different once highlighted.
    EXPECT_NE(before.pixel(at), after.pixel(at));
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(after.save(QStringLiteral(KV_TEST_ARTIFACTS "/search-viewer.png")));
    // The search is unloaded first and the viewer destroyed next; the last event pass then runs
    // what they posted while the window and the services still exist.
    Kestrova::Testing::WaitFor(vm->Unload());
    viewer.reset();
    QuickWindow::ProcessEvents();
}

} // namespace search_viewer_test
