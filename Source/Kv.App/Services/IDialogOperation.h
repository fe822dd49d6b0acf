#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// A legacy form on screen: its task ends (or fails) when the user has
// finished with it.
class IDialogOperation
{
public:
    virtual ~IDialogOperation() = default;

    virtual Shared::Types::Async::SharedTask<void> Task() const = 0;
    // Ends the form without an answer (its window went away, or its view
    // could not be shown): awaiters of the form see a cancellation. Once
    // the form has ended it changes nothing.
    virtual void Cancel() = 0;
    // Which form view shows it: a ViewType value, 0 for none.
    virtual int Id() const { return 0; }
    // Equal for operations that stand for the same task.
    virtual const void* TaskKey() const { return this; }
};

} // namespace Kestrova::Services
