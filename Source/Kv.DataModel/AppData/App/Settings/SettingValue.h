#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <variant>

namespace Kestrova::AppData::Settings {

// An entry written for an absent optional value.
struct EmptySetting
{
    bool operator==(const EmptySetting&) const = default;
};

// One stored setting: its type travels with the value, so a reload gives
// back exactly the type that was written.
using SettingValue = std::variant<EmptySetting, bool, int32_t, uint32_t, uint8_t, double, QString, QUuid, QDateTime,
                                  std::optional<bool>, std::optional<int32_t>, std::optional<QDateTime>>;

enum class SettingStore
{
    Local = 0,
    Roaming = 1,
};

// Strict equality: the same type and the same value (a date-time also
// keeps its offset).
bool AreEqual(const SettingValue& a, const SettingValue& b);

// {"type": tag, "value": ...}; none for an unknown tag or a value that does
// not fit its tag.
nlohmann::json ToJson(const SettingValue& value);
std::optional<SettingValue> FromJson(const nlohmann::json& entry);

// The text a log may show for a value.
QString ToLogText(const SettingValue& value);

} // namespace Kestrova::AppData::Settings
