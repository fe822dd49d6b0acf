#pragma once

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <ranges>
#include <type_traits>

namespace Kestrova::Shared::Diagnostics {

// Break and trace helpers for debug builds. Call them only through
// KV_DEBUG_ONLY, which removes the call and the evaluation of its
// arguments from release builds:
//
//   KV_DEBUG_ONLY(Debugging::Break([&] { return pageCount == 0; }));
//   KV_DEBUG_ONLY(Debugging::Write(pageNumbers, ", "));
//
// Break stops in an attached debugger (SIGTRAP) and does nothing without
// one; Write goes to Qt's debug output.
class Debugging {
public:
    static void Break();
    static void Break(bool condition);
    // Breaks when the predicate returns true; an empty predicate throws
    // ArgumentNullException ("predicate").
    template <typename F>
        requires std::is_invocable_r_v<bool, F&>
    static void Break(F&& predicate)
    {
        if constexpr (std::is_pointer_v<std::decay_t<F>> || requires { static_cast<bool>(predicate); }) {
            if (!predicate)
                ThrowNullPredicate();
        }
        Break(static_cast<bool>(predicate()));
    }

    static void Write(const QString& message);
    template <std::ranges::input_range R>
        requires(!std::convertible_to<const R&, QString>)
    static void Write(const R& collection, const QString& separator = QStringLiteral("\n"))
    {
        QStringList texts;
        for (const auto& element : collection)
            texts.append(TextOf(element));
        Write(texts.join(separator));
    }
    template <typename T>
        requires(!std::convertible_to<const T&, QString> && !std::ranges::input_range<T>)
    static void Write(const T& obj)
    {
        Write(TextOf(obj));
    }

    static bool IsDebuggerAttached();

private:
    [[noreturn]] static void ThrowNullPredicate();

    template <typename T>
    static QString TextOf(const T& value)
    {
        if constexpr (std::convertible_to<const T&, QString>)
            return QString(value);
        else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return NumberFormatter::Format(value);
        else if constexpr (std::is_same_v<T, bool>)
            return value ? QStringLiteral("True") : QStringLiteral("False");
        else
            return value.ToString();
    }
};

} // namespace Kestrova::Shared::Diagnostics

#ifdef NDEBUG
#define KV_DEBUG_ONLY(...) static_cast<void>(0)
#else
#define KV_DEBUG_ONLY(...) (__VA_ARGS__)
#endif
