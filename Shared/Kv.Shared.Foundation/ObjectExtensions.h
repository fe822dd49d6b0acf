#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/ValueEquality.h"

#include <initializer_list>
#include <span>

namespace Kestrova::Shared::Foundation {

class ObjectExtensions
{
public:
    // True when value equals one of expectedValues by value equality.
    // Throws ArgumentNullException ("expectedValues") for an empty list.
    template <typename T>
    static bool IsEqualToOneOf(const T& value, std::span<const T> expectedValues)
    {
        if (expectedValues.empty())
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
        return IsEqualToOneOf<T>(value, std::span<const T>(expectedValues.begin(), expectedValues.size()));
    }
};

} // namespace Kestrova::Shared::Foundation
