/*
 * Presents an ink path as a single colour. Reads go through GetColor, and each change is returned
 * as edit arguments carrying the new colour, for the caller to apply.
 */
#include "Kv.App/Views/Parts/ContextMenus/PathMaps.h"

#include "Kv.App/Views/Parts/ContextMenus/MapColorRules.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova {

using Shared::Document::EditArgs::AnnotationEditArgsExtensions;

PathMap::PathMap(std::shared_ptr<Shared::Document::Markup::IDocumentPath> source) : DataMapBase(std::move(source)) {}

Shared::Types::Color::ColorComponents PathMap::GetColor() const
{
    const auto fill = Source->FillColor();
    // Only alpha decides: a fill of alpha 1 still wins, while one of alpha 0 gives way to the
    // stroke whatever its other components are.
    return fill.Alpha() != 0 ? fill : Source->StrokeColor();
}

double PathMap::GetStrokeOpacity() const
{
    return MapColorRules::OpacityOf(GetColor());
}

ColorBytes PathMap::GetStrokeColor() const
{
    return MapColorRules::BytesOf(GetColor());
}

AnnotationEditArgsPtr PathMap::CreateStrokeOpacityChangeArgs(double opacity) const
{
    // Starts from the shown colour, so ink with a transparent fill keeps its stroke's hue.
    const auto color = MapColorRules::WithOpacity(GetColor(), opacity);
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    args->Color = color;
    return args;
}

AnnotationEditArgsPtr PathMap::CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    args->Color = MapColorRules::WithColor(GetColor(), red, green, blue);
    return args;
}

} // namespace Kestrova
