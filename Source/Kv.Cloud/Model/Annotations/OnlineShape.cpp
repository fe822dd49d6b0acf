/*
 * Gives shapes their styling, measuring and shared edits, reading and writing the cloud record
 * directly so that no second copy can drift from it. Measurement kinds take their scale from the
 * page and rebuild their appearance when that scale changes. Initialize sets up that link and then
 * hands over to OnlineMarkup. EditShapeArgs writes the record and fills in the undo values, but
 * gives no change notice itself.
 */
#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Document/Cloud/IOnlinePage.h"

namespace Kestrova::Cloud::Model::Annotations {

namespace {
using Enumerations::CloudAnnotationType;
using Shared::Types::Color::ColorComponents;
namespace GeoEnums = Shared::Types::Geometry::Enumerations;
} // namespace

Shared::Types::Numerics::UFloat OnlineShape::StrokeThickness() const
{
    return Shared::Types::Numerics::UFloat(_annotation.StrokeThickness);
}

ColorComponents OnlineShape::StrokeColor() const
{
    return _annotation.StrokeColor.value_or(ColorComponents());
}

ColorComponents OnlineShape::FillColor() const
{
    return _annotation.FillColor.value_or(ColorComponents());
}

// Follows the thickness, so a cloud drawn with a thickness of 3 gets an intensity of about 3.4,
// while a rectangle of the same thickness gets 0.
double OnlineShape::BorderEffectIntensity() const
{
    return IsCloudy() ? static_cast<double>(_annotation.StrokeThickness) * 1.1333333333333333 : 0.0;
}

GeoEnums::BorderStyle OnlineShape::BorderStyle() const
{
    return CloudBorderStyleExtensions::ToBorderStyle(_annotation.BorderStyle);
}

void OnlineShape::SetBorderStyle(GeoEnums::BorderStyle value)
{
    _annotation.BorderStyle = BorderStyleExtensions::ToCloudBorderStyle(value);
}

bool OnlineShape::IsMeasurementType(CloudAnnotationType type)
{
    return type == CloudAnnotationType::Length || type == CloudAnnotationType::PolygonArea
           || type == CloudAnnotationType::RectangleArea || type == CloudAnnotationType::PolyLength;
}

// No value means the kind is not measured at all. A measured kind gets a value even when its page
// is not a cloud page or has no calibration.
std::optional<Shared::Document::Data::DataMeasure> OnlineShape::Measure() const
{
    if (!IsMeasurementType(_annotation.Type))
        return std::nullopt;
    if (const auto cloudPage = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(Page()))
        if (auto measure = cloudPage->DataMeasure())
            return measure;
    using Shared::Types::Numerics::LengthUnit;
    return Shared::Document::Data::DataMeasure::CreateNew(1, LengthUnit::Millimeters, 1, LengthUnit::Millimeters, 0,
                                                          LengthUnit::Millimeters, false, QString());
}

void OnlineShape::Initialize()
{
    if (IsMeasurementType(_annotation.Type)) {
        if (const auto cloudPage = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(Page())) {
            // weak_from_this gives a usable pointer only once a shared_ptr owns the object, so
            // this cannot move into a constructor. A strong capture would let the page's event
            // keep the annotation alive; with a weak one, a call after its end does nothing.
            std::weak_ptr<OnlineElement> weak = weak_from_this();
            _measureChanged = cloudPage->DataMeasureChanged.Subscribe([weak](const auto&) {
                if (const auto self = weak.lock())
                    self->RebuildAppearance();
            });
        }
    }
    OnlineMarkup::Initialize();
}

void OnlineShape::EditShapeArgs(const Shared::Document::EditArgs::PdfShapeBaseEditArgs& args,
                                Shared::Document::EditArgs::PdfShapeBaseEditArgs& undo)
{
    // Checked before anything is written, so a refused edit changes nothing.
    const std::optional<Shared::Types::Numerics::UFloat> thickness =
        args.Thickness ? std::optional(Shared::Types::Numerics::UFloat(static_cast<float>(*args.Thickness))) : std::nullopt;
    // In each block the old value goes to undo before the record is overwritten. A field left
    // unset in args changes neither side. With a thickness of 2 and an edit to 5, undo receives 2
    // and the record 5.
    if (args.Color) {
        undo.Color = StrokeColor();
        _annotation.StrokeColor = *args.Color;
    }
    if (thickness) {
        undo.Thickness = static_cast<double>(_annotation.StrokeThickness);
        _annotation.StrokeThickness = *thickness;
    }
    if (args.Fill) {
        undo.Fill = FillColor();
        _annotation.FillColor = *args.Fill;
    }
    if (args.DashedPattern) {
        undo.DashedPattern = _annotation.LineStyle;
        _annotation.LineStyle = QList<double>(args.DashedPattern->begin(), args.DashedPattern->end());
    }
    // Compared with the style undo already carries, so the caller must fill that in beforehand;
    // equal styles leave the record alone.
    if (args.BorderStyle != undo.BorderStyle)
        SetBorderStyle(args.BorderStyle);
}

} // namespace Kestrova::Cloud::Model::Annotations
