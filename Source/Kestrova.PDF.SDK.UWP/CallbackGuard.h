#pragma once

#include <utility>

namespace Kestrova::Sdk {

// Logs an exception that escaped an application callback; called only from
// the trampolines' catch blocks.
void LogCallbackFailure(const char* callback) noexcept;

// Runs an application callback inside an extern "C" trampoline: nothing may
// unwind through the engine's C frames, so an exception is logged and the
// neutral value returned.
template <typename R, typename F>
R GuardedCallback(const char* callback, R neutral, F&& body) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        LogCallbackFailure(callback);
        return neutral;
    }
}

template <typename F>
void GuardedCallback(const char* callback, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        LogCallbackFailure(callback);
    }
}

} // namespace Kestrova::Sdk
