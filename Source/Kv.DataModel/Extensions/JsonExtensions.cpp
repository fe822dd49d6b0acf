#include "Kv.DataModel/Extensions/JsonExtensions.h"

namespace Kestrova {

std::optional<nlohmann::json> JsonExtensions::ParseAsJObject(const QString& json)
{
    auto token = ParseAsJToken(json);
    if (!token || !token->is_object())
        return std::nullopt;
    return token;
}

std::optional<nlohmann::json> JsonExtensions::ParseAsJToken(const QString& json)
{
    if (json.isNull())
        return std::nullopt;
    // No exceptions from the parser: a discarded value marks malformed text.
    auto token = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (token.is_discarded())
        return std::nullopt;
    return token;
}

} // namespace Kestrova
