/*
 * Logs a socket payload that failed to convert, pairing the caught exception with the payload's
 * JSON text; ToPayload calls it from its catch block, then returns none.
 */
#include "Kv.DataModel/Cloud/Extensions/RootSocketDtoExtensions.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Cloud::Data {

void RootSocketDtoExtensions::LogFailure(const nlohmann::json& payload, std::exception_ptr error)
{
    Shared::Diagnostics::Logging::Logger::WithException(std::move(error))
        .WithProperty(QStringLiteral("Json"), QString::fromStdString(payload.dump()))
        .AsError(QStringLiteral("Failed to deserialize socket object"))
        .Write();
}

} // namespace Kestrova::Cloud::Data
