/*
 * Converts colours to and from JSON. ReadJson picks a reader by the kind of token; the number and
 * object readers both rely on Unsigned for rounding and range checks, while text is left to
 * Color::FromHex.
 */
#include "Kv.DataModel/Serialization/ColorComponentsJsonConverter.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <cmath>
#include <limits>

namespace Kestrova {
namespace {

using Shared::Diagnostics::FormatException;

// The number as an unsigned integer of at most max, rounded to the nearest.
uint32_t Unsigned(const nlohmann::json& token, uint32_t max, const QString& what)
{
    // A double holds every 32-bit integer exactly, so accepted integers lose nothing on the way.
    double value = 0;
    // Tested first because is_number_integer is also true for unsigned numbers, and a very large
    // one would not fit int64_t.
    if (token.is_number_unsigned())
        value = static_cast<double>(token.get<uint64_t>());
    else if (token.is_number_integer())
        value = static_cast<double>(token.get<int64_t>());
    else if (token.is_number_float())
        value = std::nearbyint(token.get<double>());
    else
        throw FormatException(QStringLiteral("%1 is not a number.").arg(what));
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0 && value <= max))
        throw FormatException(QStringLiteral("%1 is out of range for a colour.").arg(what));
    return static_cast<uint32_t>(value);
}

} // namespace

nlohmann::json ColorComponentsJsonConverter::WriteJson(Color value)
{
    return value.Value();
}

ColorComponentsJsonConverter::Color ColorComponentsJsonConverter::ReadJson(const nlohmann::json& token)
{
    if (token.is_number())
        return ReadFromNumber(token);
    if (token.is_string())
        return ReadFromString(token);
    if (token.is_object())
        return ReadFromObject(token);
    // Null, booleans and arrays end here without an error.
    return Color();
}

ColorComponentsJsonConverter::Color ColorComponentsJsonConverter::ReadFromNumber(const nlohmann::json& token)
{
    return Color(Unsigned(token, std::numeric_limits<uint32_t>::max(), QStringLiteral("The colour value")));
}

ColorComponentsJsonConverter::Color ColorComponentsJsonConverter::ReadFromString(const nlohmann::json& token)
{
    return Color::FromHex(QString::fromStdString(token.get<std::string>()));
}

ColorComponentsJsonConverter::Color ColorComponentsJsonConverter::ReadFromObject(const nlohmann::json& token)
{
    uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    for (const auto& [name, value] : token.items()) {
        // Members that differ only in case set the same component, and the one visited last wins.
        const QString key = QString::fromStdString(name).toLower();
        uint32_t* component = key == QLatin1String("red")     ? &red
                              : key == QLatin1String("green") ? &green
                              : key == QLatin1String("blue")  ? &blue
                              : key == QLatin1String("alpha") ? &alpha
                                                              : nullptr;
        // Members with other names are skipped without checking their values.
        if (component)
            *component = Unsigned(value, 255, QStringLiteral("The colour member \"%1\"").arg(QString::fromStdString(name)));
    }
    // Alpha 255, red 18, green 52 and blue 86 give 0xFF123456. Each part is at most 255, so none
    // spills into its neighbour.
    return Color((alpha << 24) | (red << 16) | (green << 8) | blue);
}

} // namespace Kestrova
