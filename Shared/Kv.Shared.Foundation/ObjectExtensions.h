#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/ValueEquality.h"

#include <initializer_list>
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
        return IsEqualToOneOf<T, std::initializer_list<T>>(value, expectedValues);
    }
};

} // namespace Kestrova::Shared::Foundation
