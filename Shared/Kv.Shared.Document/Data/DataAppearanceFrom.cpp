/*
 * Builds drawable appearances for page shapes, links and lines: a From overload reads the fields
 * of one data type and hands them to a Create function, which makes the elements. Which drawing
 * results can depend on the data, as with polygons, where a measure outranks a cloudy border.
 * Where the page's rotation is used it is read through the data's page, so an object without a
 * page is drawn as unrotated. The overloads only read their argument, except the one for links,
 * which may change its stroke colour.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Enumerations::BorderStyle;

namespace {

// The negated page rotation; none without a page.
Types::Numerics::Angle PageAngleOf(const DataPageElementBase& data)
{
    return data.Page() ? Types::Numerics::Angle::FromDegrees(-static_cast<double>(data.Page()->Rotation()))
                       : Types::Numerics::Angle(0);
}

// Takes the common base type so that rectangles and redaction previews follow one rule. The fill
// colour goes before the stroke colour here, while the ellipse and polygon calls below take the
// stroke first; both are colours, so a swap would still compile.
std::shared_ptr<DataAppearance> FromRectangleFields(const DataShapeBase& data)
{
    return DataAppearance::CreateRectangleAppearance(data.Bounds(), data.StrokeThickness(), data.FillColor(),
                                                     data.StrokeColor(), data.IsCloudy(), data.Measure(), PageAngleOf(data),
                                                     data.DashedPattern(), data.BorderStyle());
}

} // namespace

std::shared_ptr<DataAppearance> DataAppearance::From(const DataRectangle& data)
{
    return FromRectangleFields(data);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataRedactionPreview& data)
{
    return FromRectangleFields(data);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataEllipse& data)
{
    return CreateEllipse(data.Bounds(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.DashedPattern());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataPolygon& data)
{
    // The order of the tests decides the drawing: a polygon with a measure gets the area drawing
    // even when it is also cloudy, because this branch returns first.
    if (data.Measure())
        return CreatePolygonArea(data.Shape(), PageAngleOf(data), data.StrokeThickness(), data.StrokeColor(),
                                 data.FillColor(), data.DashedPattern(), *data.Measure());
    // Either the flag or the border style is enough to ask for clouds.
    if (data.IsCloudy() || data.BorderStyle() == BorderStyle::Cloud)
        return CreatePolygonCloudy(data.Shape(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(),
                                   data.DashedPattern());
    return CreatePolygon(data.Shape(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.DashedPattern());
}

std::shared_ptr<DataAppearance> DataAppearance::From(DataLink& data)
{
    // A border of zero thickness must not show, so its colour is made transparent in the link
    // itself, and later readers of the link see alpha 0. Underlines are exempt and keep their
    // colour.
    if (data.BorderStyle() != Enumerations::LinkAnnotationBorderStyle::Underline && data.StrokeThickness() == 0)
        data.SetStrokeColor(data.StrokeColor().WithAlpha(0));
    return CreateLinkBorder(data.Bounds(), data.BorderStyle(), data.StrokeThickness(), data.StrokeColor(),
                            data.DashedPattern());
}

std::shared_ptr<DataAppearance> DataAppearance::CreateLinkBorder(const Types::Geometry::Rectangle2D& bounds,
                                                                 Enumerations::LinkAnnotationBorderStyle borderStyle,
                                                                 float thickness, Types::Color::ColorComponents color,
                                                                 const QList<double>& dashedPattern)
{
    if (borderStyle == Enumerations::LinkAnnotationBorderStyle::Underline) {
        // The line follows the MinY edge: bounds from (10, 20) to (110, 32) give a line from (10,
        // 20) to (110, 20).
        const Types::Geometry::Line2D bottom(bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MinY());
        auto geometry = std::make_shared<Types::Geometry::PathGeometry2D>();
        for (auto& figure : Geometry::Graphics::LineArrow::CreateLine(bottom))
            geometry->Figures().push_back(std::move(figure));
        auto path = std::make_shared<Geometry::Elements::Path2D>();
        path->SetData(std::move(geometry));
        path->SetStroke(color);
        path->SetStrokeThickness(Types::Numerics::UFloat::Clamp(thickness));
        path->SetDashedPattern(dashedPattern);
        auto appearance = std::make_shared<DataAppearance>();
        // The appearance covers the whole link area, not just the thin line.
        appearance->SetBounds(bounds);
        appearance->AddElement(path);
        return appearance;
    }
    // Applies the same rule as the link overload to a local copy, for callers that come here
    // directly.
    if (thickness == 0)
        color = color.WithAlpha(0);
    return CreateDashedRectangle(bounds, Types::Numerics::UFloat::Clamp(thickness), color, dashedPattern);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataLine& data)
{
    // The rotation is passed on unconverted, because CreateLineAppearance negates it and turns it
    // into radians itself.
    const auto rotation = data.Page() ? data.Page()->Rotation() : PageRotation::None;
    // Carries over the matrix of the appearance the line already has, so that rebuilding does not
    // lose it.
    const auto matrix = data.Appearance() ? data.Appearance()->Matrix() : Types::Geometry::Matrix2D();
    return CreateLineAppearance(data.Line(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.StartStyle(),
                                data.EndStyle(), data.LinePattern(), data.DashedPattern(), rotation, data.Measure(), matrix);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataPolyLine& data)
{
    return CreatePolyline(data.Vertices(), PageAngleOf(data), data.StrokeThickness(), data.StrokeColor(), data.DashedPattern(),
                          data.LinePattern(), data.Measure(), data.ShowTotalLength(), data.ShowSegmentLengths());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataPolyLine& data, const Types::Geometry::Matrix2D& rotation)
{
    // This is an object even for an empty shape, so it can be used without a null check.
    auto appearance = From(data);
    appearance->SetMatrix(rotation);
    return appearance;
}

} // namespace Kestrova::Shared::Document::Data
