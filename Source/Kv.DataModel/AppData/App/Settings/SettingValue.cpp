#include "Kv.DataModel/AppData/App/Settings/SettingValue.h"

#include <cmath>
#include <limits>

namespace Kestrova::AppData::Settings {
namespace {

using json = nlohmann::json;

QString DateText(const QDateTime& value)
{
    return value.toOffsetFromUtc(value.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> ParseDate(const json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const auto parsed = QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

template <typename T>
std::optional<T> ParseInteger(const json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(v);
}

json Entry(const char* tag, json value)
{
    return json{{"type", tag}, {"value", std::move(value)}};
}

json NullableEntry(const char* tag, bool present, json value)
{
    return present ? Entry(tag, std::move(value)) : Entry(tag, nullptr);
}

} // namespace

bool AreEqual(const SettingValue& a, const SettingValue& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* da = std::get_if<QDateTime>(&a))
        return *da == std::get<QDateTime>(b) && da->offsetFromUtc() == std::get<QDateTime>(b).offsetFromUtc();
    if (const auto* na = std::get_if<std::optional<QDateTime>>(&a)) {
        const auto& nb = std::get<std::optional<QDateTime>>(b);
        if (na->has_value() != nb.has_value())
            return false;
        return !na->has_value() || (**na == *nb && (*na)->offsetFromUtc() == nb->offsetFromUtc());
    }
    if (const auto* fa = std::get_if<double>(&a)) {
        const double fb = std::get<double>(b);
        return *fa == fb || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

json ToJson(const SettingValue& value)
{
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, EmptySetting>)
                return json{{"type", "empty"}};
            else if constexpr (std::is_same_v<T, bool>)
                return Entry("bool", v);
            else if constexpr (std::is_same_v<T, int32_t>)
                return Entry("int32", v);
            else if constexpr (std::is_same_v<T, uint32_t>)
                return Entry("uint32", v);
            else if constexpr (std::is_same_v<T, uint8_t>)
                return Entry("byte", v);
            else if constexpr (std::is_same_v<T, double>)
                // JSON has no NaN or infinity: those go as text.
                return std::isfinite(v) ? Entry("double", v) : Entry("double", QString::number(v).toStdString());
            else if constexpr (std::is_same_v<T, QString>)
                return Entry("string", v.toStdString());
            else if constexpr (std::is_same_v<T, QUuid>)
                return Entry("guid", v.toString(QUuid::WithoutBraces).toStdString());
            else if constexpr (std::is_same_v<T, QDateTime>)
                return Entry("datetimeoffset", DateText(v).toStdString());
            else if constexpr (std::is_same_v<T, std::optional<bool>>)
                return NullableEntry("bool?", v.has_value(), v.value_or(false));
            else if constexpr (std::is_same_v<T, std::optional<int32_t>>)
                return NullableEntry("int32?", v.has_value(), v.value_or(0));
            else
                return NullableEntry("datetimeoffset?", v.has_value(),
                                     v ? DateText(*v).toStdString() : std::string());
        },
        value);
}

std::optional<SettingValue> FromJson(const json& entry)
{
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return std::nullopt;
    const std::string tag = entry["type"].get<std::string>();
    if (tag == "empty")
        return SettingValue(EmptySetting{});
    if (!entry.contains("value"))
        return std::nullopt;
    const json& v = entry["value"];
    if (tag == "bool" && v.is_boolean())
        return SettingValue(v.get<bool>());
    if (tag == "int32")
        if (const auto i = ParseInteger<int32_t>(v))
            return SettingValue(*i);
    if (tag == "uint32")
        if (const auto i = ParseInteger<uint32_t>(v))
            return SettingValue(*i);
    if (tag == "byte")
        if (const auto i = ParseInteger<uint8_t>(v))
            return SettingValue(*i);
    if (tag == "double") {
        if (v.is_number())
            return SettingValue(v.get<double>());
        if (v.is_string()) {
            bool ok = false;
            const double d = QString::fromStdString(v.get<std::string>()).toDouble(&ok);
            if (ok)
                return SettingValue(d);
        }
        return std::nullopt;
    }
    if (tag == "string" && v.is_string())
        return SettingValue(QString::fromStdString(v.get<std::string>()));
    if (tag == "guid" && v.is_string()) {
        const QUuid id(QString::fromStdString(v.get<std::string>()));
        if (!id.isNull() || QString::fromStdString(v.get<std::string>()) == QUuid().toString(QUuid::WithoutBraces))
            return SettingValue(id);
        return std::nullopt;
    }
    if (tag == "datetimeoffset")
        if (const auto d = ParseDate(v))
            return SettingValue(*d);
    if (tag == "bool?") {
        if (v.is_null())
            return SettingValue(std::optional<bool>());
        if (v.is_boolean())
            return SettingValue(std::optional<bool>(v.get<bool>()));
    }
    if (tag == "int32?") {
        if (v.is_null())
            return SettingValue(std::optional<int32_t>());
        if (const auto i = ParseInteger<int32_t>(v))
            return SettingValue(std::optional<int32_t>(*i));
    }
    if (tag == "datetimeoffset?") {
        if (v.is_null())
            return SettingValue(std::optional<QDateTime>());
        if (const auto d = ParseDate(v))
            return SettingValue(std::optional<QDateTime>(*d));
    }
    return std::nullopt;
}

QString ToLogText(const SettingValue& value)
{
    return QString::fromStdString(ToJson(value).dump());
}

} // namespace Kestrova::AppData::Settings
