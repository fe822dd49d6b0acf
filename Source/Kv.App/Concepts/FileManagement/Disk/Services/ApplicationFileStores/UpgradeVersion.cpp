/*
 * Parses a data file's text once and hands back both its version and the parsed tree, so upgrade
 * code need not parse again. Detect handles text and arrays itself and leaves objects to
 * VersionOf; Write is the way back to text.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/UpgradeVersion.h"

#include <cmath>
#include <limits>

namespace Kestrova::Services {

namespace {

// An unusable value such as true or "x" falls back to 1, so a result of 1 does not prove that the
// object says so.
int VersionOf(const nlohmann::ordered_json& object)
{
    const auto version = object.find("Version");
    if (version == object.end())
        return 1;
    if (version->is_number_integer() || version->is_number_unsigned()) {
        const auto value = version->get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
        return 1;
    }
    if (version->is_number_float()) {
        const double value = version->get<double>();
        // 2.0 gives 2 while 2.5 gives 1; the bound keeps the cast to int defined.
        if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 2147483647.0)
            return static_cast<int>(value);
        return 1;
    }
    if (version->is_string()) {
        bool ok = false;
        // " 2 " gives 2; "2.0" does not parse as an int and gives 1.
        const int value = QString::fromStdString(version->get<std::string>()).trimmed().toInt(&ok);
        return ok ? value : 1;
    }
    return 1;
}

} // namespace

std::optional<UpgradeVersion::Detected> UpgradeVersion::Detect(const QString& json)
{
    if (json.trimmed().isEmpty())
        return std::nullopt;
    const QByteArray bytes = json.toUtf8();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto token = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (token.is_discarded() || !token.is_structured() || token.empty())
        return std::nullopt;
    const int version = token.is_array() ? 1 : VersionOf(token);
    return Detected{version, std::move(token)};
}

QString UpgradeVersion::Write(const nlohmann::ordered_json& token) { return QString::fromStdString(token.dump(2)); }

} // namespace Kestrova::Services
