/*
 * Narrows a byte count to the engine's 32-bit size: 2147483647 passes, and one more throws with
 * the parameter's name and the full 64-bit value.
 */
#include "Kestrova.PDF.SDK.UWP/Conversions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Sdk::Conversions {

int32_t ByteSize(qsizetype size, const char* parameter)
{
    if (size > std::numeric_limits<int32_t>::max())
        throw Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException(
            QString::fromLatin1(parameter), QVariant::fromValue(static_cast<qlonglong>(size)),
            QStringLiteral("The engine takes at most 2147483647 bytes in one call."));
    return static_cast<int32_t>(size);
}

} // namespace Kestrova::Sdk::Conversions
