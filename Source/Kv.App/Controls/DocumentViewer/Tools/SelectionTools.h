#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}

namespace Kestrova::Controls {

// The yellow of the area and page highlights: opaque yellow at 0.3.
inline constexpr std::uint32_t PageHighlightColor = 0x4DFFFF00u;

// A dashed rubber band on a page; on release the markup annotations in it
// become the canvas selection (with Control, they are added to it). It
// keeps the selection shown: a press with a selection on the page starts a
// band instead of only clearing the selection.
class RectangleSelectionTool : public ToolSingleLineBase,
                               public Shared::Canvas::KestrovaCanvas::IToolSupportsFormElements,
                               public Shared::Canvas::KestrovaCanvas::IToolSupportsSelection
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using CanvasModelUIPtr = std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>;

    // Every service is required (argument-null errors name them).
    RectangleSelectionTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                           std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
                           CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
                           std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                           EraserFactory eraserFactory, bool isSelectionOnly);

    int ToolCursorType() const override { return ToolCursors::Cross; }
    // Selection-only tools hand taps on to the fallback handler.
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerCanceled(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerCaptureLost(Shared::Canvas::Tools::IToolInput&) override { return false; }

    // Selects with the page-space rectangle.
    void Apply(const Rectangle2D& bounds);

    // After each completed drag.
    Shared::Types::Framework::Event<RectangleSelectionTool&> RectangleSelectionDragCompleted;

    const RubberBand& Band() const { return _band; }

protected:
    RectangleSelectionTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                           std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
                           CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
                           std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                           EraserFactory eraserFactory, bool isSelectionOnly, RubberBand band);

    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

    const CanvasModelUIPtr& CanvasModelUI() const { return _canvasModelUI; }
    RubberBand& Band() { return _band; }
    std::shared_ptr<IToolViewer> CurrentViewer() const;

private:
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> _geometryService;
    CanvasModelUIPtr _canvasModelUI;
    std::shared_ptr<ISelectionToolSettings> _canvasSettings;
    bool _isSelectionOnly;
    RubberBand _band;
};

// A dragged rectangle becomes the selected page area, shown in yellow; a
// drag shorter than 10 page units selects nothing. Taps are swallowed.
// The tool leaves when the edit mode returns to None, and its handlers
// end with it at the latest.
class AreaSelectionTool final : public RectangleSelectionTool
{
public:
    static constexpr double MinimumLength = 10.0;

    AreaSelectionTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
                      std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                      std::shared_ptr<IPageAreaSelectionState> selectionState,
                      std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
                      std::shared_ptr<IActivePageDisplay> display, EraserFactory eraserFactory,
                      bool isSelectionOnly);
    // Retired by the end of its mode before it heard that end (the window
    // gives the earlier tool back from its own handler of the change), it
    // still leaves as it would have.
    ~AreaSelectionTool() override;

    bool ProcessTap(Shared::Canvas::Tools::IToolInput&) override { return true; }
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;

    bool HasHighlight() const { return _currentSelectedPageArea != nullptr; }

protected:
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;

private:
    void OnCanvasPropertyChanged(const QString& name);
    void Leave();

    std::shared_ptr<IPageAreaSelectionState> _selectionState;
    std::shared_ptr<IActivePageDisplay> _display;
    std::unique_ptr<IViewerHighlight> _currentSelectedPageArea;
    Shared::Types::Framework::EventConnection _canvasConnection;
};

// A dashed yellow band whose rectangle becomes the canvas selection as a
// snapshot preview; it adds nothing to the document.
class SnapshotToolRectangle final : public ToolSingleLineBase
{
public:
    static constexpr float StrokeThickness = 1;
    static constexpr float TwoStrokeThickness = 2;
    static constexpr float StrokeThicknessBy2 = 0.5;

    SnapshotToolRectangle(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                          std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                          std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> canvasSettings,
                          EraserFactory eraserFactory);

    int ToolCursorType() const override { return ToolCursors::Cross; }
    bool ProcessTap(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerCanceled(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerCaptureLost(Shared::Canvas::Tools::IToolInput&) override { return false; }

    void Apply(const Shared::Types::Geometry::Rectangle2D& bounds);

protected:
    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

private:
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    RubberBand _band;
};

} // namespace Kestrova::Controls
