#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"
#include "Kv.Shared.Document/Markup/IDocumentTextSquiggly.h"
#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"
#include "Kv.Shared.Document/Markup/IDocumentTextUnderline.h"

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Enumerations::BorderStyle;

namespace {

PageRotation LiveRotationOf(const Elements::IDocumentElement& data)
{
    const auto page = data.Page();
    return page ? page->Rotation() : PageRotation::None;
}

Types::Numerics::Angle LivePageAngleOf(const Elements::IDocumentElement& data)
{
    return Types::Numerics::Angle::FromDegrees(-static_cast<double>(LiveRotationOf(data)));
}

std::shared_ptr<DataAppearance> FromLiveRectangleFields(const Markup::IDocumentShape& data)
{
    return DataAppearance::CreateRectangleAppearance(data.Bounds(), data.StrokeThickness(), data.FillColor(),
                                                     data.StrokeColor(), data.IsCloudy(), data.Measure(), LivePageAngleOf(data),
                                                     data.DashedPattern(), data.BorderStyle());
}

} // namespace

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentRectangle& data)
{
    return FromLiveRectangleFields(data);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentRedactionPreview& data)
{
    return FromLiveRectangleFields(data);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentEllipse& data)
{
    return CreateEllipse(data.Bounds(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.DashedPattern());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentPolygon& data)
{
    const auto measure = data.Measure();
    if (measure)
        return CreatePolygonArea(data.Shape(), LivePageAngleOf(data), data.StrokeThickness(), data.StrokeColor(),
                                 data.FillColor(), data.DashedPattern(), *measure);
    if (data.IsCloudy() || data.BorderStyle() == BorderStyle::Cloud)
        return CreatePolygonCloudy(data.Shape(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(),
                                   data.DashedPattern());
    return CreatePolygon(data.Shape(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.DashedPattern());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentPolygon& data,
                                                     const Types::Geometry::Matrix2D& rotation)
{
    auto appearance = From(data);
    appearance->SetMatrix(rotation);
    return appearance;
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentPolyline& data)
{
    return CreatePolyline(data.Vertices(), LivePageAngleOf(data), data.StrokeThickness(), data.StrokeColor(), data.DashedPattern(),
                          data.LinePattern(), data.Measure(), data.ShowTotalLength(), data.ShowSegmentLengths());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentPolyline& data,
                                                     const Types::Geometry::Matrix2D& rotation)
{
    auto appearance = From(data);
    appearance->SetMatrix(rotation);
    return appearance;
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentLine& data)
{
    const auto current = data.Appearance();
    const auto matrix = current ? current->Matrix() : Types::Geometry::Matrix2D();
    return CreateLineAppearance(data.Line(), data.StrokeThickness(), data.StrokeColor(), data.FillColor(), data.StartStyle(),
                                data.EndStyle(), data.LinePattern(), data.DashedPattern(), LiveRotationOf(data), data.Measure(),
                                matrix);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentFreeText& data)
{
    return CreateText(data.Contents(), data.FontFamily(), data.FontSize(), data.Foreground(), data.Background(), data.Bounds(),
                      LiveRotationOf(data), data.VerticalAlignment(), data.HorizontalAlignment(), data.FontWeight(),
                      data.FontStyle(), data.TextDecoration());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentFreeTextCallout& data)
{
    return CreateCallout(data.Contents(), data.FontFamily(), data.FontSize(), data.Foreground(), data.Background(),
                         data.TextContainer(), LiveRotationOf(data), data.LineStart(), data.LineKnee(), data.LineEnd(),
                         data.VerticalAlignment(), data.HorizontalAlignment(), data.FontWeight(), data.FontStyle(),
                         data.TextDecoration());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentTextHighlight& textHighlight)
{
    return CreateTextHighlight(textHighlight.Regions(), textHighlight.Color());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentTextUnderline& textUnderline)
{
    return CreateTextUnderline(textUnderline.Regions(), textUnderline.Color(), textUnderline.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentTextStrikeout& textStrikeout)
{
    return CreateTextStrikeout(textStrikeout.Regions(), textStrikeout.Color(), textStrikeout.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Markup::IDocumentTextSquiggly& textSquiggly)
{
    return CreateTextSquiggly(textSquiggly.Regions(), textSquiggly.Color(), textSquiggly.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const Annotations::IDocumentLink& data,
                                                     Enumerations::LinkAnnotationBorderStyle borderStyle, float thickness,
                                                     std::optional<Types::Color::ColorComponents> color,
                                                     const QList<double>& lineStyle)
{
    return CreateLinkBorder(data.Bounds(), borderStyle, thickness, color.value_or(data.StrokeColor()), lineStyle);
}

} // namespace Kestrova::Shared::Document::Data
