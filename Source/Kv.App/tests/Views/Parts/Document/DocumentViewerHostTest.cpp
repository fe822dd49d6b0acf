// The document view with the real viewer over engine-backed documents in an
// offscreen window: the first page renders, zoom, page and layout stay in
// step with the view model both ways, and another view model shows its own
// document.
#include "Services/FileRoadFixture.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Views/Parts/Document/ViewedDocuments.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/DocumentViewer/ViewerElementClipboard.h"
#include "Kv.App/Views/Parts/Document/ApplicationDocumentClipboard.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"
#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"
#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Canvas/ViewerOverlayItems.h"
#include "KvTesting/QuickWindow.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QStyleHints>
#include <QTest>

#include <cmath>

namespace Kestrova::Views::Parts::Document::Testing {
namespace document_viewer_host_test {

namespace {

using namespace Kestrova::Services::FileRoad;
using Shared::Canvas::KestrovaCanvas::Testing::ViewerOverlayItems;
using Kestrova::Testing::QuickWindow;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel;
using Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay;
using Shared::Document::Enumerations::DocLayoutMode;
using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::DependencyInjection::Scope;

// Large text near the top of each page.
std::string TextPdf()
{
    // The text sits high on the page because PDF coordinates run up from the bottom edge: the
    // baseline is at y 620 with 96 point letters. Each page carries its own number, "Page 1" to
    // "Page 3", which the text selection test reads back, so changing the wording changes that
    // test's expected value too.
    std::vector<std::string> pages;
    for (int p = 1; p <= 3; ++p)
        pages.push_back("BT /F1 96 Tf 60 620 Td (Page " + std::to_string(p) + ") Tj ET");
    return PdfOfPages(pages);
}

// A black block over the lower half of each page, nothing above.
std::string BlockPdf()
{
    // Each rectangle starts at 72, 72 and is 468 wide and 280 high, so it covers y 72 to 352 from
    // the bottom. It must stay clear of the band TextPdf writes in, because the tests tell the two
    // documents apart by which half of the window is dark.
    return PdfOfPages({"0 g 72 72 468 280 re f", "0 g 72 72 468 280 re f"});
}

// How many pixels of a band of the image are dark: near black, as the
// page's own tiles draw it once they are in (the first, coarser tiles and
// the fade show it grey).
int DarkPixels(const QImage& image, int top, int bottom)
{
    // The band takes in rows top to bottom - 1 and is clamped to the image, so a band reaching
    // past the edge counts just the rows that exist, and an empty image gives 0. Rows are those of
    // the grabbed image, counted from its top.
    int dark = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 50)
                ++dark;
    return dark;
}

// Base fixture for the viewer tests: one window scope, one offscreen window of 600 by 800 and one
// DocumentView, into which Show and ShowHost put document after document. The pixel bands and
// pointer positions in the tests assume that size, so they have to change along with it.
class DocumentViewerHostTest : public FileRoadFixture
{
protected:
    // The order matters. Services are registered, including what a derived fixture adds, before
    // the window scope opens and the viewer's view model is resolved from it. The view gets its
    // parent, its size and that view model here, so that ShowHost has no more to do than swap
    // documents.
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        Shared::Diagnostics::UIThreadRegistry::Register();
        Kestrova::Services::DocumentViewer::Testing::RegisterViewerWindow(*container, settings);
        RegisterMore();
        scope = container->OpenScope(ContainerScope::Window);
        display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
        window = std::make_unique<QuickWindow>(600, 800);
        view = std::make_unique<DocumentView>(window->Engine);
        view->Root()->setParentItem(window->Root());
        view->Root()->setSize(QSizeF(600, 800));
        view->SetViewerViewModel(scope->Resolve<DocumentViewerViewModel>());
    }

    // What a fixture adds to the window before the viewer is made.
    virtual void RegisterMore() {}

    // Takes things down from the outside in: the view while its view models still exist, then the
    // view models, then the window, and the scope they were resolved from after that. Events are
    // run in between so that deferred work is delivered while the scope's services are still
    // there.
    void TearDown() override
    {
        view.reset();
        // This goes over each view model the test showed, including those a test has already
        // disposed itself, so Dispose has to bear a second call.
        for (const auto& vm : viewModels)
            vm->Dispose();
        window.reset();
        QuickWindow::ProcessEvents();
        scope->Dispose();
        FileRoadFixture::TearDown();
    }

    // The view model of an open file, shown as the workspace shows a tab:
    // the display first, then the view model, initialised, in the view.
    std::shared_ptr<DocumentViewModel> Show(const QString& name, const std::string& content, bool withEdits = false,
                                            bool withPageActions = false)
    {
        // Opens a new file for every call. A test that wants the same open document back must keep
        // its host from hostsShown and call ShowHost.
        return ShowHost(std::make_shared<ViewedHost>(Open(name, false, false, content)->Doc()), withEdits,
                        withPageActions);
    }

    // Shows a host that is already open, which lets a test leave a document and come back to it.
    // It builds a new view model each time and leaves the earlier ones undisposed, as they may
    // still be under test; TearDown disposes them.
    std::shared_ptr<DocumentViewModel> ShowHost(const std::shared_ptr<ViewedHost>& host, bool withEdits = false,
                                                bool withPageActions = false)
    {
        // The display has to know the host before the view model is created and initialised, the
        // same order the tab tests follow by hand when they switch.
        display->SetDocumentHost(host);
        DocumentViewModelServices s;
        s.Document = std::make_shared<ContextDocViewedDocument>(
            host->Doc(), std::make_shared<Kestrova::Services::AppLaunch::NullServices::DocumentsController>());
        s.AppDelegate = std::make_shared<RecordingDelegate>();
        s.UIThread = std::make_shared<Kestrova::Services::InlineUIThreadService>();
        s.Display = display;
        // A test that sets viewSettings must do so before its first Show, since the store is
        // picked here. Without one, each view model gets a fresh fake, so nothing is carried over
        // from one showing to the next.
        s.ViewSettings = viewSettings ? viewSettings : std::make_shared<FakeViewSettingsStore>();
        // The selection model and the pointer state come from the window's scope, not from new
        // objects. The edit and page commands below work on these same two, so what a test selects
        // or points at through the scope or the view model is what the commands see.
        s.CanvasModelUI = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>();
        s.PointerState = scope->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>();
        s.DocumentRedactionPreviewLayersOrchestratorFactory = redactionPreviewLayers;
        // Edit commands are built on request. The tests that run align, group, cut, paste or drop
        // pass withEdits; the others leave EditActions unset.
        if (withEdits) {
            DocumentEditServices edits;
            edits.ContextDoc = host->Doc();
            edits.CanvasModelUI = s.CanvasModelUI;
            edits.Clipboard = editClipboard ? editClipboard : std::make_shared<FakeClipboard>();
            edits.Images = std::make_shared<Shared::Canvas::Services::Image::ImageService>();
            s.EditActions = std::make_shared<DocumentEditActions>(std::move(edits));
        }
        if (withPageActions) {
            DocumentPageServices pages;
            pages.ContextDoc = host->Doc();
            pages.CanvasModelUI = s.CanvasModelUI;
            pages.Clipboard = editClipboard ? editClipboard : std::make_shared<FakeClipboard>();
            pages.CanDoPageEdit = [] { return true; };
            // Captures its own shared pointer because s is moved away a few lines down. The page
            // number is read when a command asks for it, so a test can set the pointer's page
            // after the view model exists.
            pages.ContextPageNumber = [pointer = s.PointerState] { return pointer->PageNumber(); };
            s.PageActions = std::make_shared<DocumentPageActions>(std::move(pages));
        }
        auto vm = DocumentViewModel::Create(std::move(s));
        // Initialisation is finished before the view sees the view model, so restored page, zoom
        // and layout are already in place when the viewer is built. The tests that come back to a
        // document check those values straight after ShowHost returns.
        WaitFor(vm->Initialize());
        view->SetViewModel(vm);
        viewModels.push_back(vm);
        // The newest host is last, so hostsShown.back() is the document now on show, also when the
        // same host has been shown before and is in the list twice.
        hostsShown.push_back(host);
        return vm;
    }

    // Needs a view that has a viewer: after SetViewModel(nullptr) there is none and this would
    // dereference null. Another document brings another viewer, so a reference from here must not
    // be kept across a Show.
    DocumentViewer& Viewer() const { return *view->Viewer(); }

    // Waits until the top and bottom bands of the window hold dark pixels
    // (or none) as asked; returns the last image.
    QImage WaitForBands(bool topDark, bool bottomDark)
    {
        // Polls for up to 10 seconds and hands back the last image whether or not the bands came
        // right, so a caller that cares must check the image itself. A band counts as dark above
        // 200 pixels: WaitForBands(true, false) wants more than 200 in rows 60 to 259 and at most
        // 200 in rows 450 to 679.
        QImage shot;
        QuickWindow::WaitUntil(
            [&] {
                // A new grab on every poll, because the tiles are drawn over several frames and an
                // early image shows them pale or missing.
                shot = window->Window->grabWindow();
                return (DarkPixels(shot, 60, 260) > 200) == topDark && (DarkPixels(shot, 450, 680) > 200) == bottomDark;
            },
            10000);
        return shot;
    }

    // Leaves the image in the test's temporary folder for a person to look at. The name is fixed,
    // so a later run overwrites it, and an image that can't be written fails the test.
    void Save(const QImage& shot, const char* name)
    {
        EXPECT_TRUE(shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name))));
    }

    // Made together with the fixture object, so RegisterMore can already add to it. GoogleTest
    // builds a new fixture for each test, so no registration carries over.
    std::shared_ptr<Container> container = Container::Create();
    std::shared_ptr<Scope> scope;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::unique_ptr<QuickWindow> window;
    std::unique_ptr<DocumentView> view;
    std::vector<std::shared_ptr<DocumentViewModel>> viewModels;
    std::vector<std::shared_ptr<ViewedHost>> hostsShown;
    // The view settings store the view models use; a fake without it.
    std::shared_ptr<Kestrova::Services::FileManagement::IDocumentViewSettingsCacheService> viewSettings;
    // The edit commands' clipboard; a fake without it.
    std::shared_ptr<IDocumentClipboard> editClipboard;
    // What the view models hand the viewers for their redaction previews.
    std::function<std::shared_ptr<Kestrova::Services::IDocumentRedactionPreviewLayersOrchestrator>()> redactionPreviewLayers;
};

// Notes each viewer it is given; null lets the last one go.
class RecordingPreviewLayers final : public Kestrova::Services::IDocumentRedactionPreviewLayersOrchestrator
{
public:
    bool IsReady() const override { return false; }
    // Keeps the calls in order, nulls included, so a test can see both that a viewer was handed
    // over and that it was let go. The pointers are for comparing; a noted viewer may be gone by
    // the time the list is read.
    void ChangeDocumentViewer(DocumentViewer* viewer) override { viewers.push_back(viewer); }
    void EnableLayers() override {}
    void DisableLayers() override {}
    void SetDrawingDetails(const DrawingDetails&) override {}
    void ShowRedactionPreviews() override {}
    void HideRedactionPreviews() override {}
    std::vector<DocumentViewer*> viewers;
};

// Each document's viewer is given the window's redaction preview layers
// once it has the document; the viewer going lets them go.
TEST_F(DocumentViewerHostTest, EachDocumentsViewerGetsTheRedactionPreviewLayers)
{
    // Holds the layers alive past the view model's own use of them, so that the list of the first
    // one can still be read after the second document has replaced it.
    std::vector<std::shared_ptr<RecordingPreviewLayers>> made;
    // Has to be set before Show, which copies the factory into the view model's services. Each
    // call makes a new object, so the size of made tells how many times layers were asked for.
    redactionPreviewLayers = [&made]() -> std::shared_ptr<Kestrova::Services::IDocumentRedactionPreviewLayersOrchestrator> {
        made.push_back(std::make_shared<RecordingPreviewLayers>());
        return made.back();
    };
    Show(QStringLiteral("text"), TextPdf());
    ASSERT_EQ(made.size(), 1u);
    // The address alone is kept. By the next check this viewer has been replaced, and the pointer
    // is compared without being followed.
    DocumentViewer* first = &Viewer();
    EXPECT_EQ(made[0]->viewers, (std::vector<DocumentViewer*>{first}));
    Show(QStringLiteral("block"), BlockPdf());
    ASSERT_EQ(made.size(), 2u) << "a new one for the new document";
    EXPECT_EQ(made[0]->viewers, (std::vector<DocumentViewer*>{first, nullptr})) << "the old viewer is let go";
    EXPECT_EQ(made[1]->viewers, (std::vector<DocumentViewer*>{&Viewer()}));
    // Destroys the view early to see the last viewer let go as well. The reset in TearDown then
    // finds an empty pointer and does nothing.
    view.reset();
    EXPECT_EQ(made[1]->viewers.back(), nullptr);
}

// Follows one document from opening to pixels: the viewer has the right document, then a layout,
// then dark text at the top, and the viewer and the view model agree that page 1 is the one in
// view.
TEST_F(DocumentViewerHostTest, TheFirstPageRendersInTheViewer)
{
    auto vm = Show(QStringLiteral("text"), TextPdf());
    ASSERT_NE(view->Viewer(), nullptr);
    EXPECT_EQ(Viewer().Document(), hostsShown.back()->Doc());
    // The layout is built after Show has returned, so it has to be waited for. Most tests below do
    // this before they ask the viewer about pages or zoom.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    const QImage shot = WaitForBands(true, false);
    Save(shot, "DocumentViewerHost.png");
    EXPECT_GT(DarkPixels(shot, 60, 260), 200) << "the text of page 1";
    // Stricter than the wait above, which lets up to 200 dark pixels pass as an empty band. Here
    // not a single one may be there.
    EXPECT_EQ(DarkPixels(shot, 450, 680), 0) << "nothing below it";
    EXPECT_EQ(Viewer().MostVisiblePageNumber(), 1u);
    EXPECT_EQ(vm->ActivePageNumber(), 1);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return view->Root()->hasActiveFocus(); }, 2000))
        << "the shown document takes the keys";
}

// Drives each setting from both ends. The view model is changed and the viewer read, then the
// viewer is changed and the view model read, so a binding that works one way alone fails one half
// of the test.
TEST_F(DocumentViewerHostTest, ZoomPageAndLayoutStayInStepBothWays)
{
    auto vm = Show(QStringLiteral("text"), TextPdf());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);

    // The view model's commands reach the viewer.
    vm->SetZoom(200);
    QuickWindow::ProcessEvents();
    // SetZoom takes percent while ZoomLevel and Scale are factors, so 200 has to read as 2.0 on
    // both sides. The reset below brings the viewer back to 1.0.
    EXPECT_NEAR(Viewer().ZoomLevel(), 2.0, 1e-6);
    EXPECT_NEAR(vm->Scale(), 2.0, 1e-6);
    vm->ZoomReset();
    QuickWindow::ProcessEvents();
    EXPECT_NEAR(Viewer().ZoomLevel(), 1.0, 1e-6);

    vm->GotoNextPage();
    // Page changes are polled where zoom and layout need one round of events, because the most
    // visible page follows from where the scrolling ends up.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().MostVisiblePageNumber() == 2; }, 5000));

    vm->SetDocLayoutMode(DocLayoutMode::Single);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Viewer().DocLayoutMode(), DocLayoutMode::Single);
    vm->SetDocLayoutMode(DocLayoutMode::SingleContinuous);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Viewer().DocLayoutMode(), DocLayoutMode::SingleContinuous);

    // The viewer's own changes reach the view model.
    Viewer().SetZoomLevel(1.5);
    QuickWindow::ProcessEvents();
    EXPECT_NEAR(vm->Scale(), 1.5, 1e-6);

    // Scrolling goes by the viewer's viewport, which the view model learns.
    ASSERT_GT(vm->ViewportDimension().y(), 0);
    // The step is checked against the viewer's offset before the scroll, not against a fixed
    // number, as the page change and zoom above have already moved it. One unit of tolerance is
    // left for the viewer's own position, while the two sides must agree with each other almost
    // exactly.
    const double before = Viewer().ScrollOffset().Y();
    vm->ScrollDown();
    QuickWindow::ProcessEvents();
    EXPECT_NEAR(Viewer().ScrollOffset().Y(), before + vm->SmallScrollY(), 1.0);
    EXPECT_NEAR(vm->ScrollOffset().y(), Viewer().ScrollOffset().Y(), 1e-6);

    Viewer().NavigateTo(3, false);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return vm->ActivePageNumber() == 3; }, 5000));
    EXPECT_EQ(Viewer().MostVisiblePageNumber(), 3u);
    // Page 3's text comes into view once its tiles are drawn.
    QImage shot;
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            shot = window->Window->grabWindow();
            // The band is wider than the one used for page 1, rows 0 to 399, because after a jump
            // at zoom 1.5 the text of page 3 need not rest at the same height in the window.
            return DarkPixels(shot, 0, 400) > 200;
        },
        10000));
    Save(shot, "DocumentViewerHostPage3.png");
}

TEST_F(DocumentViewerHostTest, AnotherViewModelShowsItsOwnDocument)
{
    auto first = Show(QStringLiteral("text"), TextPdf());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);
    // Copied now, since hostsShown.back() names the second document after the next Show.
    const auto firstDoc = hostsShown.back()->Doc();

    auto second = Show(QStringLiteral("block"), BlockPdf());
    const auto secondDoc = hostsShown.back()->Doc();
    EXPECT_EQ(Viewer().Document(), secondDoc);
    const auto hostDisplay = scope->Resolve<ICanvasDocumentHostDisplay>();
    EXPECT_TRUE(hostDisplay->IsDisplaying(secondDoc.get()));
    EXPECT_FALSE(hostDisplay->IsDisplaying(firstDoc.get()));

    // The bands swap over: text at the top gives way to the block at the bottom. Waiting for both
    // halves at once keeps a half finished switch, with the old text still there, from passing.
    const QImage shot = WaitForBands(false, true);
    Save(shot, "DocumentViewerHostSecond.png");
    EXPECT_EQ(DarkPixels(shot, 60, 260), 0) << "the first document's text is gone";
    EXPECT_GT(DarkPixels(shot, 450, 680), 200) << "the second document's block";

    // The old view model no longer drives the viewer.
    first->SetZoom(300);
    QuickWindow::ProcessEvents();
    // The second document's zoom is whatever its opening fit gave, so the viewer is compared with
    // the second view model's scale. Had the first view model still been connected, its 300
    // percent would show here as 3.0.
    EXPECT_NEAR(Viewer().ZoomLevel(), second->Scale(), 1e-6);
}

// How a document was last shown comes back when it is shown again, through
// the store the window uses and the file it keeps in the document's scratch
// folder: page, zoom and layout, in the view model and in the viewer.
TEST_F(DocumentViewerHostTest, ADocumentShownAgainComesBackAtItsPageZoomAndLayout)
{
    // Set before Show so that the view model takes this store and not a fake. The short interval
    // of 10 milliseconds keeps the throttled saves from slowing the test.
    viewSettings = std::make_shared<Kestrova::Services::FileManagement::DocumentViewSettingsCacheService>(
        std::chrono::milliseconds(10));
    auto first = Show(QStringLiteral("text"), TextPdf());
    // The same host, and with it the same scratch folder, is shown again below. Opening the file
    // anew would give another document to look the settings up for.
    const auto host = hostsShown.back();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    first->SetDocLayoutMode(DocLayoutMode::Single);
    first->SetZoom(200);
    Viewer().NavigateTo(3, false);
    // The view model has to have learned the page from the viewer before it is disposed, since
    // what it holds at that moment is what gets saved.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return first->ActivePageNumber() == 3; }, 5000));
    QuickWindow::ProcessEvents();
    // Closing the view saves at once.
    first->Dispose();
    const QString path = host->Doc()->Scratch()->Directory()->Path() + QStringLiteral("/ViewSettings.json");
    std::optional<Kestrova::Services::FileManagement::DocumentViewSettingsDto> written;
    // The file may not exist yet, may not parse yet, or may still hold an earlier state. Each of
    // these returns false and is tried again, and the poll ends once a readable file names page 3.
    // After that, written is sure to hold a value for the checks below.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            written = Kestrova::Services::FileManagement::DocumentViewSettingsDto::Deserialize(file.readAll());
            return written && written->CurrentPage == 3;
        },
        5000));
    EXPECT_NEAR(written->Scale, 2.0, 1e-6);
    EXPECT_EQ(written->DocLayoutMode, DocLayoutMode::Single);

    auto second = ShowHost(host);
    // The view model has its restored values as soon as it is initialised, so they are checked at
    // once. The viewer gets there later, after its layout is built, and is polled below for all
    // four conditions together, so that a passing state with just some of them right does not
    // count.
    EXPECT_EQ(second->ActivePageNumber(), 3);
    EXPECT_NEAR(second->Scale(), 2.0, 1e-6);
    EXPECT_EQ(second->GetDocLayoutMode(), DocLayoutMode::Single);
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return Viewer().Layout() != nullptr && Viewer().MostVisiblePageNumber() == 3 &&
                   std::abs(Viewer().ZoomLevel() - 2.0) < 1e-6 && Viewer().DocLayoutMode() == DocLayoutMode::Single;
        },
        10000))
        << "page " << Viewer().MostVisiblePageNumber() << ", zoom " << Viewer().ZoomLevel();
}

// Regression: a tab picked again came back on page 1. The window lets the
// old view model go only once its display shows the next tab, and a
// continuous layout keeps its page through the scroll offset alone: both as
// the workspace does it here, at the fit a document opens with and with
// the store's own one-second throttle (the switch comes sooner).
TEST_F(DocumentViewerHostTest, ATabPickedAgainQuicklyComesBackOnItsPageAtItsZoom)
{
    viewSettings = std::make_shared<Kestrova::Services::FileManagement::DocumentViewSettingsCacheService>();
    auto first = Show(QStringLiteral("text"), TextPdf());
    const auto host = hostsShown.back();
    // The test depends on the continuous layout, where the page is carried by the scroll offset,
    // so a different default would make it prove something else.
    ASSERT_EQ(first->GetDocLayoutMode(), DocLayoutMode::SingleContinuous);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);
    Viewer().NavigateTo(3, false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return first->ActivePageNumber() == 3; }, 5000));
    QuickWindow::ProcessEvents();
    // The zoom is the one the document opened with, so it has no fixed number to compare with and
    // is remembered here for the way back.
    const double zoom = Viewer().ZoomLevel();
    ASSERT_GT(first->ScrollOffset().y(), 0) << "page 3 lies below the top";

    // Another tab: the display first, then the old view model goes.
    const auto other = std::make_shared<ViewedHost>(Open(QStringLiteral("block"), false, false, BlockPdf())->Doc());
    // ShowHost sets the display too, but here it must already point at the other document when the
    // first view model is disposed. Disposing first would test the easier order, in which the
    // display still shows the document being saved.
    display->SetDocumentHost(other);
    first->Dispose();
    auto second = ShowHost(other);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(false, true);

    // And back.
    display->SetDocumentHost(host);
    // The same order on the way back: the display already shows the first document when the second
    // view model goes.
    second->Dispose();
    auto again = ShowHost(host);
    EXPECT_EQ(again->ActivePageNumber(), 3);
    EXPECT_NEAR(again->Scale(), zoom, 1e-6);
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The view model's page is checked again together with the viewer's. It was 3 right
            // after ShowHost, but a new viewer that started on page 1 could report that page back
            // and overwrite it.
            return Viewer().Layout() != nullptr && Viewer().MostVisiblePageNumber() == 3 &&
                   std::abs(Viewer().ZoomLevel() - zoom) < 1e-6 && again->ActivePageNumber() == 3;
        },
        10000))
        << "page " << Viewer().MostVisiblePageNumber() << ", zoom " << Viewer().ZoomLevel() << " (was " << zoom << ")";
}

// The page menu's Align and Arrange move the annotations of the document the
// app opens, each as one undoable step, and the file saved afterwards holds
// them where the user put them.
TEST_F(DocumentViewerHostTest, AlignAndArrangeMoveTheOpenFilesAnnotations)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    const auto doc = hostsShown.back()->Doc();
    const auto rectangle = [&](const Shared::Types::Geometry::Rectangle2D& bounds) {
        return Shared::Document::Data::DataRectangle::CreateNew(
            doc->GetPage(1), bounds, Shared::Types::Numerics::UFloat(2.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), Shared::Types::Color::ColorComponents(0u), {},
            Shared::Types::Geometry::Enumerations::BorderStyle::None);
    };
    // The three rectangles differ in both left edge (50, 80, 120) and bottom edge (100, 200, 300).
    // Aligning left changes the first and leaves the second alone, so the bottom edge can serve as
    // each rectangle's name when the order is checked.
    const auto added = doc->DataEditor().AddElements(
        {rectangle({50, 100, 90, 140}), rectangle({80, 200, 130, 260}), rectangle({120, 300, 150, 360})});
    ASSERT_EQ(added.size(), 3);
    const auto lefts = [&] {
        QList<long> result;
        // Reads the page afresh at every call, so the same helper serves the polls and the checks
        // after undo. Rounding to whole points makes the lists comparable with ==.
        for (const auto& annotation : doc->GetAllAnnotationsForPage(1))
            result.append(std::lround(annotation->Bounds().MinX()));
        return result;
    };
    // The rectangles in the page's order, back to front, by their bottoms.
    const auto order = [](const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) {
        QList<long> result;
        for (const auto& annotation : annotations)
            result.append(std::lround(annotation->Bounds().MinY()));
        return result;
    };
    const QList<long> before = lefts();
    ASSERT_EQ(order(doc->GetAllAnnotationsForPage(1)), (QList<long>{100, 200, 300}));
    // Finds the command by name, as the menu would, and insists that it can run before running it.
    // ASSERT_TRUE leaves the lambda alone and not the test, so after a failure here the checks
    // that follow still run.
    const auto run = [&](const char* name) {
        auto& command = static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(QString::fromLatin1(name)));
        ASSERT_TRUE(command.CanExecute(QVariant())) << name;
        command.Execute(QVariant());
    };

    auto& selected = vm->CanvasModelUI()->SelectedAnnotations();
    selected.AddRange(added);
    run("AlignLeftCommand");
    // The leftmost rectangle sets the line, so the lefts 50, 80, 120 all become 50. The edit
    // finishes after Execute has returned, hence the wait.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return lefts() == QList<long>{50, 50, 50}; }, 10000)) << lefts().size();

    selected.Clear();
    // This is the rectangle with its bottom at 100, the rearmost one. Brought to the front it
    // moves to the end of the list, which turns 100, 200, 300 into 200, 300, 100.
    selected.Add(added[0]);
    run("BringToFrontCommand");
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return order(doc->GetAllAnnotationsForPage(1)) == QList<long>{200, 300, 100}; }, 10000));

    // The first undo takes back the order and the second the alignment of all three rectangles. If
    // the align had been stored as one step per rectangle, the second undo would leave some of
    // them at 50. The two redos bring both changes back, because the saved file is checked for
    // them.
    doc->DataEditor().Undo();
    EXPECT_EQ(order(doc->GetAllAnnotationsForPage(1)), (QList<long>{100, 200, 300}));
    doc->DataEditor().Undo();
    EXPECT_EQ(lefts(), before) << "the align is one step";
    doc->DataEditor().Redo();
    doc->DataEditor().Redo();

    const QString saved = WorkPath(QStringLiteral("user/arranged.pdf"));
    Put(saved, QByteArray());
    // Saves the document's scratch state and copies it to the target. The wait is needed because
    // the file is read from disk right after.
    WaitFor(doc->SaveScratchAndCopyTo(std::make_shared<FileWrapper>(saved, StorageType::External)));
    ExpectSoundPdf(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A separate document made from the saved bytes, so the checks below see what the file holds
    // and not what is still in memory.
    const auto reopened = kit->Open(file.readAll());
    ASSERT_TRUE(reopened);
    const auto annotations = reopened->GetPage(1)->GetAllAnnotations();
    EXPECT_EQ(order(annotations), (QList<long>{200, 300, 100}));
    for (const auto& annotation : annotations)
        EXPECT_NEAR(annotation->Bounds().MinX(), 50, 0.5);
}

// Group and Ungroup of the page menu act on the document the app opens, one
// undoable step each, and a saved file keeps the group.
TEST_F(DocumentViewerHostTest, GroupAndUngroupChangeTheOpenFileAndTheSavedFileKeepsTheGroup)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    const auto doc = hostsShown.back()->Doc();
    const auto rectangle = [&](const Shared::Types::Geometry::Rectangle2D& bounds) {
        return Shared::Document::Data::DataRectangle::CreateNew(
            doc->GetPage(1), bounds, Shared::Types::Numerics::UFloat(2.0f),
            Shared::Types::Color::ColorComponents(0xFF00A000u), Shared::Types::Color::ColorComponents(0u), {},
            Shared::Types::Geometry::Enumerations::BorderStyle::None);
    };
    const auto added = doc->DataEditor().AddElements({rectangle({50, 100, 90, 140}), rectangle({200, 300, 260, 380})});
    ASSERT_EQ(added.size(), 2);
    // The group ids of the page's markups, in the page's order.
    const auto groups = [](const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) {
        QStringList result;
        for (const auto& annotation : annotations) {
            const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotation);
            result.append(markup ? markup->PrimaryGroupMemberId() : QStringLiteral("?"));
        }
        return result;
    };
    const auto run = [&](const char* name) {
        auto& command = static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(QString::fromLatin1(name)));
        ASSERT_TRUE(command.CanExecute(QVariant())) << name;
        command.Execute(QVariant());
    };
    // Two ungrouped rectangles have equal ids as well, both empty, so the ids must be equal and
    // also not empty to count as a group.
    const auto grouped = [&] {
        const auto ids = groups(doc->GetAllAnnotationsForPage(1));
        return ids.size() == 2 && !ids[0].isEmpty() && ids[0] == ids[1];
    };

    auto& selected = vm->CanvasModelUI()->SelectedAnnotations();
    selected.AddRange(added);
    run("GroupCommand");
    ASSERT_TRUE(QuickWindow::WaitUntil(grouped, 10000)) << groups(doc->GetAllAnnotationsForPage(1)).join(',').toStdString();

    // The selection is filled again from the page, so that Ungroup gets the annotations as they
    // stand after grouping and both members are sure to be selected.
    selected.Clear();
    for (const auto& annotation : doc->GetAllAnnotationsForPage(1))
        selected.Add(annotation);
    run("UngroupCommand");
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return groups(doc->GetAllAnnotationsForPage(1)) == QStringList{QString(), QString()}; }, 10000))
        << groups(doc->GetAllAnnotationsForPage(1)).join(',').toStdString();
    // One undo has to restore the group for both rectangles. It also leaves the document grouped,
    // which is the state the saved file is checked for.
    doc->DataEditor().Undo();
    EXPECT_TRUE(grouped()) << "the ungroup is one step";

    const QString saved = WorkPath(QStringLiteral("user/grouped.pdf"));
    Put(saved, QByteArray());
    WaitFor(doc->SaveScratchAndCopyTo(std::make_shared<FileWrapper>(saved, StorageType::External)));
    ExpectSoundPdf(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto reopened = kit->Open(file.readAll());
    ASSERT_TRUE(reopened);
    const auto ids = groups(reopened->GetPage(1)->GetAllAnnotations());
    ASSERT_EQ(ids.size(), 2);
    EXPECT_FALSE(ids[0].isEmpty());
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(DocumentViewerHostTest, ASwitchWhileTheFirstDocumentIsStillBuildingShowsTheSecond)
{
    // No wait between the two calls: the first document's layout and tiles may still be on their
    // way when the second takes its place. Waiting here for a layout would turn this into the
    // ordinary switch tested above.
    Show(QStringLiteral("text"), TextPdf());
    Show(QStringLiteral("block"), BlockPdf());
    EXPECT_EQ(Viewer().Document(), hostsShown.back()->Doc());
    const QImage shot = WaitForBands(false, true);
    EXPECT_EQ(DarkPixels(shot, 60, 260), 0);
    EXPECT_GT(DarkPixels(shot, 450, 680), 200);
    // Back to the first, and to no document at all.
    Show(QStringLiteral("text2"), TextPdf());
    WaitForBands(true, false);
    // With no view model the view drops its viewer, so the check asks the view itself. The
    // Viewer() helper can't be used from here on.
    view->SetViewModel(nullptr);
    EXPECT_EQ(view->Viewer(), nullptr);
}

TEST_F(DocumentViewerHostTest, ThePageMenuOpensOverARenderedPage)
{
    auto vm = Show(QStringLiteral("text"), TextPdf());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);
    // Makes sure that the middle of the window lies over page 1 at the opening fit. Were it beside
    // the page, the right click below would fail for a reason that has nothing to do with the
    // menu.
    EXPECT_EQ(view->pageAt(300, 400), 1);
    QTest::mouseClick(window->Window.get(), Qt::RightButton, {}, QPoint(300, 400));
    // Looked up after the click, since the menu does not exist until it is first opened.
    auto* menu = view->Root()->findChild<QObject*>(QStringLiteral("PageContextMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(vm->PageContextMenuPageNumber(), 1);
    // The window's pointer state holds the page point the menu opened at,
    // where its note and text lookup looks.
    const auto& pointer = *vm->PointerState();
    EXPECT_EQ(pointer.PageNumber(), 1);
    // The expected point takes the same way as the click: window point, then the viewer's own
    // coordinates, then the page's. Half a unit of tolerance covers rounding on that way.
    const auto expected = Viewer().TransformDocViewPointToPagePoint(
        Shared::Types::Geometry::Point2D(view->Root()->mapToItem(&Viewer(), QPointF(300, 400)).x(),
                                         view->Root()->mapToItem(&Viewer(), QPointF(300, 400)).y()),
        1);
    EXPECT_NEAR(pointer.PageCoordinate().X(), expected.X(), 0.5);
    EXPECT_NEAR(pointer.PageCoordinate().Y(), expected.Y(), 0.5);
}

TEST_F(DocumentViewerHostTest, PointerComingOntoAPageRefiresThePageMenuThere)
{
    auto vm = Show(QStringLiteral("text"), TextPdf());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);
    auto& model = *vm->CanvasModelUI();
    const auto& pointer = *vm->PointerState();
    // The pointer off the window first (it may rest where the last test left it).
    QTest::mouseMove(window->Window.get(), QPoint(100, 100));
    // Qt sends no leave event by itself in this offscreen run, so one is delivered by hand. The
    // move before it puts the pointer inside the window first, whatever the last test did with it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window->Window.get(), &leave);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !pointer.IsOverPage(); }));
    // Cleared once the pointer is off the page, so that a true value further down can come from
    // nothing but the pointer entering the page again.
    model.SetIsPageContextMenuRefired(false);

    QTest::mouseMove(window->Window.get(), QPoint(300, 400));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pointer.IsOverPage(); }));
    EXPECT_TRUE(model.IsPageContextMenuRefired());
    EXPECT_EQ(pointer.PageNumber(), 1);
    const QPointF at = view->Root()->mapToItem(&Viewer(), QPointF(300, 400));
    const auto expected = Viewer().TransformDocViewPointToPagePoint(Shared::Types::Geometry::Point2D(at.x(), at.y()), 1);
    EXPECT_NEAR(pointer.PageCoordinate().X(), expected.X(), 0.5);
    EXPECT_NEAR(pointer.PageCoordinate().Y(), expected.Y(), 0.5);
}

// A finger held still over a page opens the page menu there; a finger
// that moves on, or a second finger joining it, pans or pinches and opens
// nothing.
TEST_F(DocumentViewerHostTest, AFingerHeldStillOverAPageOpensThePageMenu)
{
    // One way of touching: how far the first finger moves after the press, whether a second one
    // joins, and whether the menu should open. A zero moveBy means that no move event is sent at
    // all.
    struct Case
    {
        const char* name;
        QPoint moveBy;
        bool secondFinger;
        bool opens;
    };
    // The tremor of 2 by 1 pixels has to count as holding still and the move of 60 pixels as a
    // pan; the two rows sit on either side of the drag threshold.
    const Case cases[] = {
        {"held still", {}, false, true},
        {"held with a tremor", {2, 1}, false, true},
        {"moved on", {0, 60}, false, false},
        {"joined by a second finger", {}, true, false},
    };
    // Static, so that one touch device is registered with Qt for the whole process, even when the
    // test is repeated.
    static QPointingDevice* const touch = QTest::createTouchDevice();
    auto* hints = QGuiApplication::styleHints();
    const int interval = hints->mousePressAndHoldInterval();
    // Shortened to 150 milliseconds so the held cases are quick. The hint belongs to the whole
    // application, so the old value is kept and put back at the end for the tests that follow.
    hints->setMousePressAndHoldInterval(150);

    auto vm = Show(QStringLiteral("text"), TextPdf());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr; }, 10000));
    WaitForBands(true, false);
    // The page menu is made when it first opens.
    const auto menuOpened = [&] {
        auto* menu = view->Root()->findChild<QObject*>(QStringLiteral("PageContextMenu"));
        return menu && menu->property("opened").toBool();
    };
    int longPresses = 0;
    // Ends with the test, before the viewer does.
    QObject counting;
    // The object counting is the connection's context: when it is destroyed at the end of the test
    // the connection goes too. It is declared after longPresses, so it goes first and the lambda
    // can't write to a counter that is gone.
    QObject::connect(&Viewer(), &DocumentViewer::longPressed, &counting, [&longPresses] { ++longPresses; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        longPresses = 0;
        const QPoint at(300, 400);
        // Each of these statements sends one touch event, because the temporary sequence commits
        // when it is destroyed at the semicolon. Splitting or joining them changes how many events
        // the viewer sees.
        QTest::touchEvent(window->Window.get(), touch).press(0, at);
        if (!c.moveBy.isNull())
            QTest::touchEvent(window->Window.get(), touch).move(0, at + c.moveBy);
        // The first finger is listed as stationary in the same event, so the viewer sees two
        // fingers down and not the first one replaced.
        if (c.secondFinger)
            QTest::touchEvent(window->Window.get(), touch).stationary(0).press(1, at + QPoint(80, 0));
        if (c.opens) {
            EXPECT_TRUE(QuickWindow::WaitUntil([&] { return menuOpened(); }, 5000));
        } else {
            // A condition that is never true keeps events running for the full time. The 600
            // milliseconds are four times the hold interval set above, so a long press that was
            // wrongly left armed would have fired by then.
            QuickWindow::WaitUntil([] { return false; }, 600);
            EXPECT_FALSE(menuOpened());
        }
        if (c.secondFinger)
            QTest::touchEvent(window->Window.get(), touch).release(0, at).release(1, at + QPoint(80, 0));
        else
            QTest::touchEvent(window->Window.get(), touch).release(0, at + c.moveBy);
        QuickWindow::ProcessEvents();
        // Counted after the release, so a press reported twice, or one reported as the finger
        // lifts, fails as well.
        EXPECT_EQ(longPresses, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_TRUE(menuOpened()) << "the lifted finger leaves the menu open";
            EXPECT_TRUE(vm->IsContextMenuOpen());
            EXPECT_EQ(vm->PageContextMenuPageNumber(), 1);
            Save(window->Window->grabWindow(), "DocumentViewerHostLongPress.png");
            // The next case needs to start with the menu closed, or its check that nothing opened
            // would see this one. The menu may take a moment to close, hence the wait.
            vm->SetIsContextMenuOpen(false);
            EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !menuOpened(); }));
        }
    }
    hints->setMousePressAndHoldInterval(interval);
}

// A picture file whose preparation waits at its size until the test lets it
// go: the placeholder is looked at while the picture is still prepared.
class HeldPicture final : public Shared::Services::Storage::IFile
{
public:
    using IFile = Shared::Services::Storage::IFile;
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // Wraps a real file and hands the calls on to it, so the picture can be read normally once it
    // is let go.
    explicit HeldPicture(std::shared_ptr<IFile> file) : _file(std::move(file)) {}
    // Opens the gate that GetSize waits at. A test that never calls this leaves the task waiting
    // for the size unfinished.
    void Release() { _gate.TrySetResult(); }

    Shared::Services::Storage::StorageType StorageType() const override { return _file->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _file->ItemType(); }
    QString Name() const override { return _file->Name(); }
    QString Path() const override { return _file->Path(); }
    QDateTime DateCreated() const override { return _file->DateCreated(); }
    QString ContentType() const override { return _file->ContentType(); }
    QString Extension() const override { return _file->Extension(); }
    QString FileType() const override { return _file->FileType(); }
    bool IsReadOnly() const override { return _file->IsReadOnly(); }
    // The one call that is held back. Name, path and content stay available meanwhile, which is
    // why a placeholder can already show the picture from its path. Once the gate is open, the
    // real file's size is returned.
    Task<uint64_t> GetSize() override
    {
        co_await _gate.Task();
        co_return co_await _file->GetSize();
    }
    Task<QDateTime> GetDateModified() override { return _file->GetDateModified(); }
    Task<QDateTime> GetLastAccessed() override { return _file->GetLastAccessed(); }
    Task<Shared::Services::Storage::FilePropertiesImage> GetImageProperties() override
    {
        return _file->GetImageProperties();
    }
    Task<void> SetReadOnlyProperty(bool readOnly) override { return _file->SetReadOnlyProperty(readOnly); }
    Task<std::shared_ptr<Shared::Services::Storage::StreamContainer>> OpenRead() override { return _file->OpenRead(); }
    Task<std::shared_ptr<Shared::Services::Storage::StreamContainer>> OpenWrite() override { return _file->OpenWrite(); }
    Task<QString> ReadText() override { return _file->ReadText(); }
    Task<void> WriteText(QString text) override { return _file->WriteText(std::move(text)); }
    Task<void> AppendText(QString text) override { return _file->AppendText(std::move(text)); }
    Task<void> CopyFrom(std::shared_ptr<Shared::Services::Storage::ByteStream> source) override
    {
        return _file->CopyFrom(std::move(source));
    }
    Task<void> CopyFrom(std::shared_ptr<IFile> source) override { return _file->CopyFrom(std::move(source)); }
    Task<void> CopyTo(std::shared_ptr<Shared::Services::Storage::ByteStream> destination) override
    {
        return _file->CopyTo(std::move(destination));
    }
    Task<void> CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop) override
    {
        return _file->CopyTo(std::move(destination), std::move(stop));
    }
    Task<void> Delete(bool isPermanentDelete) override { return _file->Delete(isPermanentDelete); }
    Task<void> Rename(QString newName) override { return _file->Rename(std::move(newName)); }

private:
    std::shared_ptr<IFile> _file;
    Shared::Types::Async::TaskCompletionSource<void> _gate;
};

// The picture shows on the page it was dropped on while it is prepared,
// and goes once it is added.
// Regression: the page menu's "select all annotations" had no viewer to
// select through, so it closed the menu and selected nothing.
TEST_F(DocumentViewerHostTest, SelectAllAnnotationsOfThePageMenuSelectsThePagesOwn)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), false, true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(2); }, 10000));
    const auto doc = hostsShown.back()->Doc();
    const auto rectangle = [&](std::uint32_t pageNumber) {
        return Shared::Document::Data::DataRectangle::CreateNew(
            doc->GetPage(pageNumber), {100, 500, 200, 600}, Shared::Types::Numerics::UFloat(2.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), Shared::Types::Color::ColorComponents(0u), {},
            Shared::Types::Geometry::Enumerations::BorderStyle::None);
    };
    // Two rectangles on page 1 and one on page 2, all with the same bounds. Selecting the whole
    // document would give 3 and selecting by position could take in page 2's, so a count of 2 with
    // both on page 1 shows that the page decides.
    const auto onFirst = doc->DataEditor().AddElements({rectangle(1), rectangle(1)});
    ASSERT_EQ(doc->DataEditor().AddElements({rectangle(2)}).size(), 1);
    ASSERT_EQ(onFirst.size(), 2);
    // Stands in for a pointer over page 1. The page commands get their page from this state
    // through ContextPageNumber, so no mouse event is needed.
    vm->PointerState()->SetPageNumber(1);
    vm->PageActions()->DoSelectAllAnnotations();
    const auto& selected = vm->CanvasModelUI()->SelectedAnnotations();
    ASSERT_EQ(selected.Count(), 2);
    for (const auto& element : selected)
        EXPECT_EQ(element->Page()->PageNumber(), 1u);
}

// Regression: "select all text" had nothing to select with and selected
// nothing; it selects the whole text of the pointer's page.
TEST_F(DocumentViewerHostTest, SelectAllTextOfThePageMenuSelectsThePagesWholeText)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), false, true);
    // Waits for page 2 itself and not just for a layout, because the selection goes through the
    // viewer's own page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(2); }, 10000));
    vm->PointerState()->SetPageNumber(2);
    vm->PageActions()->DoSelectAllText();
    const auto& selected = vm->CanvasModelUI()->SelectedText();
    ASSERT_EQ(selected.Count(), 1);
    // Trimmed because the selected text may carry white space at its ends. Page 2 is used so that
    // a command falling back to the first page would give "Page 1" and fail.
    EXPECT_EQ(selected.At(0)->ToString().trimmed(), QStringLiteral("Page 2"));
    // Word by word: the viewer's own selection, not the page commands' stand-in.
    EXPECT_EQ(selected.At(0)->Mode(), Shared::Document::TextElementType::Word);
    // Selecting text must not leave annotations selected beside it.
    EXPECT_EQ(vm->CanvasModelUI()->SelectedAnnotations().Count(), 0);
}

TEST_F(DocumentViewerHostTest, ADroppedPictureShowsOnItsPageWhileItIsPrepared)
{
    // A folder of its own: the locale run saves its picture at the same time.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("host-drop.png"));
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path, "PNG"));
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(1); }, 10000));
    // Looks through the page's overlay anew at each call. Items come and go while the picture is
    // prepared, so the pointers are used at once and not kept between polls.
    const auto placeholders = [&] {
        QList<QQuickItem*> found;
        for (auto* item : Viewer().GetPage(1)->Overlay()->childItems()) {
            if (item->objectName() == QStringLiteral("ImagePlaceholderView"))
                found.append(item);
        }
        return found;
    };
    auto held = std::make_shared<HeldPicture>(
        std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External));
    // The task is kept and not waited for yet: it can't finish while the picture is held, and the
    // placeholder has to be looked at in that time.
    auto adding = vm->EditActions()->AddDropImages({std::static_pointer_cast<Shared::Services::Storage::IFile>(held)}, 1);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return placeholders().size() == 1; }, 10000)) << "shown while prepared";
    EXPECT_EQ(placeholders()[0]->property("imageSource").toUrl(), QUrl::fromLocalFile(path));
    EXPECT_GT(placeholders()[0]->width(), 0);
    EXPECT_GT(placeholders()[0]->height(), 0);
    // Release comes before the wait. The other way round, WaitFor would be waiting for a task that
    // is itself waiting at the gate.
    held->Release();
    WaitFor(adding);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return placeholders().isEmpty(); }, 10000)) << "gone once added";
}

// The viewer and the edit commands over the one application clipboard, as
// a window has them.
class DocumentViewerClipboardTest : public DocumentViewerHostTest
{
protected:
    // Runs inside SetUp before the scope opens, so the window's viewer finds this clipboard. The
    // viewer's element clipboard and the edit commands' clipboard are both built on the one
    // ClipboardService, which lets a cut made by a command show up as an outline in the viewer.
    void RegisterMore() override
    {
        // The system clipboard outlives a single test, so what the last one left there is cleared
        // before the service starts.
        QGuiApplication::clipboard()->clear();
        clipboard = std::make_shared<Kestrova::Services::ClipboardService>(
            WorkPath("clipboard"), activated, nullptr, std::make_shared<Kestrova::Services::ClipboardFacade>());
        container->RegisterInstance<Kestrova::Services::ClipboardService>(clipboard);
        Kestrova::Services::DocumentViewer::RegisterViewerElementClipboard(*container);
        editClipboard = std::make_shared<ApplicationDocumentClipboard>(clipboard);
    }

    void TearDown() override
    {
        // The base goes first, since the view and the view models still use the clipboard. The
        // system clipboard is emptied last, and events run once more to deliver the change.
        DocumentViewerHostTest::TearDown();
        clipboard.reset();
        QGuiApplication::clipboard()->clear();
        QuickWindow::ProcessEvents();
    }

    // A rectangle on the page, selected.
    std::shared_ptr<Shared::Document::Elements::IDocumentElement> AddSelectedRectangle(std::uint32_t pageNumber)
    {
        const auto doc = hostsShown.back()->Doc();
        auto record = Shared::Document::Data::DataRectangle::CreateNew(
            doc->GetPage(pageNumber), {100, 500, 200, 600}, Shared::Types::Numerics::UFloat(2.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), Shared::Types::Color::ColorComponents(0u), {},
            Shared::Types::Geometry::Enumerations::BorderStyle::None);
        const auto added = doc->DataEditor().AddElements({record});
        // EXPECT and not ASSERT, as GoogleTest's ASSERT macros return void and this method returns
        // a value. When nothing was added the caller gets null and is expected to check for it.
        EXPECT_EQ(added.size(), 1);
        auto& selection = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>()->SelectedAnnotations();
        // Emptied first, so that the cut that follows takes this rectangle alone.
        selection.Clear();
        selection.AddRange(added);
        return added.isEmpty() ? nullptr : added.front();
    }

    int AnnotationsOn(std::int32_t pageNumber) const
    {
        return static_cast<int>(hostsShown.back()->Doc()->GetAllAnnotationsForPage(pageNumber).size());
    }
    // The list is null while the clipboard has no elements, which counts as no cut. A list of
    // plain copies gives false as well.
    bool HoldsCut() const
    {
        const auto& list = clipboard->GetElementList();
        return list && !list->CutElements().isEmpty();
    }

    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Kestrova::Services::ClipboardService> clipboard;
};

// A cut element stays outlined on its page until the paste moves it; the
// clipboard then holds a copy for the next paste.
TEST_F(DocumentViewerClipboardTest, ACutElementIsOutlinedUntilThePasteMovesIt)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(2); }, 10000));
    ASSERT_NE(AddSelectedRectangle(1), nullptr);
    WaitFor(vm->EditActions()->CutSelectedElements());
    // Waits for both ends of the cut, the list on the clipboard and the outline in the viewer,
    // since they are updated separately from the command.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return HoldsCut() && ViewerOverlayItems::CutOutlines(Viewer()).size() == 1; }, 10000));
    EXPECT_EQ(AnnotationsOn(1), 1) << "the cut waits for the paste";
    Save(window->Window->grabWindow(), "DocumentViewerHostCut.png");

    const auto doc = hostsShown.back()->Doc();
    WaitFor(vm->EditActions()->PasteClipboardContents(Shared::Types::Geometry::Point2D(300, 300), doc->GetPage(2)));
    // Page 1 goes from one annotation to none and page 2 from none to one. A paste that copied
    // would leave one on each page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationsOn(1) == 0 && AnnotationsOn(2) == 1; }, 10000));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return ViewerOverlayItems::CutOutlines(Viewer()).empty(); }, 10000));
    // Whatever the clipboard still has to settle, a copy stays for the next paste.
    QuickWindow::WaitUntil([] { return false; }, 300);
    ASSERT_TRUE(clipboard->GetElementList());
    EXPECT_EQ(clipboard->GetElementList()->CopyElements().size(), 1);
    EXPECT_FALSE(HoldsCut());
    // The second paste comes from the copy, so it adds to page 1 and leaves page 2 at one. Were
    // the clipboard still holding the cut, the element would be moved off page 2 again.
    WaitFor(vm->EditActions()->PasteClipboardContents(Shared::Types::Geometry::Point2D(300, 300), doc->GetPage(1)));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationsOn(1) == 1; }, 10000));
    EXPECT_EQ(AnnotationsOn(2), 1);
}

// Text and a picture another program put on the desktop's clipboard are
// pasted together onto the kit document, through the application clipboard
// the window uses, and both are selected.
TEST_F(DocumentViewerClipboardTest, TextAndAPictureFromAnotherProgramArePastedTogether)
{
    // As start-up sets them up.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(1); }, 10000));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 30));
    // Not freed here, because QClipboard takes ownership of the data in setMimeData.
    auto* outside = new QMimeData;
    outside->setText(QStringLiteral("Seen elsewhere"));
    outside->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(outside);
    // The application's clipboard learns of the system clipboard's change on its own time. Pasting
    // before it reports an external element could still act on the empty clipboard from the
    // set-up.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return editClipboard->GetLatestClipboardItemType() ==
                   IDocumentClipboard::ClipboardItemType::ExternalElement;
        },
        10000));

    const auto doc = hostsShown.back()->Doc();
    WaitFor(vm->EditActions()->PasteClipboardContents(Shared::Types::Geometry::Point2D(300, 400), doc->GetPage(1)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationsOn(1) == 2; }, 10000)) << AnnotationsOn(1);
    QList<Shared::Document::Annotations::AnnotationType> types;
    for (const auto& annotation : doc->GetAllAnnotationsForPage(1))
        types.append(annotation->Type());
    // One paste gives two annotations in this order: the text as a free text box, then the
    // picture, which is held as an annotation of type Rectangle.
    EXPECT_EQ(types, (QList<Shared::Document::Annotations::AnnotationType>{
                         Shared::Document::Annotations::AnnotationType::FreeText,
                         Shared::Document::Annotations::AnnotationType::Rectangle}));
    EXPECT_EQ(vm->CanvasModelUI()->SelectedAnnotations().Count(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Seen elsewhere")) << "the clipboard is left alone";
}

// Removing a cut element before it is pasted cancels the cut.
TEST_F(DocumentViewerClipboardTest, RemovingACutElementEmptiesTheClipboard)
{
    auto vm = Show(QStringLiteral("text"), TextPdf(), true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer().Layout() != nullptr && Viewer().GetPage(1); }, 10000));
    const auto element = AddSelectedRectangle(1);
    ASSERT_NE(element, nullptr);
    WaitFor(vm->EditActions()->CutSelectedElements());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return HoldsCut() && ViewerOverlayItems::CutOutlines(Viewer()).size() == 1; }, 10000));
    // Deletes through the document's editor and not through an edit command, so the clipboard has
    // to notice the removal itself.
    hostsShown.back()->Doc()->DataEditor().DeleteElements({element});
    // The element list goes away altogether and is not just emptied of its cut, and the outline
    // goes with it. With nothing left to move, the paste command must be off as well.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !clipboard->GetElementList() && ViewerOverlayItems::CutOutlines(Viewer()).empty(); },
                                       10000));
    EXPECT_FALSE(vm->EditActions()->CanPasteFromClipboard());
}

} // namespace

} // namespace document_viewer_host_test
} // namespace Kestrova::Views::Parts::Document::Testing
