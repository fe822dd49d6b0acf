#include "Kv.DataModel/Controllers/ControllerBase.h"

namespace Kestrova::Controllers {

namespace {
ControllerBase::Task Completed()
{
    co_return;
}
} // namespace

ControllerBase::Task ControllerBase::Initialize()
{
    if (_isInitialized)
        co_return;
    // A failure leaves the flag down, so the next Initialize tries again.
    co_await OnInitialize();
    _isInitialized = true;
}

ControllerBase::Task ControllerBase::Suspend()
{
    if (!_isInitialized)
        return Completed();
    return OnSuspend();
}

ControllerBase::Task ControllerBase::Reset()
{
    return OnReset();
}

ControllerBase::Task ControllerBase::OnInitialize()
{
    return Completed();
}

ControllerBase::Task ControllerBase::OnSuspend()
{
    return Completed();
}

ControllerBase::Task ControllerBase::OnReset()
{
    return Completed();
}

} // namespace Kestrova::Controllers
