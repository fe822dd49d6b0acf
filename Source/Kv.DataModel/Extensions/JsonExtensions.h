#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace Kestrova {

// Reading JSON that may be damaged or of an older shape: bad input gives an
// empty or default answer instead of an error, and nothing is logged.
class JsonExtensions
{
public:
    // The text as one JSON object; none when it is malformed, missing or
    // holds another kind of value.
    static std::optional<nlohmann::json> ParseAsJObject(const QString& json);
    // The text as one JSON value of any kind; none when it is malformed or missing.
    static std::optional<nlohmann::json> ParseAsJToken(const QString& json);

    // The token converted to T by the library's own conversion; defaultValue
    // when the token is missing or does not convert.
    template <typename T>
    static T ToObjectOrDefault(const std::optional<nlohmann::json>& token, T defaultValue)
    {
        if (!token)
            return defaultValue;
        try {
            return token->get<T>();
        } catch (const nlohmann::json::exception&) {
            return defaultValue;
        }
    }
};

} // namespace Kestrova
