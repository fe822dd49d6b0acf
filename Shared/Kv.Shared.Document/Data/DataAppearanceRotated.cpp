#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Matrix2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;

namespace {

// The quad turned back about its centre, and the matrix that turns it forward.
struct RotatedBox
{
    Rectangle2D unrotated;
    Matrix2D rotation;
};

RotatedBox Unrotate(Angle rotation, const Polygon2D& quad)
{
    const auto center = quad.Bounds().Center();
    return {quad.Transform(Matrix2D::CreateRotation(-rotation.Radians(), center)).Bounds(),
            Matrix2D::CreateRotation(rotation.Radians(), center)};
}

template <typename Page>
PageRotation RotationOfPage(const Page& page)
{
    return page ? page->Rotation() : PageRotation::None;
}

template <typename Page>
Angle AngleOfPage(const Page& page)
{
    return Angle::FromDegrees(-static_cast<double>(RotationOfPage(page)));
}

// The rectangle rules of a record or a live shape, on the given box.
template <typename Shape>
std::shared_ptr<DataAppearance> RectangleOn(const Shape& data, const Rectangle2D& bounds)
{
    return DataAppearance::CreateRectangleAppearance(bounds, data.StrokeThickness(), data.FillColor(), data.StrokeColor(),
                                                     data.IsCloudy(), data.Measure(), AngleOfPage(data.Page()),
                                                     data.DashedPattern(), data.BorderStyle());
}

template <typename Shape>
std::shared_ptr<DataAppearance> RectangleOn(const Shape& data, Angle rotation, const Polygon2D& quad, bool inflate)
{
    auto box = Unrotate(rotation, quad);
    if (inflate)
        box.unrotated = box.unrotated.Inflate(static_cast<float>(data.StrokeThickness()));
    auto appearance = RectangleOn(data, box.unrotated);
    appearance->SetMatrix(box.rotation);
    return appearance;
}

template <typename Shape>
std::shared_ptr<DataAppearance> RedactionOn(const Shape& data, const Polygon2D& quad, bool inflate)
{
    auto bounds = quad.Bounds();
    if (inflate)
        bounds = bounds.Inflate(static_cast<float>(data.StrokeThickness()));
    auto appearance = RectangleOn(data, bounds);
    appearance->SetMatrix(Matrix2D());
    return appearance;
}

template <typename Shape>
std::shared_ptr<DataAppearance> EllipseOn(const Shape& data, Angle rotation, const Polygon2D& quad)
{
    const auto box = Unrotate(rotation, quad);
    auto appearance = DataAppearance::CreateEllipse(box.unrotated, data.StrokeThickness(), data.StrokeColor(),
                                                    data.FillColor(), data.DashedPattern());
    appearance->SetMatrix(box.rotation);
    return appearance;
}

template <typename Text>
std::shared_ptr<DataAppearance> TextOn(const Text& data, Angle rotation, const Polygon2D& quad)
{
    const auto box = Unrotate(rotation, quad);
    auto appearance = DataAppearance::CreateText(data.Contents(), data.FontFamily(), data.FontSize(), data.Foreground(),
                                                 data.Background(), box.unrotated, RotationOfPage(data.Page()),
                                                 data.VerticalAlignment(), data.HorizontalAlignment(), data.FontWeight(),
                                                 data.FontStyle(), data.TextDecoration());
    appearance->SetMatrix(box.rotation);
    return appearance;
}

} // namespace

std::shared_ptr<DataAppearance> DataAppearance::From(const DataRectangle& data, Angle rotation, const Polygon2D& quad)
{
    return RectangleOn(data, rotation, quad, false);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentRectangle& data, Angle rotation,
                                                     const Polygon2D& quad, bool inflateRectangle)
{
    return RectangleOn(data, rotation, quad, inflateRectangle);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataRedactionPreview& data, const Polygon2D& quad)
{
    return RedactionOn(data, quad, false);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentRedactionPreview& data, const Polygon2D& quad,
                                                     bool inflateRectangle)
{
    return RedactionOn(data, quad, inflateRectangle);
}

std::shared_ptr<DataAppearance> DataAppearance::From(Angle rotation, const Polygon2D& quad)
{
    const auto box = Unrotate(rotation, quad);
    auto appearance = std::make_shared<DataAppearance>();
    appearance->SetBounds(box.unrotated);
    appearance->SetMatrix(box.rotation);
    return appearance;
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataEllipse& data, Angle rotation, const Polygon2D& quad)
{
    return EllipseOn(data, rotation, quad);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentEllipse& data, Angle rotation,
                                                     const Polygon2D& quad)
{
    return EllipseOn(data, rotation, quad);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataFreeText& data, Angle rotation, const Polygon2D& quad)
{
    return TextOn(data, rotation, quad);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentFreeText& data, Angle rotation,
                                                     const Polygon2D& quad)
{
    return TextOn(data, rotation, quad);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataPolygon& data, const Matrix2D& rotation)
{
    auto appearance = From(data);
    appearance->SetMatrix(rotation);
    return appearance;
}

} // namespace Kestrova::Shared::Document::Data
