#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>

namespace Kestrova::Services::WindowManagement {

// What the application does once its last window may close and before the
// window goes: the session is put away while the window's services still
// stand. One per process; the application sets the action, and until it
// does the close goes on at once.
class LastWindowClosing final
{
public:
    using Action = std::function<Shared::Types::Async::SharedTask<void>()>;

    void SetAction(Action action) { _action = std::move(action); }
    // Never throws: a failing action is logged and the close goes on.
    Shared::Types::Async::SharedTask<void> Run() const;

private:
    Action _action;
};

} // namespace Kestrova::Services::WindowManagement
