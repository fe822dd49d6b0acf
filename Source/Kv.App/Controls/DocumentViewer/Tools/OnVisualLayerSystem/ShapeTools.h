/*
 * Declares four drag tools on top of ToolShapeBase, which runs the gesture and asks them for the
 * parts that differ: the record, the kind of measurement label, the size limits and the eraser's
 * target. The sizes work as a pair in the base class: a drag shorter than the minimum counts as a
 * tap, and a tap is widened to the default size where creating on tap is enabled. The cloud
 * differs from the rest in both sizes and in its preview.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolShapeBase.h"

#include <numbers>

namespace Kestrova::Controls {

// A rectangle; with a measurement, its area.
class RectangleTool final : public ToolShapeBase
{
public:
    int MinimumSize() const override { return _minimumSize; }
    void SetMinimumSize(int value) override { _minimumSize = value; }
    int DefaultSize() const override { return _defaultSize; }
    void SetDefaultSize(int value) override { _defaultSize = value; }
    using ToolShapeBase::ToolShapeBase;

    // May change the line: when constrained, it holds the uniform bounds on return. Returns null
    // when no tool is set.
    Record CreateData(Line2D& line, bool constrained, const Measure& measure) override;
    PreviewTool MeasurementPreviewTool() const override
    {
        return PreviewTool::Rectangle;
    }
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;
private:
    // A drag of length 0.4 is below this minimum and counts as a tap; one of length 1 is already a
    // shape of its own.
    int _minimumSize = 1;
    // Offset from the start in both x and y, so a tap gives a rectangle of 100 by 100.
    int _defaultSize = 100;
};

// An ellipse spanned by the drag line. It has its own kind of measurement label, though its record
// takes no measure.
class EllipseTool final : public ToolShapeBase
{
public:
    int MinimumSize() const override { return _minimumSize; }
    void SetMinimumSize(int value) override { _minimumSize = value; }
    int DefaultSize() const override { return _defaultSize; }
    void SetDefaultSize(int value) override { _defaultSize = value; }
    using ToolShapeBase::ToolShapeBase;

    Record CreateData(Line2D& line, bool constrained, const Measure& measure) override;
    PreviewTool MeasurementPreviewTool() const override
    {
        return PreviewTool::Ellipse;
    }
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;
private:
    int _minimumSize = 1;
    int _defaultSize = 100;
};

// A line, an arrow (IsForcedArrow) or a measured distance.
class LineTool final : public ToolShapeBase
{
public:
    int MinimumSize() const override { return _minimumSize; }
    void SetMinimumSize(int value) override { _minimumSize = value; }
    int DefaultSize() const override { return _defaultSize; }
    void SetDefaultSize(int value) override { _defaultSize = value; }
    // The step is pi / 12, which is 15 degrees, so a constrained line has 24 possible directions
    // in a full turn.
    static constexpr Shared::Types::Numerics::Angle SnapIntervals{std::numbers::pi / 12};

    using ToolShapeBase::ToolShapeBase;

    bool IsForcedArrow() const { return _isForcedArrow; }
    // Takes effect at the next CreateData, so a change in the middle of a drag shows at the next
    // redraw.
    void SetIsForcedArrow(bool value) { _isForcedArrow = value; }

    // Passes the measure on even when it is empty, so plain and measured lines come from one
    // factory call.
    Record CreateData(Line2D& line, bool constrained, const Measure& measure) override;
    PreviewTool MeasurementPreviewTool() const override { return PreviewTool::Line; }
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

private:
    // While false, both end styles come from the tool.
    bool _isForcedArrow = false;
    int _minimumSize = 1;
    int _defaultSize = 100;
};

// A cloudy rectangle; a tap makes nothing.
class CloudToolRectangle final : public ToolShapeBase
{
public:
    int MinimumSize() const override { return _minimumSize; }
    void SetMinimumSize(int value) override { _minimumSize = value; }
    int DefaultSize() const override { return _defaultSize; }
    void SetDefaultSize(int value) override { _defaultSize = value; }
    CloudToolRectangle(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                       std::shared_ptr<IShapeSelection> canvasModelUI,
                       std::shared_ptr<IShapeToolSettings> canvasSettings,
                       std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
                       std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                       EraserFactory eraserFactory);

    // The measure is ignored; a cloud's record carries no area.
    Record CreateData(Line2D& line, bool constrained, const Measure& measure) override;
    // Fill and outline apart, so a translucent stroke does not blend into
    // the fill under it.
    std::pair<QList<ElementPtr>, Rectangle2D> CreatePreview(Line2D& line, bool constrained,
                                                            const Measure& measure) override;
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;
private:
    // Higher than for the other shapes: a drag of length 6 makes a rectangle but no cloud.
    int _minimumSize = 10;
    // Stays unused while creating on tap is off, as the constructor sets it. If that were enabled,
    // this would have to be raised, since a size of 0 puts the end on the start.
    int _defaultSize = 0;
};

} // namespace Kestrova::Controls
