#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Controllers {

// The start-up, suspend and reset lifecycle shared by the window's
// controllers. Initialize runs OnInitialize until it has once succeeded;
// Suspend works only once initialised. Not called concurrently: the
// window's start-up drives it.
class ControllerBase
{
public:
    using Task = Shared::Types::Async::SharedTask<void>;

    ControllerBase() = default;
    virtual ~ControllerBase() = default;
    ControllerBase(const ControllerBase&) = delete;
    ControllerBase& operator=(const ControllerBase&) = delete;

    virtual Task Initialize();
    virtual Task Suspend();
    virtual Task Reset();

    bool IsInitialized() const { return _isInitialized; }

protected:
    virtual Task OnInitialize();
    virtual Task OnSuspend();
    virtual Task OnReset();

private:
    bool _isInitialized = false;
};

} // namespace Kestrova::Controllers
