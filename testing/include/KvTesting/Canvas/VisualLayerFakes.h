/*
 * Sets up real viewer pages, a real tool interaction service and a real orchestrator in a window,
 * over fake documents and a fake layout, so that visual layers can be rendered and looked at. The
 * items nest as viewer, grid and view, and each added page hangs its container under the view.
 * AddPage also makes the page the current input through the tool service, and Initialise hands
 * that same service to the orchestrator with the items and the layout. RenderAll then waits for a
 * page's pixels and Grab captures the window. On the way down, the layer managers finish before
 * the pages are disposed.
 */
#pragma once

// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IToolInputViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/IPage.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDir>
#include <QImage>

#include <set>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing {

using namespace KestrovaCanvas::Testing;
namespace Geometry = Types::Geometry;

// Overrides nothing, so tests run with the defaults the interface itself defines.
class FakeFeatureFlags final : public Model::ICanvasModelFeatureFlags
{
};

// Names one fixed family, so text layers ask for the same font on each run. Where it is not
// installed, Qt picks a substitute, and text may measure differently.
class FakeTextInput final : public Model::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return QStringLiteral("DejaVu Sans"); }
};

// A layout that only answers what the layers ask: its rotation and its
// viewport event.
class FakeLayout final : public IDocumentViewerLayout
{
public:
    QQuickItem* View() const override { return nullptr; }
    Geometry::Rectangle2D Viewport() const override { return {}; }
    Geometry::Rectangle2D Extent() const override { return {}; }
    // The interface returns a reference, so a member has to back it. Nothing assigns that member:
    // it stays nullopt, which is not the same as an empty set of pages.
    const std::optional<std::set<std::uint32_t>>& VisiblePages() const override { return _visible; }
    std::uint32_t MostVisiblePageNumber() const override { return 1; }
    // Independent of the scale given to AddPage, which goes to the page and the view item. Code
    // that reads the scale from the layout sees 1 even when the page is shown at 2.
    double Scale() const override { return 1; }
    void SetScale(double) override {}
    bool IsZoomLocked() const override { return false; }
    void SetIsZoomLocked(bool) override {}
    Types::Numerics::Range<double> ScaleRange() const override { return {0.1, 10}; }
    void SetScaleRange(const Types::Numerics::Range<double>&) override {}
    PageFitMode FitMode() const override { return {}; }
    void SetFitMode(PageFitMode) override {}
    std::uint32_t IntermediateThreshold() const override { return 0; }
    void SetIntermediateThreshold(std::uint32_t) override {}
    std::uint32_t DisposalThreshold() const override { return 0; }
    void SetDisposalThreshold(std::uint32_t) override {}
    Types::Numerics::Angle Rotation() const override { return LayoutRotation; }
    // Stores the angle without raising an event, so a test has to raise one itself if the layers
    // are to react.
    void SetRotation(Types::Numerics::Angle value) override { LayoutRotation = value; }
    bool IsHorizontallyScrollable() const override { return false; }
    bool IsAtBottomExtent() const override { return false; }
    bool IsAtTopExtent() const override { return false; }
    void Apply(DocumentViewerPages, PageFitMode, double) override {}
    void Apply() override {}
    void Update() override {}
    void PageUp() override {}
    void PageDown() override {}
    void Goto(std::uint32_t, PageFitMode, bool) override {}
    void Goto(Geometry::Point2D, bool) override {}
    void Goto(std::uint32_t, Geometry::Rectangle2D, double, bool) override {}
    void Goto(std::uint32_t, double, Geometry::Point2D, bool) override {}
    void Goto(std::uint32_t, double, Geometry::Point2D, Geometry::Point2D, bool) override {}
    // Both directions are the identity whatever the page number: (30, 40) on page 2 comes back as
    // (30, 40).
    Geometry::Point2D TransformDocViewPointToPagePoint(Geometry::Point2D p, std::uint32_t) const override { return p; }
    Geometry::Point2D TransformPagePointToDocViewPoint(Geometry::Point2D p, std::uint32_t) const override { return p; }
    std::shared_ptr<IDocumentViewerPage> GetPageFromCanvasPoint(Geometry::Point2D, bool) const override
    {
        return nullptr;
    }
    std::shared_ptr<IDocumentViewerPage> GetPageFromDocViewPoint(Geometry::Point2D) const override { return nullptr; }
    void Attach(QQuickItem*, std::uint32_t, Geometry::Point2D) override {}
    void Detach(QQuickItem*, std::uint32_t) override {}
    void Dispose() override {}

    Types::Numerics::Angle LayoutRotation;

private:
    std::optional<std::set<std::uint32_t>> _visible;
};

// A page of its own size and one colour (white unless asked), turned as
// asked.
class TurnedPage : public Document::IPage
{
public:
    TurnedPage(Geometry::Rectangle2D crop, std::uint32_t pageNumber, Document::PageRotation rotation,
               std::uint32_t bgra = 0xFFFFFFFFu)
        : _crop(crop), _pageNumber(pageNumber), _rotation(rotation), _bgra(bgra)
    {
    }

    std::shared_ptr<Document::IDocument> Document() const override { return nullptr; }
    std::uint32_t PageNumber() const override { return _pageNumber; }
    std::optional<Document::PageLabel> PageLabel() const override { return std::nullopt; }
    Document::PageRotation Rotation() const override { return _rotation; }
    Document::PaperSize PaperSize() const override { return {}; }
    Document::PaperSize CropPaperSize() const override { return {}; }
    // The same rectangle as the crop, so this page has no margin that cropping hides.
    Geometry::Rectangle2D Bounds() const override { return _crop; }
    Geometry::Rectangle2D CropBounds() const override { return _crop; }
    double Resolution() const override { return 1.0; }
    Geometry::Matrix2D DefaultMatrix() const override
    {
        // Upright, y down, turned clockwise by the rotation about the
        // crop's top-left corner, which stays at the origin for 0.
        const Geometry::Matrix2D upright(1, 0, 0, -1, -_crop.MinX(), _crop.MaxY(),
                                         Geometry::TransformationMode::None);
        const auto degrees = static_cast<int>(_rotation);
        if (degrees == 0)
            return upright;
        // The quarter turn moves the page to negative x, and h shifts it back. For a crop from (0,
        // 0) to (100, 200), h is 200: the top-left (0, 200) becomes (0, 0) upright and (200, 0)
        // turned, while the bottom-right (100, 0) becomes (100, 200) and then (0, 100). The turned
        // page is 200 wide and 100 high.
        const double h = _crop.MaxY() - _crop.MinY();
        // 90: x' = h − y, y' = x.
        return upright.Multiply(Geometry::Matrix2D(0, 1, -1, 0, h, 0, Geometry::TransformationMode::None));
    }
    bool IsDisposed() const override { return false; }
    bool HasAnnotations() const override { return false; }
    Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t, std::uint32_t, bool, bool,
                                                         std::stop_token) override
    {
        co_return QByteArray();
    }
    AnnotationList SearchAnnotations(const Document::AnnotationQuery&, std::source_location) override { return {}; }
    AnnotationList GetGroupMembers(const std::shared_ptr<Document::Markup::IDocumentMarkup>&) override { return {}; }
    std::int32_t GetAnnotationCount() override { return 0; }
    AnnotationList GetAllAnnotations() override { return {}; }
    std::shared_ptr<Document::Elements::ITextElement> ExtractText() override { return nullptr; }
    QList<std::shared_ptr<Document::Elements::IDocumentViewport>> SearchViewports() override { return {}; }
    Types::Async::SharedTask<std::shared_ptr<Document::ImageContent>>
    Rasterize(Geometry::Rectangle2D bounds, double scale, bool, bool, std::stop_token) override
    {
        // The size comes from the requested bounds and the colour is uniform, so the rotation has
        // no effect on the pixels.
        co_return FakePage::Solid(bounds, scale, _bgra);
    }
    Types::Async::SharedTask<> StartListening() override { co_return; }
    Types::Async::SharedTask<> StopListening() override { co_return; }
    bool IsFastSearchAnnotationsAvailable() const override { return false; }
    QDateTime RootTextCacheLastUpdatedTimestamp() const override { return {}; }

private:
    Geometry::Rectangle2D _crop;
    std::uint32_t _pageNumber;
    Document::PageRotation _rotation;
    std::uint32_t _bgra;
};

// The viewer's input page: the crop and scale the tool services read, and
// the viewer page behind them.
class FakeInputPage final : public Services::ToolInteraction::IToolInputPage, public IToolInputViewerPage
{
public:
    // The page must not be null, since the getters go through it. They read it on each call, so a
    // new scale on the viewer page shows here without building another input page.
    explicit FakeInputPage(std::shared_ptr<DocumentViewerPage> page) : _page(std::move(page)) {}
    Geometry::Rectangle2D CropBounds() const override { return _page->Page()->CropBounds(); }
    double Scale() const override { return _page->Scale(); }
    std::shared_ptr<DocumentViewerPage> ViewerPage() const override { return _page; }

private:
    std::shared_ptr<DocumentViewerPage> _page;
};

// Ties the viewer item to the page that input goes to. The viewer is a plain pointer that is not
// owned and has to outlive the context; in the fixture the window's item tree holds it.
class FakeInputContext final : public Services::ToolInteraction::IToolInputContext
{
public:
    FakeInputContext(QObject* viewer, std::shared_ptr<Services::ToolInteraction::IToolInputPage> page)
        : _viewer(viewer), _page(std::move(page))
    {
    }
    QObject* Viewer() const override { return _viewer; }
    std::shared_ptr<Services::ToolInteraction::IToolInputPage> Page() const override { return _page; }
    // There is no document to edit, so a tool that wants to commit a change finds no editor here.
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> DocEditor() const override { return nullptr; }

private:
    QObject* _viewer;
    std::shared_ptr<Services::ToolInteraction::IToolInputPage> _page;
};

// A viewer in a real window: the viewer item, its grid, a scaled layout
// view holding one page at the origin, the orchestrator and the services.
class LayerFixture : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Runs once the fields below are constructed and before SetUp, so the thread is already
    // registered when the orchestrator is created.
    LayerFixture() { Diagnostics::UIThreadRegistry::Register(); }

    void SetUp() override
    {
        // Passing the parent to each constructor puts the items in one tree that owns them, so
        // there is no delete in TearDown.
        viewer = new QQuickItem(window.Root());
        viewer->setSize(QSizeF(500, 400));
        grid = new QQuickItem(viewer);
        grid->setSize(viewer->size());
        view = new QQuickItem(grid);
        // Qt scales an item about its centre by default. From the top-left, the page origin stays
        // in place: at scale 2, the point (10, 20) of the view lands at (20, 40).
        view->setTransformOrigin(QQuickItem::TopLeft);
        orchestrator = VisualLayerOrchestrator::Create(std::make_shared<FakeFeatureFlags>(),
                                                       std::make_shared<FakeTextInput>());
    }

    void TearDown() override
    {
        // Each owner finishes its own layers; here the test is the owner.
        for (const auto& manager : orchestrator->Managers())
            manager->Finish();
        // The pages come after the managers, so layers are finished while the pages they were
        // drawn for are still usable.
        for (const auto& page : pages)
            page->Dispose();
        LoggerFixture::TearDown();
    }

    // A page of crop on the view at scale, made the page of the current
    // input.
    std::shared_ptr<DocumentViewerPage> AddPage(Geometry::Rectangle2D crop, double scale, std::uint32_t pageNumber = 1,
                                                Document::PageRotation rotation = Document::PageRotation::None,
                                                std::uint32_t bgra = 0xFFFFFFFFu)
    {
        return AddPage(std::make_shared<TurnedPage>(crop, pageNumber, rotation, bgra), scale);
    }

    // The same over a document page of the test's own kind.
    std::shared_ptr<DocumentViewerPage> AddPage(std::shared_ptr<Document::IPage> document, double scale)
    {
        auto page = DocumentViewerPage::Create(dispatcher, ink, host, document, 0.25, 1.0, 400);
        page->Container()->setParentItem(view);
        // Each page goes to the origin, so a second one lies over the first.
        page->UpdatePosition(0, 0, Types::Numerics::Angle());
        page->UpdateContainer();
        // Far larger than a test page, so the page lies inside each of the three areas passed
        // below and is not taken as out of view.
        const Geometry::Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
        page->UpdateView(everything, everything, everything, scale, true);
        // The view is shared, so the last page added sets the scale at which earlier ones are
        // shown, though they were updated with their own.
        view->setScale(scale);
        pages.push_back(page);
        // The last page added wins; SetInputPage can switch back to an earlier one.
        SetInputPage(page);
        return page;
    }

    void SetInputPage(const std::shared_ptr<DocumentViewerPage>& page)
    {
        // Builds a new context each time, so the service is given a different object even when the
        // page is the same.
        tiService->SetInputContext(std::make_shared<FakeInputContext>(viewer, std::make_shared<FakeInputPage>(page)));
    }

    void Initialise()
    {
        orchestrator->SetCurrentState(factory, tiService, viewer, grid, layout);
    }

    static void RenderAll(DocumentViewerPage& page)
    {
        bool done = false;
        // The lambda captures nothing on purpose: parameters live in the coroutine's own frame,
        // while captures would go with the temporary lambda at the end of the statement. If the
        // rendering throws, the flag stays false and the failure shows up as the wait below giving
        // up.
        [](auto task, bool& flag) -> Types::Async::SharedTask<> {
            co_await task;
            flag = true;
        }(page.Render(Geometry::Rectangle2D(-1e6, -1e6, 1e6, 1e6), true), done);
        // A failed ASSERT leaves just this function, so the calling test goes on unless it checks
        // HasFatalFailure.
        ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return done; }));
    }

    // The window as shown, saved for a look.
    QImage Grab(const QString& name)
    {
        // Lets pending changes reach the items before the window is captured.
        Kestrova::Testing::QuickWindow::ProcessEvents();
        QImage image = window.Window->grabWindow();
        // The file is just for viewing and a failed save is not reported; tests judge the returned
        // image. A second grab under the same name replaces the first.
        image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
        return image;
    }

    // Declared before the other fields and so destroyed after them: the item tree is still there
    // when the pages and the orchestrator go.
    Kestrova::Testing::QuickWindow window{500, 400};
    QQuickItem* viewer = nullptr;
    QQuickItem* grid = nullptr;
    QQuickItem* view = nullptr;
    std::shared_ptr<InlineThreadDispatcher> dispatcher = std::make_shared<InlineThreadDispatcher>();
    std::shared_ptr<FakeInkCanvasProvider> ink = std::make_shared<FakeInkCanvasProvider>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<VisualLayerManagerFactoryService> factory = std::make_shared<VisualLayerManagerFactoryService>();
    std::shared_ptr<Services::ToolInteraction::ToolInteractionService> tiService =
        std::make_shared<Services::ToolInteraction::ToolInteractionService>();
    std::shared_ptr<FakeLayout> layout = std::make_shared<FakeLayout>();
    std::shared_ptr<VisualLayerOrchestrator> orchestrator;
    // Holds on to the added pages so that TearDown can dispose them even if the test dropped its
    // own pointers.
    std::vector<std::shared_ptr<DocumentViewerPage>> pages;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing
