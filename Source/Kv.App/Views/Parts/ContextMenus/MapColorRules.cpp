/*
 * Converts between an alpha byte and a proportion in single precision, and compares each new
 * colour with the current one so that callers can tell a real change from none.
 */
#include "Kv.App/Views/Parts/ContextMenus/MapColorRules.h"

#include "Kv.Shared.Types/Numerics/ProportionF.h"

namespace Kestrova {

double MapColorRules::OpacityOf(ColorComponents color)
{
    return static_cast<double>(static_cast<float>(color.Alpha()) / 255.0f);
}

std::optional<MapColorRules::ColorComponents> MapColorRules::WithColor(ColorComponents current, std::uint8_t red,
                                                                      std::uint8_t green, std::uint8_t blue)
{
    const ColorComponents color(red, green, blue, current.Alpha());
    if (color == current)
        return std::nullopt;
    return color;
}

std::optional<MapColorRules::ColorComponents> MapColorRules::WithOpacity(ColorComponents current, double opacity)
{
    // Refuses NaN as well as values outside 0 to 1.
    const Shared::Types::Numerics::ProportionF checked(static_cast<float>(opacity));
    // An opacity of 0.25 gives 63.75 + 0.5 = 64.25, cut to alpha 64. Comparing after this rounding
    // means that a request landing on the current byte counts as no change.
    const auto alpha = static_cast<std::uint8_t>(static_cast<float>(checked) * 255.0f + 0.5f);
    const ColorComponents color = current.WithAlpha(alpha);
    if (color == current)
        return std::nullopt;
    return color;
}

} // namespace Kestrova
