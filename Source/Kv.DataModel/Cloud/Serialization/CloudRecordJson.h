#pragma once

#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The cloud records' JSON: each record lists its members once, in order,
// through a static Members (visitor, self); one writer and one reader walk
// that list. Two styles are written: the service's (camel case, enumerations
// by name, null members left out) and the cache's (camel case, enumerations
// as numbers, nulls written, "$type" where a value's class differs from the
// declared one, indented). Readers take both: member names and enumeration
// names without regard to case, enumerations also as numbers.
namespace Kestrova::Cloud::Serialization {

enum class JsonStyle { Wire, Cache };

// The style that to_json of the cloud records writes on this thread.
class JsonStyleScope
{
public:
    explicit JsonStyleScope(JsonStyle style);
    ~JsonStyleScope();
    JsonStyleScope(const JsonStyleScope&) = delete;
    JsonStyleScope& operator=(const JsonStyleScope&) = delete;

    static JsonStyle Current();

private:
    JsonStyle _previous;
};

// Enumerations written as their names joined by ", " when several bits are set.
template <typename E>
inline constexpr bool IsFlagsEnum = false;

// Values whose wire name differs from their name in the code.
template <typename E>
struct EnumWireNames
{
    static const char* Name(E) { return nullptr; }
};

// A record lists its members through a static Members (visitor, self).
template <typename T>
concept CloudRecord = requires(T& value, int& visitor) { T::Members(visitor, value); };

// A base record whose values may be of a derived class: it writes and
// reads the members of its actual class and names that class.
template <typename T>
concept PolymorphicCloudRecord = requires(const T& value, const nlohmann::json& json) {
    { value.CloudTypeName() } -> std::convertible_to<const char*>;
    { T::CreateFromJson(json) } -> std::convertible_to<std::shared_ptr<T>>;
};

namespace Detail {
QString CamelCase(const QString& name);
nlohmann::ordered_json Single(float value);
template <typename>
inline constexpr bool IsQList = false;
template <typename T>
inline constexpr bool IsQList<QList<T>> = true;
template <typename>
inline constexpr bool IsVector = false;
template <typename T>
inline constexpr bool IsVector<std::vector<T>> = true;
} // namespace Detail

class RecordWriter
{
public:
    explicit RecordWriter(JsonStyle style) : _style(style), _object(nlohmann::ordered_json::object()) {}

    JsonStyle Style() const { return _style; }
    nlohmann::ordered_json Take() { return std::move(_object); }
    void SetTypeName(const char* name) { _object["$type"] = name; }

    template <typename T>
    void operator()(const char* name, const T& value)
    {
        Put(name, Value(value));
    }
    // A member that is written and not read back.
    template <typename T>
    void Computed(const char* name, const T& value)
    {
        Put(name, Value(value));
    }
    void Color(const char* name, const std::optional<Shared::Types::Color::ColorComponents>& value)
    {
        Put(name, CloudJson::WriteColor(value));
    }
    void Points(const char* name, const std::optional<QList<Shared::Types::Geometry::Point2D>>& value)
    {
        Put(name, value ? nlohmann::ordered_json(CloudJson::WritePoints(*value)) : nlohmann::ordered_json());
    }
    void Points(const char* name, const QList<Shared::Types::Geometry::Point2D>& value)
    {
        Put(name, CloudJson::WritePoints(value));
    }
    void PointText(const char* name, const Shared::Types::Geometry::Point2D& value)
    {
        Put(name, CloudJson::WritePointText(value));
    }
    void Rectangle(const char* name, const Shared::Types::Geometry::Rectangle2D& value)
    {
        Put(name, CloudJson::WriteRectangle(value));
    }
    void Path(const char* name, const CloudJson::Geometry& value)
    {
        Put(name, value ? nlohmann::ordered_json(CloudJson::WriteGeometry(value)) : nlohmann::ordered_json());
    }

    template <typename T>
    nlohmann::ordered_json Value(const T& value) const
    {
        using nlohmann::ordered_json;
        if constexpr (std::is_same_v<T, QString>) {
            return value.isNull() ? ordered_json() : ordered_json(value.toStdString());
        } else if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_same_v<T, float>) {
            return Detail::Single(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            if (_style == JsonStyle::Cache)
                return static_cast<std::int64_t>(value);
            if (const char* wire = EnumWireNames<T>::Name(value))
                return wire;
            const QString keys = CloudJson::EnumKeys(QMetaEnum::fromType<T>(), static_cast<int>(value), IsFlagsEnum<T>);
            if (keys.isEmpty())
                return static_cast<std::int64_t>(value);
            return keys.toStdString();
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return CloudJson::WriteDate(value);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            return ordered_json(value);
        } else if constexpr (Detail::IsQList<T> || Detail::IsVector<T>) {
            ordered_json array = ordered_json::array();
            for (const auto& item : value)
                array.push_back(Value(item));
            return array;
        } else if constexpr (std::is_same_v<T, QSet<QString>>) {
            QList<QString> sorted(value.cbegin(), value.cend());
            std::sort(sorted.begin(), sorted.end());
            return Value(sorted);
        } else if constexpr (requires { typename T::mapped_type; }) {
            ordered_json object = ordered_json::object();
            for (auto it = value.cbegin(); it != value.cend(); ++it)
                object[Detail::CamelCase(it.key()).toStdString()] = Value(it.value());
            return object;
        } else if constexpr (requires { typename T::value_type; value.has_value(); }) {
            return value ? Value(*value) : ordered_json();
        } else if constexpr (requires { typename T::element_type; value.get(); }) {
            if (!value)
                return ordered_json();
            using Element = typename T::element_type;
            if constexpr (PolymorphicCloudRecord<Element>) {
                RecordWriter inner(_style);
                if (_style == JsonStyle::Cache && typeid(*value) != typeid(Element))
                    inner.SetTypeName(value->CloudTypeName());
                value->WriteMembers(inner);
                return inner.Take();
            } else {
                return Value(*value);
            }
        } else if constexpr (CloudRecord<T>) {
            RecordWriter inner(_style);
            T::Members(inner, value);
            return inner.Take();
        } else {
            static_assert(sizeof(T) == 0, "no cloud JSON form for this member type");
        }
    }

private:
    void Put(const char* name, nlohmann::ordered_json value)
    {
        if (value.is_null() && _style == JsonStyle::Wire)
            return;
        _object[name] = std::move(value);
    }

    JsonStyle _style;
    nlohmann::ordered_json _object;
};

class RecordReader
{
public:
    // Throws FormatException naming what when the token is no object.
    RecordReader(const nlohmann::json& object, const char* what);

    // The member of that name without regard to case, or null when it is
    // missing or null.
    const nlohmann::json* Find(const char* name) const;

    template <typename T>
    void operator()(const char* name, T& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = Value<T>(*token, name);
    }
    template <typename T>
    void Computed(const char*, const T&) const
    {
    }
    void Color(const char* name, std::optional<Shared::Types::Color::ColorComponents>& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadColor(*token, name);
    }
    void Points(const char* name, std::optional<QList<Shared::Types::Geometry::Point2D>>& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadPoints(*token, name);
    }
    void Points(const char* name, QList<Shared::Types::Geometry::Point2D>& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadPoints(*token, name);
    }
    void PointText(const char* name, Shared::Types::Geometry::Point2D& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadPointText(*token, name);
    }
    void Rectangle(const char* name, Shared::Types::Geometry::Rectangle2D& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadRectangle(*token, name);
    }
    void Path(const char* name, CloudJson::Geometry& out) const
    {
        if (const nlohmann::json* token = Find(name))
            out = CloudJson::ReadGeometry(*token, name);
    }

    template <typename T>
    static T Value(const nlohmann::json& token, const char* name)
    {
        if constexpr (std::is_same_v<T, QString>) {
            return CloudJson::ReadText(token, name);
        } else if constexpr (std::is_same_v<T, bool>) {
            return CloudJson::ReadBool(token, name);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return CloudJson::ReadInt32(token, name);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return CloudJson::ReadInt64(token, name);
        } else if constexpr (std::is_same_v<T, float>) {
            return static_cast<float>(CloudJson::ReadNumber(token, name));
        } else if constexpr (std::is_same_v<T, double>) {
            return CloudJson::ReadNumber(token, name);
        } else if constexpr (std::is_enum_v<T>) {
            return ReadEnum<T>(token, name);
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return CloudJson::ReadDate(token, name);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            return token;
        } else if constexpr (Detail::IsQList<T> || Detail::IsVector<T>) {
            if (!token.is_array())
                throw CloudJson::Fail(name);
            T list;
            for (const auto& item : token)
                list.push_back(Item<typename T::value_type>(item, name));
            return list;
        } else if constexpr (std::is_same_v<T, QSet<QString>>) {
            const auto list = Value<QList<QString>>(token, name);
            return QSet<QString>(list.cbegin(), list.cend());
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            if (!token.is_object())
                throw CloudJson::Fail(name);
            T map;
            for (auto it = token.cbegin(); it != token.cend(); ++it)
                map.insert(QString::fromStdString(it.key()), Item<typename T::mapped_type>(it.value(), name));
            return map;
        } else if constexpr (requires { typename T::value_type; std::declval<T&>().has_value(); }) {
            return Value<typename T::value_type>(token, name);
        } else if constexpr (requires { typename T::element_type; }) {
            using Element = typename T::element_type;
            if constexpr (PolymorphicCloudRecord<Element>) {
                auto value = Element::CreateFromJson(token);
                RecordReader reader(token, name);
                value->ReadMembers(reader);
                return value;
            } else {
                return std::make_shared<Element>(Value<Element>(token, name));
            }
        } else if constexpr (CloudRecord<T>) {
            RecordReader reader(token, name);
            T value;
            T::Members(reader, value);
            return value;
        } else {
            static_assert(sizeof(T) == 0, "no cloud JSON form for this member type");
        }
    }

    template <typename E>
    static E ReadEnum(const nlohmann::json& token, const char* name)
    {
        if (token.is_string()) {
            for (const E candidate : WireNamed<E>()) {
                if (QString::fromUtf8(EnumWireNames<E>::Name(candidate))
                        .compare(QString::fromStdString(token.get<std::string>()), Qt::CaseInsensitive)
                    == 0)
                    return candidate;
            }
        }
        return static_cast<E>(CloudJson::ReadEnumValue(QMetaEnum::fromType<E>(), token, IsFlagsEnum<E>, name));
    }

private:
    // A null item of a list or map is the item's empty value.
    template <typename T>
    static T Item(const nlohmann::json& token, const char* name)
    {
        if (token.is_null()) {
            if constexpr (std::is_default_constructible_v<T>)
                return T{};
        }
        return Value<T>(token, name);
    }

    template <typename E>
    static std::vector<E> WireNamed()
    {
        std::vector<E> named;
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        for (int i = 0; i < meta.keyCount(); ++i) {
            const auto value = static_cast<E>(meta.value(i));
            if (EnumWireNames<E>::Name(value))
                named.push_back(value);
        }
        return named;
    }

    const nlohmann::json& _object;
    QHash<QString, const nlohmann::json*> _members;
};

// The record as JSON in the given style.
template <typename T>
nlohmann::ordered_json ToJson(const T& value, JsonStyle style)
{
    return RecordWriter(style).Value(value);
}

// The text of a cloud record: the service's compact, the cache's indented.
template <typename T>
QByteArray Serialize(const T& value, JsonStyle style)
{
    const nlohmann::ordered_json json = ToJson(value, style);
    return QByteArray::fromStdString(style == JsonStyle::Cache ? json.dump(2) : json.dump());
}

nlohmann::json Parse(const QByteArray& text);

// Reads untrusted text in either style; throws FormatException.
template <typename T>
T Deserialize(const QByteArray& text)
{
    return RecordReader::Value<T>(Parse(text), "json");
}

} // namespace Kestrova::Cloud::Serialization

namespace Kestrova::Cloud {

// The serializer settings of the cloud's traffic and of the cloud cache.
struct JsonSettings
{
    static constexpr Serialization::JsonStyle CloudSerializerSettings = Serialization::JsonStyle::Wire;
    static constexpr Serialization::JsonStyle CacheSerializerSettings = Serialization::JsonStyle::Cache;
};

} // namespace Kestrova::Cloud

// to_json/from_json of a record, in the current thread's style.
#define KV_CLOUD_RECORD_JSON(Type)                                                                                  \
    void to_json(nlohmann::json& json, const Type& value);                                                         \
    void to_json(nlohmann::ordered_json& json, const Type& value);                                                 \
    void from_json(const nlohmann::json& json, Type& value);                                                       \
    void from_json(const nlohmann::ordered_json& json, Type& value);

#define KV_CLOUD_RECORD_JSON_DEFINE(Type)                                                                           \
    void to_json(nlohmann::json& json, const Type& value)                                                          \
    {                                                                                                               \
        json = ::Kestrova::Cloud::Serialization::ToJson(value,                                                      \
                                                        ::Kestrova::Cloud::Serialization::JsonStyleScope::Current()); \
    }                                                                                                               \
    void to_json(nlohmann::ordered_json& json, const Type& value)                                                  \
    {                                                                                                               \
        json = ::Kestrova::Cloud::Serialization::ToJson(value,                                                      \
                                                        ::Kestrova::Cloud::Serialization::JsonStyleScope::Current()); \
    }                                                                                                               \
    void from_json(const nlohmann::json& json, Type& value)                                                        \
    {                                                                                                               \
        value = ::Kestrova::Cloud::Serialization::RecordReader::Value<Type>(json, #Type);                          \
    }                                                                                                               \
    void from_json(const nlohmann::ordered_json& json, Type& value)                                                \
    {                                                                                                               \
        value = ::Kestrova::Cloud::Serialization::RecordReader::Value<Type>(nlohmann::json(json), #Type);          \
    }
