#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkMenuHost.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}
namespace Kestrova::Shared::Types {
class IDisposable;
}

// The selecting, text and pan tools behind the real document viewer: the
// viewer itself (scrolling, highlights, the link destination), drags over
// it, and its input records as the tools' viewer inputs.
namespace Kestrova::Controls {

// The viewer as the tools scroll and mark it, and as the link menu sits on
// it; does nothing once the viewer is gone.
class DocumentToolViewer final : public IToolViewer, public HyperLinks::IHyperLinkMenuHost
{
public:
    explicit DocumentToolViewer(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer);

    QPointF ScrollOffset() const override;
    void SetScrollOffset(QPointF value) override;
    double DpiScaleFactor() const override;
    QString HyperlinkDestination() const override;
    void SetHyperlinkDestination(const QString& value) override;
    std::unique_ptr<IViewerHighlight> CreateHighlight(std::uint32_t pageNumber,
                                                      const Shared::Types::Geometry::Rectangle2D& area,
                                                      Shared::Types::Color::ColorComponents color) override;
    std::optional<Shared::Types::Geometry::Rectangle2D> PageCropBounds(std::uint32_t pageNumber) const override;
    void ApplySelectionInputChanges() override;

    bool IsAlive() const override { return !_viewer.isNull(); }
    double PageScale(std::uint32_t pageNumber) const override;
    Shared::Types::Geometry::Matrix2D PageLayoutMatrix(std::uint32_t pageNumber) const override;
    bool HasCurrentLayout() const override { return IsAlive(); }
    void AttachToLayout(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber) override;
    void DetachFromLayout(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber) override;
    void AttachToViewer(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber, int zIndex) override;
    std::shared_ptr<void> SubscribeZoomLevelChanged(std::function<void()> handler) override;
    std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> CurrentToolType() const override;
    bool IsPickingLinkTarget() const override;
    std::shared_ptr<void> SubscribeToolChanged(std::function<void()> handler) override;
    void GotoPage(std::uint32_t pageNumber) override;
    void GotoPageDestinationArea(std::uint32_t pageNumber, const Shared::Types::Geometry::Rectangle2D& area) override;

private:
    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
};

// One pointer the viewer holds for a drag over it; deltas in viewer
// units. A release without a move is left unhandled, so that the viewer
// still sees the tap.
class ViewerDrag final : public IViewerDrag
{
public:
    ViewerDrag(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer, std::uint32_t pointerId,
               Shared::Types::Geometry::Point2D scenePosition);
    ~ViewerDrag() override;

    // False when the viewer refused the pointer.
    bool Capture();
    void Attach(std::function<void(QPointF delta, Qt::KeyboardModifiers modifiers)> delta,
                std::function<void()> completed, std::function<void()> canceled) override;
    void Dispose() override;

private:
    void Drop();

    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
    std::uint32_t _pointerId;
    Shared::Types::Geometry::Point2D _last;
    bool _held = false;
    bool _moved = false;
    std::function<void(QPointF, Qt::KeyboardModifiers)> _delta;
    std::function<void()> _completed;
    std::function<void()> _canceled;
    Shared::Types::Framework::EventConnection _movedConnection;
    Shared::Types::Framework::EventConnection _releasedConnection;
    Shared::Types::Framework::EventConnection _lostConnection;
    Shared::Types::Framework::EventConnection _canceledConnection;
};

// The host display's active page; a change of "ActivePageNumber" (or of
// any property) reaches the subscribers.
class HostActivePageDisplay final : public IActivePageDisplay
{
public:
    // Fails naming "display" without one.
    explicit HostActivePageDisplay(std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> display);

    std::uint32_t ActivePageNumber() const override;
    void SetActivePageNumber(std::uint32_t value, bool addToHistory) override;
    std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()> handler) override;

private:
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _display;
};

// One of the viewer's input records as the selecting tools read it; the
// shape part is the shape tools' adapter.
class ViewerSelectionToolInput final : public IViewerToolInput
{
public:
    // Fails naming "inner" without one.
    explicit ViewerSelectionToolInput(std::shared_ptr<ViewerShapeToolInput> inner);

    PointerType Type() const override { return _inner->Type(); }
    bool IsEraser() const override { return _inner->IsEraser(); }
    bool IsTouchEnabled() const override { return _inner->IsTouchEnabled(); }
    bool CanHandle(bool touchEnabledOverride) const override { return _inner->CanHandle(touchEnabledOverride); }
    std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override { return _inner->CapturePath(); }
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return _inner->Page(); }
    void SetWindowCursor(int cursorType) override { _inner->SetWindowCursor(cursorType); }
    int WindowCursor() const override { return _inner->WindowCursor(); }

    std::uint32_t PointerId() const override { return _inner->PointerId(); }
    Shared::Types::Geometry::Point2D PagePoint() const override { return _inner->PagePoint(); }
    Qt::KeyboardModifiers KeyModifiers() const override { return _inner->KeyModifiers(); }
    bool IsBarrelButtonPressed() const override { return _inner->IsBarrelButtonPressed(); }
    std::shared_ptr<IShapeToolPage> ShapePage() const override { return _inner->ShapePage(); }
    std::shared_ptr<IPageGesture> CaptureOnPage() override { return _inner->CaptureOnPage(); }
    void ReleaseCapture() override { _inner->ReleaseCapture(); }
    std::shared_ptr<IShapeToolInput> SnapInput(const IShapeToolInput& next, Shared::Types::Numerics::Angle interval,
                                               bool ifConstrained) const override;
    std::shared_ptr<IShapeToolInput> Keep() const override;

    // None once the viewer is gone.
    std::shared_ptr<IToolViewer> Viewer() const override;
    QPointF ViewerPoint() const override;
    Shared::Types::Geometry::Circle2D PageRegion() const override { return _inner->Input()->PageRegion(); }
    bool IncludeAnnotations() const override;
    bool IsSelecting() const override { return _inner->Input()->IsSelecting(); }
    // The record's modifiers, or the keyboard's for a tap (which has none).
    bool IsControlDown() const override;
    // The viewer's drag gesture for the pointer, over the whole viewer.
    std::shared_ptr<IViewerDrag> CaptureDrag() override;

private:
    std::shared_ptr<ViewerShapeToolInput> _inner;
};

// A selecting, text or pan tool as the viewer's current input handler:
// inputs reach it as ViewerSelectionToolInput, and the moves and the
// release of a pointer one of its page gestures holds go to that gesture.
// UI thread only.
class ViewerToolInputHandler : public GestureInputDispatcher
{
public:
    // Fails naming "tool" without one.
    explicit ViewerToolInputHandler(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool);

    // The handler for tool, carrying the viewer's marks the tool carries
    // (it keeps a selection, selects links, shows them).
    static std::shared_ptr<ViewerToolInputHandler> Wrap(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool);

    // A release that ends one of the page gestures is not the release's
    // last word: let go where it was pressed, it is still a tap, which the
    // viewer offers to the tool and, when the tool leaves it, to the
    // fallback handler (a link's menu, a mark's selection).
    bool ProcessPointerReleased(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;

protected:
    std::unique_ptr<Shared::Canvas::Tools::IToolInput>
    MakeInput(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
};

class DocumentSelectionHandler;

// The document selection handler as the viewer's fallback handler: taps
// the tools leave reach it, and its page requests and widget taps become
// the viewer's. UI thread only.
class ViewerSelectionFallbackHandler final : public Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler
{
public:
    // Fails naming "handler" without one.
    explicit ViewerSelectionFallbackHandler(std::shared_ptr<DocumentSelectionHandler> handler);
    ~ViewerSelectionFallbackHandler() override;
    ViewerSelectionFallbackHandler(const ViewerSelectionFallbackHandler&) = delete;
    ViewerSelectionFallbackHandler& operator=(const ViewerSelectionFallbackHandler&) = delete;

    const std::shared_ptr<DocumentSelectionHandler>& Handler() const { return _handler; }

    double Scale() const override { return _inner.Scale(); }
    void SetScale(double value) override { _inner.SetScale(value); }
    bool ProcessPointerPressed(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerPressed(e);
    }
    bool ProcessPointerReleased(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerReleased(e);
    }
    bool ProcessPointerEntered(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerEntered(e);
    }
    bool ProcessPointerExited(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerExited(e);
    }
    bool ProcessPointerCanceled(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerCanceled(e);
    }
    bool ProcessPointerCaptureLost(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerCaptureLost(e);
    }
    bool ProcessPointerMoved(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessPointerMoved(e);
    }
    bool ProcessTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override { return _inner.ProcessTap(e); }
    bool ProcessDoubleTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override
    {
        return _inner.ProcessDoubleTap(e);
    }
    void Cancel() override { _inner.Cancel(); }
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override { return _inner.InkProvider(); }

private:
    std::shared_ptr<DocumentSelectionHandler> _handler;
    ViewerToolInputHandler _inner;
    Shared::Types::Framework::EventConnection _gotoPage;
    Shared::Types::Framework::EventConnection _goToPageArea;
    Shared::Types::Framework::EventConnection _widgetTapped;
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Controls
