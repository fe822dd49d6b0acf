/*
 * Tests a value against a list of candidates and casts shared pointers or variants to a requested
 * type. Both casts keep absence apart from a mismatch: a missing object gives the default, a
 * present one of another type throws.
 */
#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Foundation/ValueEquality.h"

#include <QVariant>

#include <initializer_list>
#include <memory>
#include <ranges>

namespace Kestrova::Shared::Foundation {

class ObjectExtensions
{
public:
    // True when value equals one of expectedValues by value equality.
    // Throws ArgumentNullException ("expectedValues") for an empty list.
    template <typename T, std::ranges::input_range R>
    static bool IsEqualToOneOf(const T& value, const R& expectedValues)
    {
        if (std::ranges::empty(expectedValues))
            throw Diagnostics::ArgumentNullException(QStringLiteral("expectedValues"));
        for (const T& expected : expectedValues) {
            if (ValueEquality::AreEqual<T>(expected, value))
                return true;
        }
        return false;
    }

    template <typename T>
    static bool IsEqualToOneOf(const T& value, std::initializer_list<T> expectedValues)
    {
        // The explicit second template argument selects the range overload, which does the work; a
        // plain call would prefer this more specialized overload and recurse without end.
        return IsEqualToOneOf<T, std::initializer_list<T>>(value, expectedValues);
    }

    // The object as a T; defaultValue when there is no object. An object
    // of another type throws InvalidCastException.
    template <typename T, typename U>
    static std::shared_ptr<T> CastOrDefault(const std::shared_ptr<U>& object, std::shared_ptr<T> defaultValue = nullptr)
    {
        // Tested before the cast, because dynamic_pointer_cast returns null both for an empty
        // pointer and for a wrong type.
        if (!object)
            return defaultValue;
        if (auto cast = std::dynamic_pointer_cast<T>(object))
            return cast;
        throw Diagnostics::InvalidCastException(QStringLiteral("The object is not of the type asked for."));
    }
    template <typename T>
    static T CastOrDefault(const QVariant& object, T defaultValue = T())
    {
        if (!object.isValid() || object.isNull())
            return defaultValue;
        // The types must match exactly, since value<T>() would otherwise convert: a variant
        // holding the int 5 throws when a double is requested instead of giving 5.0.
        if (object.metaType() != QMetaType::fromType<T>())
            throw Diagnostics::InvalidCastException(QStringLiteral("The object is not of the type asked for."));
        return object.value<T>();
    }
};

} // namespace Kestrova::Shared::Foundation
