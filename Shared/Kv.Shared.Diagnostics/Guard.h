#pragma once

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include <cmath>
#include <concepts>
#include <memory>
#include <type_traits>

namespace Kestrova::Shared::Diagnostics {

// One-line preconditions. Each check returns or throws one of
// ArgumentNullException, ArgumentException, ArgumentOutOfRangeException,
// InvalidOperationException or ObjectDisposedException with a fixed English
// message. Names and messages are views so that a passing check costs no
// allocation; a null view gives the error no name or message.
class Guard
{
public:
    // The thread checks exist in debug builds only; in a release build they
    // compile to nothing.
#ifdef NDEBUG
    static constexpr bool ThreadChecksEnabled = false;
#else
    static constexpr bool ThreadChecksEnabled = true;
#endif

    // Pointers, smart pointers, std::function: anything comparable with nullptr.
    template <typename T>
    static void IsNotNull(const T& obj, QAnyStringView name)
    {
        if (obj == nullptr)
            ThrowArgumentNull(name, {});
    }

    static void IsNotNullOrWhiteSpace(const QString& s, QAnyStringView name,
                                      QAnyStringView message = u"Must be a valid non-whitespace string.");
    static void IsNotNullOrEmpty(const QString& s, QAnyStringView name,
                                 QAnyStringView message = u"Must be a valid non-empty string.");

    // Message before name, unlike the checks below.
    static void IsTrue(bool condition, QAnyStringView message, QAnyStringView name = {})
    {
        if (!condition)
            ThrowArgument(message, name);
    }

    static void IsInRange(bool condition, QAnyStringView name, QAnyStringView message)
    {
        if (!condition)
            ThrowOutOfRange(name, QVariant(), message.toString());
    }

    static void IsValid(bool condition, QAnyStringView message)
    {
        if (!condition)
            ThrowInvalidOperation(message);
    }

    // Not-a-number and negative zero pass.
    static void IsNotNegative(double value, QAnyStringView name, QAnyStringView message = u"Cannot be less than zero.")
    {
        if (value < 0)
            ThrowOutOfRange(name, QVariant(value), message.toString());
    }

    // Unsigned fails at 0, signed and floating point at <= 0; not-a-number passes.
    template <typename T>
        requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
    static void IsPositive(T value, QAnyStringView name, QAnyStringView message = u"Must be greater than zero.")
    {
        if (value <= T(0))
            ThrowOutOfRange(name, QVariant::fromValue(value), message.toString());
    }

    // Both bounds inclusive; a not-a-number value fails against number bounds.
    template <typename T>
    static void IsBetween(const T& value, const std::type_identity_t<T>& min, const std::type_identity_t<T>& max,
                          QAnyStringView name, QAnyStringView message)
    {
        if (Compare(value, min) < 0 || Compare(value, max) > 0)
            ThrowOutOfRange(name, ToVariant(value), message.toString());
    }

    // Default message "Must be between {0} and {1}" with the bounds in the
    // user's number format.
    template <typename T>
    static void IsBetween(const T& value, const std::type_identity_t<T>& min, const std::type_identity_t<T>& max,
                          QAnyStringView name)
    {
        if (Compare(value, min) < 0 || Compare(value, max) > 0)
            ThrowOutOfRange(name, ToVariant(value),
                            QStringLiteral("Must be between %1 and %2").arg(FormatBound(min), FormatBound(max)));
    }

    template <typename T>
    static void IsGreaterThanOrEqualTo(const T& value, const std::type_identity_t<T>& min, QAnyStringView name)
    {
        if (Compare(value, min) < 0)
            ThrowOutOfRange(name, ToVariant(value),
                            QStringLiteral("Must be greater than or equal to %1.").arg(FormatBound(min)));
    }

    // Fails when input is absent or not a TOut; returns it as a TOut.
    template <typename TOut, typename TIn>
    static TOut* EnsureType(TIn* input, QAnyStringView message)
    {
        auto* output = dynamic_cast<TOut*>(input);
        if (output == nullptr)
            ThrowArgument(message, {});
        return output;
    }

    template <typename TOut, typename TIn>
    static std::shared_ptr<TOut> EnsureType(const std::shared_ptr<TIn>& input, QAnyStringView message)
    {
        auto output = std::dynamic_pointer_cast<TOut>(input);
        if (output == nullptr)
            ThrowArgument(message, {});
        return output;
    }

    static void IsBackgroundThread(QAnyStringView message = u"Operation must be executed in a background thread.")
    {
        if constexpr (ThreadChecksEnabled) {
            if (UIThreadRegistry::IsUIThread())
                ThrowInvalidOperation(message);
        }
    }

    static void IsUIThread(QAnyStringView message = u"Operation must be executed on the UI thread.")
    {
        if constexpr (ThreadChecksEnabled) {
            if (!UIThreadRegistry::IsUIThread())
                ThrowInvalidOperation(message);
        }
    }

    static void IsNotDisposed(bool isDisposed, QAnyStringView objectName,
                              QAnyStringView message = u"Cannot perform this operation. Object is already disposed.");

    // A number in the user's format, as the messages show bounds: current
    // decimal separator, no group separators, shortest exact digits.
    static QString FormatNumber(double value);
    static QString FormatNumber(float value);
    static QString FormatNumber(long long value);
    static QString FormatNumber(unsigned long long value);

private:
    [[noreturn]] static void ThrowArgumentNull(QAnyStringView name, QAnyStringView message);
    [[noreturn]] static void ThrowArgument(QAnyStringView message, QAnyStringView name);
    [[noreturn]] static void ThrowOutOfRange(QAnyStringView name, const QVariant& value, const QString& message);
    [[noreturn]] static void ThrowInvalidOperation(QAnyStringView message);

    // Three-way comparison that puts not-a-number below every number.
    template <typename T>
    static int Compare(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a))
                return std::isnan(b) ? 0 : -1;
            if (std::isnan(b))
                return 1;
        }
        if (a < b)
            return -1;
        if (b < a)
            return 1;
        return 0;
    }

    template <typename T>
    static QString FormatBound(const T& bound)
    {
        if constexpr (std::is_floating_point_v<T>)
            return FormatNumber(bound);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return FormatNumber(static_cast<long long>(bound));
        else if constexpr (std::is_integral_v<T>)
            return FormatNumber(static_cast<unsigned long long>(bound));
        else if constexpr (requires { { bound.ToString() } -> std::convertible_to<QString>; })
            return bound.ToString();
        else
            return QString(bound);
    }

    template <typename T>
    static QVariant ToVariant(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return QVariant::fromValue(value);
        else if constexpr (requires { { value.ToString() } -> std::convertible_to<QString>; })
            return QVariant(value.ToString());
        else
            return QVariant::fromValue(value);
    }
};

} // namespace Kestrova::Shared::Diagnostics
