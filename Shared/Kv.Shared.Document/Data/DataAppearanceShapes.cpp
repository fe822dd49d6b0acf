#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

namespace Kestrova::Shared::Document::Data {

using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Types::Color::ColorComponents;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UFloat;

namespace {

// The constructor orders each pair, so too large a d turns it inside out.
Rectangle2D Deflate(const Rectangle2D& r, double d)
{
    return Rectangle2D(r.MinX() + d, r.MinY() + d, r.MaxX() - d, r.MaxY() - d);
}

std::shared_ptr<Path2D> PathOf(std::shared_ptr<PathFigure2D> figure)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(std::move(figure)));
    return path;
}

std::shared_ptr<PathFigure2D> EllipseIn(const Rectangle2D& r, bool isFilled)
{
    const Types::Geometry::Ellipse2D ellipse(r.Center(), Types::Numerics::UDouble(r.Width() / 2),
                                            Types::Numerics::UDouble(r.Height() / 2));
    return PathFigure2D::CreateEllipse(ellipse, isFilled);
}

std::shared_ptr<DataAppearance> StrokeAndFill(const Rectangle2D& bounds, std::shared_ptr<Path2D> stroke,
                                              std::shared_ptr<Path2D> fill)
{
    return std::make_shared<DataAppearance>(bounds, QList<std::shared_ptr<IVectorElement2D>>{std::move(stroke), std::move(fill)});
}

} // namespace

std::shared_ptr<DataAppearance> DataAppearance::CreateRectangle(const Rectangle2D& bounds, UFloat strokeThickness,
                                                                ColorComponents strokeColor, ColorComponents fillColor,
                                                                const std::optional<QList<double>>& dashedPattern)
{
    auto stroke = PathOf(PathFigure2D::CreateRectangle(Deflate(bounds, strokeThickness / 2.0), false));
    stroke->SetStrokeThickness(strokeThickness);
    stroke->SetStroke(strokeColor);
    stroke->SetDashedPattern(dashedPattern);
    auto fill = PathOf(PathFigure2D::CreateRectangle(Deflate(bounds, strokeThickness), true));
    fill->SetFill(fillColor);
    return StrokeAndFill(bounds, std::move(stroke), std::move(fill));
}

std::shared_ptr<DataAppearance> DataAppearance::CreateEllipse(const Rectangle2D& bounds, UFloat strokeThickness,
                                                              ColorComponents strokeColor, ColorComponents fillColor,
                                                              const std::optional<QList<double>>& dashedPattern)
{
    auto stroke = PathOf(EllipseIn(Deflate(bounds, strokeThickness / 2.0), false));
    stroke->SetStrokeThickness(strokeThickness);
    stroke->SetStroke(strokeColor);
    stroke->SetDashedPattern(dashedPattern.value_or(QList<double>()));
    auto fill = PathOf(EllipseIn(Deflate(bounds, strokeThickness), true));
    fill->SetFill(fillColor);
    return StrokeAndFill(bounds, std::move(stroke), std::move(fill));
}

std::shared_ptr<DataAppearance> DataAppearance::CreateCloud(const Rectangle2D& bounds, UFloat strokeThickness,
                                                            ColorComponents strokeColor, ColorComponents fillColor,
                                                            const std::optional<QList<double>>& dashedPattern)
{
    const UFloat radius(strokeThickness * 5);
    auto cloud = Geometry::Graphics::FluffyCloud::CreateFromBounds(bounds, radius, strokeThickness);
    cloud.SetStrokeColor(strokeColor);
    cloud.SetFillColor(fillColor);
    cloud.SetDashedPattern(dashedPattern);
    const auto center = bounds.Center();
    cloud.SetMatrix(Types::Geometry::Matrix2D::CreateScale(1, -1, center));
    return std::make_shared<DataAppearance>(bounds, cloud.Draw());
}

std::shared_ptr<DataAppearance> DataAppearance::CreatePolygon(const Types::Geometry::Polygon2D& shape,
                                                              UFloat strokeThickness, ColorComponents strokeColor,
                                                              ColorComponents fillColor,
                                                              const std::optional<QList<double>>& dashedPattern)
{
    auto path = PathOf(PathFigure2D::CreatePolygon(shape, !fillColor.IsTransparent()));
    path->SetStrokeThickness(strokeThickness);
    path->SetStroke(strokeColor);
    path->SetFill(fillColor);
    path->SetDashedPattern(dashedPattern);
    const auto bounds = Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(*path);
    return std::make_shared<DataAppearance>(bounds, path);
}

std::shared_ptr<DataAppearance> DataAppearance::CreatePolygonCloudy(const Types::Geometry::Polygon2D& shape,
                                                                    UFloat strokeThickness, ColorComponents strokeColor,
                                                                    ColorComponents fillColor,
                                                                    const std::optional<QList<double>>& dashedPattern)
{
    const UFloat radius(strokeThickness * 5);
    auto cloud = Geometry::Graphics::FluffyCloud::CreateFromShape(shape, radius, strokeThickness, std::nullopt);
    cloud.SetStrokeColor(strokeColor);
    cloud.SetFillColor(fillColor);
    cloud.SetDashedPattern(dashedPattern);
    const auto bounds = Geometry::Graphics::FluffyCloud::ComputeBounds(shape, radius, strokeThickness);
    return std::make_shared<DataAppearance>(bounds, cloud.Draw());
}

std::shared_ptr<DataAppearance>
DataAppearance::CreateRectangleAppearance(const Rectangle2D& bounds, UFloat thickness, ColorComponents fillColor,
                                          ColorComponents strokeColor, bool isCloudy,
                                          const std::optional<DataMeasure>& measure, Types::Numerics::Angle rotation,
                                          const std::optional<QList<double>>& dashedPattern,
                                          Types::Geometry::Enumerations::BorderStyle borderStyle)
{
    if (isCloudy || borderStyle == Types::Geometry::Enumerations::BorderStyle::Cloud)
        return CreateCloud(bounds, thickness, strokeColor, fillColor, dashedPattern);
    if (measure)
        return CreateRectangleArea(bounds, rotation, thickness, strokeColor, fillColor, *measure, dashedPattern);
    return CreateRectangle(bounds, thickness, strokeColor, fillColor, dashedPattern);
}

std::shared_ptr<DataAppearance> DataAppearance::CreateRectangleArea(const Rectangle2D& bounds, Types::Numerics::Angle rotation,
                                                                    UFloat strokeThickness, ColorComponents strokeColor,
                                                                    ColorComponents fillColor, const DataMeasure& measure,
                                                                    const std::optional<QList<double>>& dashedPattern)
{
    auto appearance = CreateRectangle(bounds, strokeThickness, strokeColor, fillColor, dashedPattern);
    AddAreaLabel(*appearance, bounds, static_cast<float>(static_cast<double>(bounds.Area())), rotation, strokeThickness,
                 strokeColor, measure);
    return appearance;
}

std::shared_ptr<DataAppearance> DataAppearance::CreatePolygonArea(const Types::Geometry::Polygon2D& shape,
                                                                  Types::Numerics::Angle rotation, UFloat strokeThickness,
                                                                  ColorComponents strokeColor, ColorComponents fillColor,
                                                                  const std::optional<QList<double>>& dashedPattern,
                                                                  const DataMeasure& measure)
{
    auto appearance = CreatePolygon(shape, strokeThickness, strokeColor, fillColor, dashedPattern);
    const auto frame = appearance->Bounds();
    AddAreaLabel(*appearance, frame, shape.ComputeSimpleArea(), rotation, strokeThickness, strokeColor, measure);
    return appearance;
}

void DataAppearance::AddAreaLabel(DataAppearance& appearance, const Rectangle2D& frame, float area,
                                  Types::Numerics::Angle rotation, UFloat strokeThickness, ColorComponents strokeColor,
                                  const DataMeasure& measure)
{
    const auto service = Services::ServiceLocator::CanvasServiceLocator::GeometryService();
    const auto text = DocumentExtensions::Convert(measure, Types::Numerics::Length::FromMeters(area * 0.0003527777777778),
                                                  MeasureType::Area, 0);
    float size = static_cast<float>(strokeThickness) * 1.1F + 8;
    auto label = std::make_shared<Geometry::Elements::Text2D>();
    label->SetFontSize(UFloat(size));
    label->SetLineHeight(UFloat(size));
    label->SetFontFamily(DefaultFontFamily());
    label->SetFill(strokeColor);
    label->SetText(text);
    auto measured = service->ComputeBounds(*label);
    if (!measured.IsValid())
        measured = Rectangle2D();
    const auto limit = Deflate(Deflate(frame, strokeThickness), AreaTextPadding / 2.0);
    const double width = measured.Width();
    const double height = measured.Height();
    if (width > 0 && height > 0) {
        double scale = limit.Width() / width;
        if (scale * width - limit.Width() > 1e-8 || scale * height - limit.Height() > 1e-8)
            scale = limit.Height() / height;
        if (static_cast<float>(scale) < 1) {
            size = static_cast<float>(size * scale);
            label->SetFontSize(UFloat::Clamp(size));
            label->SetLineHeight(UFloat::Clamp(size));
            measured = service->ComputeBounds(*label);
            if (!measured.IsValid())
                measured = Rectangle2D();
        }
    }
    const auto center = measured.Center();
    const auto placement = Types::Geometry::Matrix2D::CreateRotation(-rotation.Radians(), center)
                           * Types::Geometry::Matrix2D::CreateTranslation(frame.Center().X() - center.X(),
                                                                          frame.Center().Y() - center.Y());
    label->SetTransform(placement);
    appearance.SetBounds(frame.Union(measured.Transform(placement).Bounds()));
    appearance.AddElement(label);
}
std::shared_ptr<DataAppearance> DataAppearance::CreateDashedRectangle(const Rectangle2D& bounds, UFloat strokeThickness,
                                                                      ColorComponents strokeColor,
                                                                      const QList<double>& dashedPattern)
{
    if (!dashedPattern.isEmpty()) {
        auto appearance = std::make_shared<DataAppearance>();
        appearance->SetBounds(bounds);
        auto path = std::make_shared<Path2D>();
        path->SetData(Geometry::Graphics::LineArrow::CreateRectangle(bounds));
        path->SetStroke(strokeColor);
        path->SetStrokeThickness(strokeThickness);
        path->SetDashedPattern(dashedPattern);
        appearance->AddElement(path);
        return appearance;
    }
    const auto invisible = strokeColor.WithAlpha(0);
    if (strokeThickness == 0)
        return CreateRectangle(bounds, UFloat(), invisible, invisible, dashedPattern);
    return CreateRectangle(bounds, strokeThickness, strokeColor, invisible, dashedPattern);
}

std::shared_ptr<Path2D> DataAppearance::CreateInk(std::shared_ptr<PathGeometry2D> geometry, UFloat strokeThickness,
                                                  ColorComponents strokeColor, ColorComponents fillColor)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::move(geometry));
    path->SetStrokeThickness(strokeThickness);
    path->SetStroke(strokeColor);
    path->SetFill(fillColor);
    path->SetStartCap(Types::Geometry::Enumerations::CapStyle::Round);
    path->SetEndCap(Types::Geometry::Enumerations::CapStyle::Round);
    path->SetLineJoin(Types::Geometry::Enumerations::LineJoin::Round);
    return path;
}

std::shared_ptr<Path2D> DataAppearance::CreateInk(const Markup::IDocumentPath& ink)
{
    const auto strokes = ink.InkPaths();
    return CreateInk(strokes ? strokes->Clone() : std::make_shared<PathGeometry2D>(), ink.StrokeThickness(),
                     ink.StrokeColor(), ink.FillColor());
}

} // namespace Kestrova::Shared::Document::Data
