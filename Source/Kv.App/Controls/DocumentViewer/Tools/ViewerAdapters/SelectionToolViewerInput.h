#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Gestures {
class DragGesture;
}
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

// The viewer as the tools scroll and mark it; does nothing once the viewer
// is gone.
class DocumentToolViewer final : public IToolViewer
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

private:
    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
};

// One drag of the viewer's drag gesture; its deltas are viewer units.
class ViewerDrag final : public IViewerDrag
{
public:
    // Fails naming "gesture" without one.
    explicit ViewerDrag(std::shared_ptr<Shared::Canvas::Gestures::DragGesture> gesture);
    ~ViewerDrag() override;

    void Attach(std::function<void(QPointF delta, Qt::KeyboardModifiers modifiers)> delta,
                std::function<void()> completed, std::function<void()> canceled) override;
    void Dispose() override;

private:
    std::shared_ptr<Shared::Canvas::Gestures::DragGesture> _gesture;
    Shared::Types::Framework::EventConnection _delta;
    Shared::Types::Framework::EventConnection _completed;
    Shared::Types::Framework::EventConnection _canceled;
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
class ViewerToolInputHandler : public Shared::Canvas::KestrovaCanvas::IDocumentInputHandler
{
public:
    // Fails naming "tool" without one.
    explicit ViewerToolInputHandler(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool);
    ~ViewerToolInputHandler() override;
    ViewerToolInputHandler(const ViewerToolInputHandler&) = delete;
    ViewerToolInputHandler& operator=(const ViewerToolInputHandler&) = delete;

    // The handler for tool, carrying the viewer's marks the tool carries
    // (it keeps a selection, selects links, shows them).
    static std::shared_ptr<ViewerToolInputHandler> Wrap(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool);

    const std::shared_ptr<Shared::Canvas::Tools::ToolBase>& Tool() const { return _tool; }

    double Scale() const override { return _tool->Scale(); }
    void SetScale(double value) override { _tool->SetScale(value); }
    bool ProcessPointerPressed(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerReleased(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerEntered(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerExited(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCanceled(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCaptureLost(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerMoved(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessDoubleTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    void Cancel() override { _tool->Cancel(); }
    std::shared_ptr<void> InkProvider() const override { return _tool->InkProvider(); }

private:
    template <typename F>
    bool Hand(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e, F&& process);
    bool Lose(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e);

    std::shared_ptr<Shared::Canvas::Tools::ToolBase> _tool;
    std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState> _cursor =
        std::make_shared<Shared::Canvas::Tools::ViewerInput::ToolCursorState>();
    std::shared_ptr<ViewerGestureTable> _gestures = std::make_shared<ViewerGestureTable>();
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Controls
