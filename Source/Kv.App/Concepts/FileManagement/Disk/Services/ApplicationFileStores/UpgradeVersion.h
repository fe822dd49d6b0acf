#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Kestrova::Services {

// The version of a data file's text: none when it is blank, not JSON, or a
// token without values; an array is version 1, an object says its "Version"
// (1 when missing or not a whole number).
class UpgradeVersion
{
public:
    struct Detected
    {
        int Version = 0;
        nlohmann::ordered_json Token;
    };

    static std::optional<Detected> Detect(const QString& json);
    // Indented by two spaces.
    static QString Write(const nlohmann::ordered_json& token);
};

} // namespace Kestrova::Services
