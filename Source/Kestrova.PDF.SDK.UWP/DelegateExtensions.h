#pragma once

#include "kestrovapdfsdk_types.h"

#include <any>
#include <cstdint>
#include <functional>

namespace Kestrova::Sdk {

// What the public operations accept: the caller's own object comes back.
using PdfCancelDelegate = std::function<int32_t(const std::any& _client_data)>;

// A cancel delegate adapted for one engine call: Proc() is the extern "C"
// entry point, Data() the caller data that leads it back to this box. The
// box keeps the delegate and the caller object alive for the call.
class CancelCallback
{
public:
    CancelCallback(PdfCancelDelegate proc, std::any data);
    CancelCallback(const CancelCallback&) = delete;
    CancelCallback& operator=(const CancelCallback&) = delete;

    // 0 for a missing delegate, which is then not adapted.
    PdfCancelProc Proc() const noexcept;
    void* Data() noexcept { return this; }
    // What the entry point runs: the delegate with the caller object.
    int Invoke() noexcept;

private:

    PdfCancelDelegate _proc;
    std::any _data;
};

class DelegateExtensions
{
public:
    // The call-scoped adapter of a cancel delegate.
    static CancelCallback Convert(PdfCancelDelegate proc, std::any data = {})
    {
        return CancelCallback(std::move(proc), std::move(data));
    }
};

} // namespace Kestrova::Sdk
