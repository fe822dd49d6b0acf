#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <nlohmann/json.hpp>

namespace Kestrova {

// Colours in JSON: written as the packed 0xAARRGGBB number; read from that
// number, a hexadecimal text or an object of "alpha", "red", "green" and
// "blue" (names in any case, missing ones 0). Any other token is 0.
class ColorComponentsJsonConverter
{
public:
    using Color = Shared::Types::Color::ColorComponents;

    static nlohmann::json WriteJson(Color value);
    // Throws FormatException naming the value or member that does not fit
    // its 32 or 8 bits, and for a text that is no colour.
    static Color ReadJson(const nlohmann::json& token);
    static Color ReadFromNumber(const nlohmann::json& token);
    static Color ReadFromString(const nlohmann::json& token);
    static Color ReadFromObject(const nlohmann::json& token);
};

} // namespace Kestrova
