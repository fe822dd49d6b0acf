#pragma once

#include <exception>
#include <functional>

namespace Kestrova::Shared::Types::Async {

// The failure of a task that no flow awaited or read: reported once, when
// the task's last holder lets it go, on whichever thread that is. Without
// a handler such failures are dropped. The handler must not throw; what it
// throws is dropped.
using UnobservedTaskFailureHandler = std::function<void(const std::exception_ptr& failure)>;

// Sets the process's handler and returns the one it replaces.
UnobservedTaskFailureHandler SetUnobservedTaskFailureHandler(UnobservedTaskFailureHandler handler);

// Hands failure to the handler (the task state does on its destruction).
void ReportUnobservedTaskFailure(const std::exception_ptr& failure) noexcept;

} // namespace Kestrova::Shared::Types::Async
