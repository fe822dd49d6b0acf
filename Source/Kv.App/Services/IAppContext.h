/*
 * Abstract access to three controllers, handed out as shared pointers, together with an event for
 * reset requests and the asynchronous steps that initialise, suspend and reset them.
 */
#pragma once

#include "Kv.App/Services/Contracts/IAnalytics.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IProgressReporter.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <memory>

namespace Kestrova::Services {

// The application's legacy controllers behind one object.
class IAppContext
{
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IAppContext() = default;

    virtual Shared::Types::Async::SharedTask<void> InitializeControllers(
        std::shared_ptr<IProgressReporter> progressReporter) = 0;
    virtual std::shared_ptr<IFiles> Files() const = 0;
    virtual std::shared_ptr<IAnalytics> Analytics() const = 0;
    virtual std::shared_ptr<ICampaign> Campaign() const = 0;
    // Returned by reference, so the event stays with the implementation and callers do not own it.
    virtual const Shared::Types::Framework::Event<>& ResetRequested() const = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    virtual Shared::Types::Async::SharedTask<void> Reset() = 0;
};

} // namespace Kestrova::Services
