/*
 * Declares the tool that measures a dragged reference line for the calibration dialog. Its drag
 * overrides share one state: OnDragStarted fills in the snapped start, the snap result, the
 * graphic and the layer, the updates read and redraw them, and the end of the drag empties graphic
 * and layer.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include <numbers>
#include <optional>

namespace Kestrova::Controls {

// Draws a reference line of known length and opens the calibration dialog
// with its length in points; stores nothing itself. A pen's eraser end
// draws like the tip.
class CalibrationTool final : public ToolSingleLineBase
{
public:
    // 11.25 degrees, or 32 directions in a full turn, used while the drag is constrained. A
    // quarter turn is eight steps.
    static constexpr Shared::Types::Numerics::Angle SnapIntervals{std::numbers::pi / 16};
    // Shorter lines open nothing: the dialog would divide by their length.
    static constexpr double MinimumLength = 1.0;

    CalibrationTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
                    std::shared_ptr<ICalibrationModalService> modalService,
                    std::shared_ptr<IShapeSelection> canvasModelUI, std::shared_ptr<IShapeToolSettings> canvasSettings,
                    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> inkToolSettings,
                    EraserFactory eraserFactory);

    Shared::Types::Color::ColorComponents BackgroundColor() const { return _background; }
    void SetBackgroundColor(Shared::Types::Color::ColorComponents value) { _background = value; }
    Shared::Types::Color::ColorComponents ForegroundColor() const { return _foreground; }
    // Takes effect with the next drag, since OnDragStarted copies the colour into the graphic.
    void SetForegroundColor(Shared::Types::Color::ColorComponents value) { _foreground = value; }
    // The line on screen, none when no line is drawn.
    const std::optional<Shared::Document::Geometry::Graphics::LineArrow>& Graphic() const { return _graphic; }

protected:
    void OnDragStarted(Point2D& start) override;
    // Changes line to what is drawn: snapped and, if constrained, turned to a fixed angle.
    void OnDragUpdated(Line2D& line, bool constrained) override;
    // True only if the dialog's task ended without an exception; a missing page or layer or a line
    // that is too short gives false.
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

private:
    // Returns the snapped point; result, unless null, receives the alignment lines along with it.
    Point2D Snap(Point2D point, Shared::Canvas::Services::Snapping::SnapResult* result) const;
    void ShowGraphic();
    void FinishLayer();

    std::shared_ptr<IShapeSelection> _canvasModelUI;
    std::shared_ptr<IShapeToolSettings> _canvasSettings;
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> _snappingService;
    std::shared_ptr<ICalibrationModalService> _modalService;
    Shared::Types::Color::ColorComponents _background{0xFFFFFFFFu};
    Shared::Types::Color::ColorComponents _foreground{0xFF000000u};
    std::optional<Shared::Document::Geometry::Graphics::LineArrow> _graphic;
    // Null between drags and for a drag without a page; drawing is then skipped.
    std::shared_ptr<IShapePreviewLayer> _layerManager;
    Point2D _lineStartPoint;
    // Kept through the drag, because each update shows the start's alignment lines together with
    // the end's.
    Shared::Canvas::Services::Snapping::SnapResult _lineStartSnapResult;
};

} // namespace Kestrova::Controls
