#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Kestrova::Views::Diagnostics::Controls {

// What the object inspector may show of one type: its properties in
// declaration order, as text, and its setters of one enumeration value.
// Nothing else of the type is reachable from the inspector.
struct ObjectDescriptor
{
    struct Property
    {
        QString Name;
        std::function<QString(const void*)> Read;
    };
    struct Setter
    {
        QString Name;
        QStringList Choices;
        // The choice's place in Choices.
        std::function<void(void*, int)> Invoke;
    };

    std::vector<Property> Properties;
    std::vector<Setter> Setters;
    // The object's change notifications, or null.
    std::function<Shared::Foundation::INotifyPropertyChanged*(void*)> Notifier;

    // Values of properties named like a token, password or secret show as this.
    static QString Mask() { return QStringLiteral("\u2022\u2022\u2022\u2022"); }
    static bool IsSecretName(const QString& name);
    // A property's text as the row shows it: masked, empty when the getter fails.
    static QString ReadText(const Property& property, const void* object);
    // A type's readable name ("Kestrova::Services::DocumentHost").
    static QString TypeName(const std::type_info& type);
};

// A value's text form.
template <typename V>
QString DescribedText(const V& value)
{
    if constexpr (std::is_same_v<V, QString>)
        return value;
    else if constexpr (std::is_same_v<V, bool>)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    else if constexpr (std::is_same_v<V, QUuid>)
        return value.toString(QUuid::WithoutBraces);
    else if constexpr (std::is_enum_v<V>) {
        if constexpr (QtPrivate::IsQEnumHelper<V>::Value) {
            if (const char* key = QMetaEnum::fromType<V>().valueToKey(static_cast<int>(value)))
                return QString::fromLatin1(key);
        }
        return QString::number(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_arithmetic_v<V>)
        return QString::number(value);
    else if constexpr (requires { value.get(); bool(value); }) {
        // An object shows its type, as its default text form does.
        return value ? ObjectDescriptor::TypeName(typeid(*value)) : QString();
    } else if constexpr (requires { value.has_value(); *value; }) {
        return value ? DescribedText(*value) : QString();
    } else
        return QVariant::fromValue(value).toString();
}

namespace Detail {
// The one parameter of a method, or void.
template <typename... A>
struct DescriptorParameter
{
    using Type = void;
};
template <typename A>
struct DescriptorParameter<A>
{
    using Type = std::remove_cvref_t<A>;
};
} // namespace Detail

// Builds a type's descriptor from its members:
//
//   ObjectDescriptorBuilder<DocumentHost>()
//       .Property("DisplayName", &DocumentHost::DisplayName)
//       .Method("SetUploadStatus", &DocumentHost::SetUploadStatus, {"Uploading", "UploadsComplete", "UploadError"})
//       .Build();
//
// Only methods named "Set..." that take exactly one enumeration become
// setter rows; any other method given is left out. The names come from the
// enumeration's meta data, or the list given, in value order from 0.
template <typename T>
class ObjectDescriptorBuilder
{
public:
    ObjectDescriptorBuilder()
    {
        if constexpr (std::is_base_of_v<Shared::Foundation::INotifyPropertyChanged, T>) {
            _descriptor.Notifier = [](void* object) -> Shared::Foundation::INotifyPropertyChanged* {
                return static_cast<T*>(object);
            };
        }
    }

    template <typename Getter>
    ObjectDescriptorBuilder&& Property(QString name, Getter getter) &&
    {
        _descriptor.Properties.push_back({std::move(name), [getter](const void* object) {
                                              return DescribedText(
                                                  std::invoke(getter, *static_cast<const T*>(object)));
                                          }});
        return std::move(*this);
    }

    template <typename R, typename C, typename... A>
    ObjectDescriptorBuilder&& Method(QString name, R (C::*method)(A...), QStringList names = {}) &&
    {
        using Arg = typename Detail::DescriptorParameter<A...>::Type;
        if constexpr (sizeof...(A) == 1) {
            if constexpr (std::is_enum_v<Arg>) {
                if (!name.startsWith(QLatin1String("Set")))
                    return std::move(*this);
                std::vector<Arg> values;
                if constexpr (QtPrivate::IsQEnumHelper<Arg>::Value) {
                    if (names.isEmpty()) {
                        const QMetaEnum meta = QMetaEnum::fromType<Arg>();
                        for (int i = 0; i < meta.keyCount(); ++i) {
                            names << QString::fromLatin1(meta.key(i));
                            values.push_back(static_cast<Arg>(meta.value(i)));
                        }
                    }
                }
                if (values.empty()) {
                    for (int i = 0; i < names.size(); ++i)
                        values.push_back(static_cast<Arg>(i));
                }
                _descriptor.Setters.push_back({std::move(name), std::move(names), [method, values](void* object, int index) {
                                                   if (index >= 0 && index < static_cast<int>(values.size()))
                                                       (static_cast<T*>(object)->*method)(values[index]);
                                               }});
            }
        }
        return std::move(*this);
    }

    std::shared_ptr<const ObjectDescriptor> Build() && { return std::make_shared<const ObjectDescriptor>(std::move(_descriptor)); }

private:
    ObjectDescriptor _descriptor;
};

// The descriptors by run-time type. UI thread.
class ObjectDescriptorRegistry
{
public:
    static void Register(std::type_index type, std::shared_ptr<const ObjectDescriptor> descriptor);
    static std::shared_ptr<const ObjectDescriptor> Find(std::type_index type);
};

// An object with its descriptor, found by its run-time type; empty when the
// type has none.
struct InspectedObject
{
    std::shared_ptr<void> Object;
    std::shared_ptr<const ObjectDescriptor> Descriptor;

    explicit operator bool() const { return Object && Descriptor; }

    template <typename T>
    static InspectedObject From(const std::shared_ptr<T>& object)
    {
        if (!object)
            return {};
        if constexpr (std::is_polymorphic_v<T>) {
            auto descriptor = ObjectDescriptorRegistry::Find(std::type_index(typeid(*object)));
            if (!descriptor)
                return {};
            // The most derived object: what the descriptor's members take.
            return {std::shared_ptr<void>(object, dynamic_cast<void*>(object.get())), std::move(descriptor)};
        } else {
            auto descriptor = ObjectDescriptorRegistry::Find(std::type_index(typeid(T)));
            if (!descriptor)
                return {};
            return {std::shared_ptr<void>(object, const_cast<std::remove_const_t<T>*>(object.get())), std::move(descriptor)};
        }
    }
};

} // namespace Kestrova::Views::Diagnostics::Controls
