/*
 * Logs the exception being handled together with the callback's name, and swallows failures of the
 * logging itself, since an exception leaving a noexcept function would terminate the process.
 */
#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Sdk {

void LogCallbackFailure(const char* callback) noexcept
{
    try {
        Kestrova::Shared::Diagnostics::Logging::Logger::Write(
            std::current_exception(), true,
            QStringLiteral("An engine callback failed: %1").arg(QString::fromLatin1(callback)));
    } catch (...) {
    }
}

} // namespace Kestrova::Sdk
