#pragma once

#include "Kv.App/Services/IDialogOperation.h"

#include "Kv.Shared.Foundation/ObservableReadOnly.h"

#include <memory>

namespace Kestrova::Services {

class ILegacyModalService;

// The legacy forms of a window, one on screen at a time, the others waiting
// in line.
class ILegacyModalService
{
public:
    using CurrentObservable = Shared::Foundation::ObservableReadOnly<ILegacyModalService*, std::shared_ptr<IDialogOperation>>;

    virtual ~ILegacyModalService() = default;

    // The operation to show; none when the line is empty.
    virtual CurrentObservable& Current() = 0;
    // Puts the operation at the end of the line; callers await its own task.
    virtual void Enqueue(std::shared_ptr<IDialogOperation> operation) = 0;
};

} // namespace Kestrova::Services
