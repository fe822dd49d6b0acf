#pragma once

#include "Kv.Shared.Diagnostics/Logging/LogValue.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <QString>

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Kestrova::Shared::Foundation {

// The text form of a value for log entries: what the logging facade writes
// for texts, numbers, enums and types with ToString(); a null text for a null
// pointer; the type's name for anything else. Pointers show their object.
class ValueText
{
public:
    template <typename T>
    static QString Of(const T& value)
    {
        if constexpr (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
            return value == nullptr ? QString() : OfObject(*value);
        } else if constexpr (requires { value.get(); value.use_count(); }) {
            return value == nullptr ? QString() : OfObject(*value);
        } else {
            return OfObject(value);
        }
    }

private:
    template <typename T>
    static QString OfObject(const T& value)
    {
        if constexpr (std::is_constructible_v<Diagnostics::Logging::LogValue, const T&>)
            return Diagnostics::Logging::LogValue(value).Text();
        else
            return Diagnostics::TypeNames::FullName(typeid(value));
    }
};

} // namespace Kestrova::Shared::Foundation
