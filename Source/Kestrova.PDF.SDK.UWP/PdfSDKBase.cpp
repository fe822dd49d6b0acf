#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Sdk {

void PdfSDKBase::ThrowInvalidObject() { throw InvalidObjectException(); }

void PdfSDKBase::Dispose()
{
    if (!_obj_)
        return;
    // A borrowed handle is only forgotten, without walking the owners.
    if (!OwnsHandle() || !_life.IsAlive()) {
        // The owner freed the engine object already, or frees it later.
        _obj_ = nullptr;
        return;
    }
    Destroy();
    Close();
    Release();
    _obj_ = nullptr;
}

void PdfSDKBase::DisposeQuietly() noexcept
{
    try {
        Dispose();
    } catch (...) {
        Kestrova::Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("Releasing an engine object failed"));
    }
}

} // namespace Kestrova::Sdk
