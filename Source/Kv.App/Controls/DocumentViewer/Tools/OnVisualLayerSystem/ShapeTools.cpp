/*
 * Turns a dragged line into the document record of a rectangle, ellipse, line or cloudy rectangle,
 * and narrows the eraser created for each tool to that tool's own kind of shape. ToolShapeBase
 * calls CreateData both for the live preview and for the final shape, so what the user sees during
 * the drag and what is stored come from the same code. CreateData takes the line by reference and
 * writes the constrained line back, which lets the caller place labels on the shape as drawn.
 * Without a current tool no record is made.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PathClipping.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include <stdexcept>

namespace Kestrova::Controls {

using Shared::Canvas::Services::Geometry::PainterPathConversion;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Data::DataEllipse;
using Shared::Document::Data::DataLine;
using Shared::Document::Data::DataRectangle;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

namespace {

ColorComponents StrokeColor(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    return WithOpacity(tool.Color(), tool.Opacity());
}

ColorComponents FillColor(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    return WithOpacity(tool.FillColor(), tool.FillOpacity());
}

// An eraser that erases everything is left unrestricted. Otherwise it is tied to one annotation
// type, and the filter narrows the choice within that type. An empty filter, as the ellipse and
// the line pass, leaves the whole type erasable; an eraser that is not an IShapeEraser gets the
// type alone.
void Restrict(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll, AnnotationType type,
              std::function<bool(const Shared::Document::Markup::IDocumentMarkup&)> filter)
{
    if (isEraseAll)
        return;
    eraser.SetTargetType(static_cast<int>(type));
    if (filter)
        if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
            shaped->SetFilter(std::move(filter));
}

// Plain and cloudy rectangles share AnnotationType::Rectangle, so this test is what tells them
// apart. Markup that is not an IDocumentShape counts as not cloudy: the rectangle's filter accepts
// it and the cloud's filter rejects it.
bool IsCloudy(const Shared::Document::Markup::IDocumentMarkup& markup)
{
    const auto* shape = dynamic_cast<const Shared::Document::Markup::IDocumentShape*>(&markup);
    return shape && shape->IsCloudy();
}

} // namespace

ToolShapeBase::Record RectangleTool::CreateData(Line2D& line, bool constrained, const Measure& measure)
{
    if (!Tool())
        return nullptr;
    // The constraint has to be applied before the bounds are taken, or the record would keep the
    // free proportions of the drag.
    if (constrained)
        line = line.WithUniformBounds();
    const auto& tool = *Tool();
    const auto bounds = line.ToRectangle();
    // A tool without a dash style gives an empty list, because the record factories take a plain
    // list and not an optional.
    const QList<double> dash = DashCopy(tool).value_or(QList<double>());
    // A measure selects the record that carries an area. That factory takes no border style, so
    // the tool's border style reaches only the unmeasured rectangle.
    if (measure)
        return DataRectangle::CreateNewWithArea(DocumentPage(), bounds, tool.Thickness(), StrokeColor(tool),
                                                FillColor(tool), *measure, dash);
    return DataRectangle::CreateNew(DocumentPage(), bounds, tool.Thickness(), StrokeColor(tool), FillColor(tool), dash,
                                    tool.BorderStyle());
}

void RectangleTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    ToolShapeBase::OnEraserCreated(eraser, isEraseAll);
    Restrict(eraser, isEraseAll, AnnotationType::Rectangle,
             [](const Shared::Document::Markup::IDocumentMarkup& markup) { return !IsCloudy(markup); });
}

// The measure is ignored, so an ellipse record is built the same way with or without a
// measurement. The factory gets the drag line itself and not a rectangle made from it.
ToolShapeBase::Record EllipseTool::CreateData(Line2D& line, bool constrained, const Measure&)
{
    if (!Tool())
        return nullptr;
    if (constrained)
        line = line.WithUniformBounds();
    const auto& tool = *Tool();
    return DataEllipse::CreateFromLineDrag(DocumentPage(), line, tool.Thickness(), StrokeColor(tool), FillColor(tool),
                                           DashCopy(tool).value_or(QList<double>()));
}

void EllipseTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    ToolShapeBase::OnEraserCreated(eraser, isEraseAll);
    Restrict(eraser, isEraseAll, AnnotationType::Ellipse, {});
}

ToolShapeBase::Record LineTool::CreateData(Line2D& line, bool constrained, const Measure& measure)
{
    if (!Tool())
        return nullptr;
    // A line is constrained in direction, not in proportions, so it snaps to an angle step where
    // the other shapes get uniform bounds.
    if (constrained)
        line = line.SnapTo(SnapIntervals);
    const auto& tool = *Tool();
    // A forced arrow overrides the tool's styles at both ends: the start is bare and the end is an
    // open arrow, whatever the tool holds. The tool itself is not changed.
    const LineEndStyle start = _isForcedArrow ? LineEndStyle::None : tool.StartStyle();
    const LineEndStyle end = _isForcedArrow ? LineEndStyle::ArrowOpen : tool.EndStyle();
    return DataLine::CreateNew(DocumentPage(), line, start, end, tool.LinePattern(),
                               DashCopy(tool).value_or(QList<double>()), tool.Thickness(), StrokeColor(tool),
                               ColorComponents(0u), measure);
}

void LineTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    ToolShapeBase::OnEraserCreated(eraser, isEraseAll);
    Restrict(eraser, isEraseAll, AnnotationType::Line, {});
}

CloudToolRectangle::CloudToolRectangle(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<IShapeSelection> canvasModelUI, std::shared_ptr<IShapeToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolShapeBase(std::move(toolIconService), std::move(canvasModelUI), std::move(canvasSettings),
                    std::move(snappingService), std::move(eraserSettings), std::move(eraserFactory))
{
    // With this off, OnDragCompleted drops a drag shorter than the minimum size and does not
    // replace it with a shape of the default size.
    SetIsCreateOnTapEnabled(false);
}

// This factory takes no page, unlike those of the other shapes. The record gets its page from
// OnDragCompleted, just before it is added to the document.
ToolShapeBase::Record CloudToolRectangle::CreateData(Line2D& line, bool constrained, const Measure&)
{
    if (!Tool())
        return nullptr;
    if (constrained)
        line = line.WithUniformBounds();
    const auto& tool = *Tool();
    return DataRectangle::CreateCloudFromLineDrag(line, tool.Thickness(), StrokeColor(tool), FillColor(tool),
                                                  DashCopy(tool).value_or(QList<double>()), tool.BorderStyle());
}

std::pair<QList<ElementPtr>, Shared::Types::Geometry::Rectangle2D>
CloudToolRectangle::CreatePreview(Line2D& line, bool constrained, const Measure& measure)
{
    // Under a fully transparent fill there is nothing for the stroke to blend with, so the
    // ordinary preview is enough. A missing tool takes this way too and ends in an empty preview,
    // since CreateData returns null.
    if (!Tool() || FillColor(*Tool()).Alpha() == 0)
        return ToolShapeBase::CreatePreview(line, constrained, measure);
    auto record = CreateData(line, constrained, measure);
    if (!record)
        return {{}, {}};
    if (!record->Appearance() || record->Appearance()->Paths().isEmpty() || !record->Appearance()->Paths()[0])
        throw std::logic_error("The cloud's appearance has no path.");
    const auto& path = *record->Appearance()->Paths()[0];
    // Both elements begin as clones, so the edits below leave the record's own path as it was.
    auto fill = path.CloneTyped();
    auto outline = path.CloneTyped();
    fill->SetStrokeThickness(Shared::Types::Numerics::UFloat(0.0f));
    fill->SetStroke(ColorComponents(0u));
    // An opaque stroke covers the fill beneath it, so the outline only has to lose its fill. With
    // a stroke alpha of 128 the fill would show through, so the other branch cuts the stroke's
    // area out of the fill.
    if (path.Stroke().Alpha() == 255) {
        outline->SetFill(ColorComponents(0u));
    } else {
        const QPainterPath shape = path.Data() ? PainterPathConversion::ToPainterPath(*path.Data()) : QPainterPath();
        const QPainterPath stroke = PathClipping::StrokeOutline(shape, path.StrokeThickness(), path.DashedPattern());
        fill->SetData(PainterPathConversion::FromPainterPath(PathClipping::Difference(shape, stroke)));
        outline->SetStrokeThickness(Shared::Types::Numerics::UFloat(0.0f));
        outline->SetStroke(ColorComponents(0u));
        // The outline's data is now the area of the stroke, so the stroke colour moves to the
        // fill. Its own stroke is cleared first, or the area would be drawn wider than the real
        // line.
        outline->SetFill(path.Stroke());
        outline->SetData(PainterPathConversion::FromPainterPath(stroke));
    }
    return {{fill, outline}, record->Bounds()};
}

void CloudToolRectangle::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    ToolShapeBase::OnEraserCreated(eraser, isEraseAll);
    // The reverse of the rectangle tool's filter: between them the two tools split the rectangle
    // type, and neither erases the other's shapes unless everything may be erased.
    Restrict(eraser, isEraseAll, AnnotationType::Rectangle, [](const Shared::Document::Markup::IDocumentMarkup& markup) {
        return IsCloudy(markup);
    });
}

} // namespace Kestrova::Controls
