/*
 * Converts a colour option to and from JSON. Writing emits fixed member names, while reading finds
 * names in any case, treats missing or null members as defaults and reports wrong types or
 * unreadable colours as FormatException.
 */
#include "Kv.Shared.Document/ColorOption.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <optional>

namespace Kestrova::Data {

using Shared::Diagnostics::FormatException;
using Shared::Types::Color::ColorComponents;

namespace {

// The member of that name, whatever its case.
const nlohmann::ordered_json* FindColorOptionMember(const nlohmann::ordered_json& json, const char* name)
{
    // Members are visited in their stored order, so if two names differ only in case the first
    // wins. The result points into json and is valid only while that object lives unchanged.
    const QString wanted = QString::fromLatin1(name);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (QString::fromStdString(it.key()).compare(wanted, Qt::CaseInsensitive) == 0)
            return &it.value();
    }
    return nullptr;
}

} // namespace

void to_json(nlohmann::ordered_json& json, const ColorOption& option)
{
    json = nlohmann::ordered_json::object();
    // Hexadecimal, padded with zeros to eight digits and in capitals: 0xff00ab becomes 00FF00AB.
    json["Color"] = QStringLiteral("%1").arg(option.Color().Value(), 8, 16, QLatin1Char('0')).toUpper().toStdString();
    // A null name is written as JSON null, an empty one as an empty string.
    if (option.Name().isNull())
        json["Name"] = nullptr;
    else
        json["Name"] = option.Name().toStdString();
    json["IsColor"] = option.IsColor();
    json["IsCustomColor"] = option.IsCustomColor();
    json["IsCamera"] = option.IsCamera();
    json["IsPattern"] = option.IsPattern();
}

ColorOption ColorOptionFromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        throw FormatException(QStringLiteral("A colour option must be an object."));
    QString name;
    if (const auto* member = FindColorOptionMember(json, "Name"); member && !member->is_null()) {
        if (!member->is_string())
            throw FormatException(QStringLiteral("The member Name of a colour option must be text."));
        name = QString::fromStdString(member->get<std::string>());
    }
    ColorComponents color;
    if (const auto* member = FindColorOptionMember(json, "Color"); member && !member->is_null()) {
        if (!member->is_string())
            throw FormatException(QStringLiteral("The member Color of a colour option must be text."));
        const QString text = QString::fromStdString(member->get<std::string>());
        // Blank text counts as no colour given and keeps the default-constructed value.
        if (!text.trimmed().isEmpty()) {
            try {
                color = ColorComponents::FromHex(text);
            } catch (const Shared::Diagnostics::Exception&) {
                // The original exception travels along as the cause, so callers need to catch just
                // FormatException.
                throw FormatException(QStringLiteral("The member Color of a colour option is no colour."),
                                      std::current_exception());
            }
        }
    }
    // The kind is always Color; the Is... flags in the JSON are not consulted.
    return ColorOption(std::move(name), color, ColorOption::Type::Color);
}

} // namespace Kestrova::Data
