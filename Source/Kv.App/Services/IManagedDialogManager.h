#pragma once

#include "Kv.App/Services/ManagedDialogConfiguration.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

class QQuickItem;

namespace Kestrova::Services {

// The button chosen (Error for none) and the check box's final state.
struct ManagedDialogAnswer
{
    ManagedDialogResult Result = ManagedDialogResult::Error;
    bool CheckboxResult = false;
};

// A window's dialog host: one managed dialog at a time over the window.
class IManagedDialogManager
{
public:
    virtual ~IManagedDialogManager() = default;

    // The item the dialogs are drawn over (filled); the window keeps it.
    virtual void FinaliseConstruction(QQuickItem* dialogContainer) = 0;
    // (Error, false) at once for no configuration. A dialog still shown is
    // replaced and answers its configuration's Result.
    virtual Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowDialog(
        std::shared_ptr<ManagedDialogConfiguration> configuration) = 0;
};

} // namespace Kestrova::Services
