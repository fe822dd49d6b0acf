/*
 * Reads a link's border appearance and builds edit arguments for changes to it. The arguments come
 * from CreateEditArgs, and the link's current values decide whether a colour or thickness is
 * written into them. It works out colour and alpha itself, in double precision, and leaves a field
 * untouched when nothing differs.
 */
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"

#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <cmath>

namespace Kestrova {

using Shared::Document::EditArgs::AnnotationEditArgsExtensions;
using Shared::Types::Color::ColorComponents;

LinkMap::LinkMap(std::shared_ptr<Shared::Document::Annotations::IDocumentLink> source)
    : DataMapBase(std::move(source))
{
}

ColorBytes LinkMap::GetStrokeColor() const
{
    const ColorComponents color = Source->StrokeColor();
    return {color.Red(), color.Green(), color.Blue()};
}

double LinkMap::GetStrokeOpacity() const
{
    return Source->StrokeColor().Alpha() / 255.0;
}

LinkMap::BorderStyle LinkMap::GetBorderStyle() const
{
    return Source->BorderStyle();
}

double LinkMap::GetThicknessSize() const
{
    return Source->StrokeThickness();
}

LinkMap::EditArgs LinkMap::CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    const ColorComponents current = Source->StrokeColor();
    const ColorComponents color(red, green, blue, current.Alpha());
    if (color != current)
        args->Color = color;
    return args;
}

LinkMap::EditArgs LinkMap::CreateStrokeOpacityChangeArgs(double opacity) const
{
    const Shared::Types::Numerics::Proportion checked(opacity); // refuses values outside 0 to 1
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    const ColorComponents current = Source->StrokeColor();
    // Adding 0.5 before the cast rounds to the nearest byte, because the cast alone cuts off the
    // fraction. For 0.5 this gives 127.5 + 0.5 = 128, and for 1 it gives 255.5, cut to 255, so the
    // result fits a byte.
    const auto alpha = static_cast<std::uint8_t>(checked.Value() * 255 + 0.5);
    const ColorComponents color = current.WithAlpha(alpha);
    if (color != current)
        args->Color = color;
    return args;
}

LinkMap::EditArgs LinkMap::CreateBorderStyleChangeArgs(BorderStyle style) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    args->DashedPattern = Shared::Document::Enumerations::AnnotationBorderStyleExtensions::ToDashPattern(style);
    // For other styles the thickness stays as CreateEditArgs left it.
    if (style == BorderStyle::None)
        args->Thickness = 0.0;
    args->BorderStyle = style;
    return args;
}

LinkMap::EditArgs LinkMap::CreateThicknessChangeArgs(double thickness) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    // A double 0.1 is not equal to 0.1f, so without the cast a link already holding 0.1f would
    // seem changed. The arguments still receive the full double.
    if (std::isfinite(thickness) && static_cast<float>(thickness) != Source->StrokeThickness())
        args->Thickness = thickness;
    return args;
}

} // namespace Kestrova
