/*
 * Lets the engine call a std::function: CancelEntry casts the client data back to the
 * CancelCallback and invokes it.
 */
#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"

namespace Kestrova::Sdk {

namespace {
extern "C" int CancelEntry(void* client_data)
{
    // The pointer must be the one from Data(), and its box must still be alive.
    return static_cast<CancelCallback*>(client_data)->Invoke();
}
} // namespace

CancelCallback::CancelCallback(PdfCancelDelegate proc, std::any data)
    : _proc(std::move(proc)), _data(std::move(data))
{
}

PdfCancelProc CancelCallback::Proc() const noexcept
{
    return _proc ? &CancelEntry : nullptr;
}

int CancelCallback::Invoke() noexcept
{
    // A throwing delegate cancels: stopping is the safe answer.
    return GuardedCallback("cancel", 1, [&] { return static_cast<int>(_proc(_data)); });
}

} // namespace Kestrova::Sdk
