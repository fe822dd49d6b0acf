/*
 * Wraps ToolBench pages and inputs in adapters that add a hover overlay, an optional viewer page
 * and a choice of editor. PlacingBench makes one overlay per page, and its pointer methods wrap a
 * point in a PlacingInput, pass it to the tool and then run the pending events. Once a pointer is
 * captured, its moves go to the gesture's handler instead of the tool. The adapters refer back to
 * one PlacingWorld, so switching the editor there also affects pages already handed out. Call
 * AddViewerPages before making any input that needs a viewer page.
 */
#pragma once

// The tool bench for the tools that place things: pages with an overlay for
// the hover preview (page units, y up, over the page's item), and pointer
// scripts that reach the tools as inputs on those pages.

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PreviewHost.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"
#include "OnVisualLayerSystem/ToolTestSupport.h"

#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include <QQuickItem>

#include <memory>
#include <vector>

namespace Kestrova::Controls::Testing {

using Shared::Types::Geometry::Rectangle2D;

struct PlacingWorld
{
    // Owned here and indexed by page number; pages and inputs hold plain pointers to these items,
    // so the list must outlive them.
    std::vector<std::unique_ptr<QQuickItem>> overlays;
    // The viewer's own pages, for the viewer's text input; made on demand.
    std::vector<std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>> viewerPages;
    // False: the bench's recording editor, which adds through the real one.
    bool useRealEditor = false;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> realEditor;
};

// Forwards to the bench's page except for the overlay, the viewer page, the editor and the snap
// candidates. It holds the world by reference and so must not outlive it.
class PlacingPage final : public IShapeToolPage, public IPreviewOverlayPage, public ITextInputPage
{
public:
    PlacingPage(std::shared_ptr<Kestrova::Testing::Tools::BenchPage> inner, QQuickItem* overlay, PlacingWorld& world,
                std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> viewerPage = nullptr)
        : _inner(std::move(inner)), _overlay(overlay), _world(world), _viewerPage(std::move(viewerPage))
    {
    }
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> ViewerPage() const override
    {
        return _viewerPage;
    }

    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return _inner->DocumentPage(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        // Read on each call, so a test can switch editors after a tool has already received the
        // page.
        return _world.useRealEditor ? _world.realEditor : _inner->DataEditor();
    }
    double Scale() const override { return _inner->Scale(); }
    double RotationDegrees() const override { return _inner->RotationDegrees(); }
    Shared::Types::Geometry::Matrix2D PageToViewer() const override { return _inner->PageToViewer(); }
    std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float opacity, bool highlight) override
    {
        return _inner->CreateLiveLayer(opacity, highlight);
    }
    void IgnoreAnnotation(const QString& id) override { _inner->IgnoreAnnotation(id); }
    void UnignoreAnnotation(const QString& id) override { _inner->UnignoreAnnotation(id); }
    void InvalidateRegion(const Rectangle2D& region) override { _inner->InvalidateRegion(region); }
    bool IsRendered() const override { return _inner->IsRendered(); }
    std::shared_ptr<IShapePreviewLayer> CreatePreviewLayer() override { return _inner->CreatePreviewLayer(); }
    std::shared_ptr<IShapeBandLayer> CreateBandLayer() override { return _inner->CreateBandLayer(); }
    // No candidates are offered, so placement is not drawn to points on the page.
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> SnapCandidates() const override { return {}; }
    double ZoomLevel() const override { return _inner->ZoomLevel(); }
    QQuickItem* PreviewOverlay() const override { return _overlay; }

private:
    std::shared_ptr<Kestrova::Testing::Tools::BenchPage> _inner;
    QQuickItem* _overlay;
    PlacingWorld& _world;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> _viewerPage;
};

// One pointer event on a page, or off every page when the page is null. Device details come from
// the wrapped BenchInput, while the page handed to tools is the PlacingPage.
class PlacingInput final : public IShapeToolInput
{
    // Matches on the document page that both sides share. The result is null until AddViewerPages
    // has run, and an input made earlier keeps that null.
    static std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>
    ViewerPageFor(PlacingWorld& world, const Kestrova::Testing::Tools::BenchPage& page)
    {
        for (const auto& viewerPage : world.viewerPages)
            if (viewerPage && viewerPage->Page() == page.DocumentPage())
                return viewerPage;
        return nullptr;
    }

public:
    PlacingInput(ToolBench& bench, PlacingWorld& world, std::shared_ptr<Kestrova::Testing::Tools::BenchPage> page,
                 QQuickItem* overlay, Point2D point, PointerSpec pointer)
        : _inner(bench, page, point, pointer), _bench(bench), _world(world), _benchPage(page), _overlay(overlay),
          _page(page ? std::make_shared<PlacingPage>(page, overlay, world, ViewerPageFor(world, *page)) : nullptr),
          _point(point), _pointer(pointer)
    {
    }

    PointerType Type() const override { return _inner.Type(); }
    bool IsEraser() const override { return _inner.IsEraser(); }
    bool IsTouchEnabled() const override { return _inner.IsTouchEnabled(); }
    bool CanHandle(bool touchEnabledOverride) const override { return _inner.CanHandle(touchEnabledOverride); }
    // Stroke capture is not offered; tools on this bench capture through CaptureOnPage.
    std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override { return nullptr; }
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return _page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    std::uint32_t PointerId() const override { return _inner.PointerId(); }
    Point2D PagePoint() const override { return _point; }
    Qt::KeyboardModifiers KeyModifiers() const override { return _inner.KeyModifiers(); }
    bool IsBarrelButtonPressed() const override { return _inner.IsBarrelButtonPressed(); }
    std::shared_ptr<IShapeToolPage> ShapePage() const override { return _page; }
    // Off the page there is nothing to capture on, so a tool must expect null here.
    std::shared_ptr<IPageGesture> CaptureOnPage() override { return _page ? _inner.CaptureOnPage() : nullptr; }
    void ReleaseCapture() override { _inner.ReleaseCapture(); }
    // Ignores the angle and the flag: the result is a new input at the next point, with this
    // input's page and pointer. Shift or angle snapping therefore does not show through this call.
    std::shared_ptr<IShapeToolInput> SnapInput(const IShapeToolInput& next, Shared::Types::Numerics::Angle,
                                               bool) const override
    {
        return std::make_shared<PlacingInput>(_bench, _world, _benchPage, _overlay, next.PagePoint(), _pointer);
    }
    // The copy outlives the event but shares the same page adapter and still refers to the bench
    // and the world.
    std::shared_ptr<IShapeToolInput> Keep() const override { return std::make_shared<PlacingInput>(*this); }

private:
    Kestrova::Testing::Tools::BenchInput _inner;
    ToolBench& _bench;
    PlacingWorld& _world;
    std::shared_ptr<Kestrova::Testing::Tools::BenchPage> _benchPage;
    QQuickItem* _overlay;
    // Null when the input is off every page.
    std::shared_ptr<PlacingPage> _page;
    Point2D _point;
    PointerSpec _pointer;
};

class PlacingBench
{
public:
    // Builds an overlay for each page so that a preview can be placed in page units and still land
    // on the page's item.
    explicit PlacingBench(QList<BenchPageSize> pages = {BenchPageSize{}}, double scale = 1.0) : bench(pages, scale)
    {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            auto page = bench.Page(static_cast<int>(i));
            auto overlay = std::make_unique<QQuickItem>();
            // This sets the visual parent only; the unique_ptr keeps ownership, which is why the
            // destructor detaches the overlay again.
            overlay->setParentItem(page->Item());
            // The overlay is the transform's QObject parent and deletes it. The matrix turns page
            // units with y up into item coordinates for everything placed inside the overlay.
            auto* transform = new QuickMatrixTransform(overlay.get());
            transform->SetMatrix(QMatrix4x4(page->PageToItem()));
            transform->appendToItem(overlay.get());
            world.overlays.push_back(std::move(overlay));
        }
        // Not owned: the bench keeps the editor.
        world.realEditor = std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(
            std::shared_ptr<void>(), &bench.Editor());
    }
    // Gives every page a viewer page whose overlay hosts the viewer's text
    // input.
    void AddViewerPages()
    {
        // There is one overlay per page, so their number serves as the page count. A second call
        // would add a second set, while lookups would go on finding the first.
        for (int i = 0; i < static_cast<int>(world.overlays.size()); ++i) {
            auto viewerPage = Shared::Canvas::KestrovaCanvas::DocumentViewerPage::Create(
                std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::InlineThreadDispatcher>(),
                std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::FakeInkCanvasProvider>(), nullptr,
                bench.Page(i)->DocumentPage(), 0.1, 1.0, 512);
            // The viewer page's container sits on the same item as the bench page, so both cover
            // the same area.
            viewerPage->Container()->setParentItem(bench.Page(i)->Item());
            world.viewerPages.push_back(std::move(viewerPage));
        }
    }

    // Disposes the viewer pages and detaches the overlays while the bench's items still exist. The
    // members go afterwards in reverse order, the world before the bench.
    ~PlacingBench()
    {
        for (auto& viewerPage : world.viewerPages)
            viewerPage->Dispose();
        for (auto& overlay : world.overlays)
            if (overlay)
                overlay->setParentItem(nullptr);
    }

    // pageIndex < 0: off every page.
    PlacingInput Input(Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        // The null page gives an input with neither page nor overlay. An index past the last
        // overlay throws from at().
        auto page = pageIndex < 0 ? nullptr : bench.Page(pageIndex);
        QQuickItem* overlay = pageIndex < 0 ? nullptr : world.overlays.at(static_cast<size_t>(pageIndex)).get();
        return PlacingInput(bench, world, page, overlay, point, pointer);
    }
    QQuickItem* Overlay(int pageIndex = 0) const { return world.overlays.at(static_cast<size_t>(pageIndex)).get(); }

    // Goes to the tool even if the pointer is already captured. Events run before returning, so
    // work the press has queued can finish before the test checks it.
    bool Press(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        auto input = Input(point, pointer, pageIndex);
        const bool handled = tool.ProcessPointerPressed(input);
        bench.RunEvents();
        return handled;
    }
    // A captured pointer's move goes to the gesture and counts as handled whatever the handler
    // does; the page index then plays no part. Without a capture, the tool's own answer is
    // returned.
    bool Move(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        bool handled = false;
        auto gesture = bench.Captured(pointer.id);
        if (gesture && gesture->onMoved) {
            // Copied before the call, so the running handler stays alive even if it clears or
            // replaces the gesture's callback.
            auto handler = gesture->onMoved;
            handler(Controls::PageGestureEvent{pointer.id, pointer.type, point, pointer.modifiers, pointer.barrelButton});
            handled = true;
        } else {
            auto input = Input(point, pointer, pageIndex);
            handled = tool.ProcessPointerMoved(input);
        }
        bench.RunEvents();
        return handled;
    }
    // Reaches both the gesture's handler, if there is one, and the tool, and reports handled if
    // either took it.
    bool Release(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        bool handled = false;
        auto gesture = bench.Captured(pointer.id);
        // The capture is dropped before the handler runs, so a handler that looks for it finds it
        // gone; the local gesture still keeps the callback reachable.
        bench.DropCapture(pointer.id);
        if (gesture && gesture->onReleased) {
            auto handler = gesture->onReleased;
            handler(Controls::PageGestureEvent{pointer.id, pointer.type, point, pointer.modifiers, pointer.barrelButton});
            handled = true;
        }
        auto input = Input(point, pointer, pageIndex);
        // The tool is called first in this expression, since with handled on the left a gesture's
        // release would skip it.
        handled = tool.ProcessPointerReleased(input) || handled;
        bench.RunEvents();
        return handled;
    }
    // Sends the tap alone; no press or release comes before it.
    bool Tap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        auto input = Input(point, pointer, pageIndex);
        const bool handled = tool.ProcessTap(input);
        bench.RunEvents();
        return handled;
    }
    // Moves in equal steps and ends with a move exactly at the end point before the release. From
    // (100, 100) to (200, 150) in 4 steps, the moves fall at (125, 112.5), (150, 125), (175,
    // 137.5) and (200, 150). With zero steps there is a press and a release but no move.
    void Drag(Shared::Canvas::Tools::ToolBase& tool, Point2D start, Point2D end, PointerSpec pointer = {},
              int steps = 4, int pageIndex = 0)
    {
        Press(tool, start, pointer, pageIndex);
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Move(tool, Point2D(start.X() + (end.X() - start.X()) * t, start.Y() + (end.Y() - start.Y()) * t), pointer,
                 pageIndex);
        }
        Release(tool, end, pointer, pageIndex);
    }

    // Declared before the world, so it outlives the overlays and the unowned editor pointer kept
    // there.
    ToolBench bench;
    PlacingWorld world;
};

} // namespace Kestrova::Controls::Testing
