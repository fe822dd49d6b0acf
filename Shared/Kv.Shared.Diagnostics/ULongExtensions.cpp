/*
 * Converts byte counts to larger units and writes them as text. ReadableFileSize picks the unit
 * from the raw count and passes it to the matching Readable function, which converts and then
 * formats through NumberFormatter in the default locale.
 */
#include "Kv.Shared.Diagnostics/ULongExtensions.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

namespace Kestrova::Shared::Diagnostics {

// The count as a double (exact up to 2^53 bytes) times an exact power of two.
double ULongExtensions::BytesToKiloBytes(uint64_t bytes)
{
    // The reciprocal of 1024 is exact in binary, so multiplying loses nothing: 1536 gives 1.5.
    return static_cast<double>(bytes) * (1.0 / BytesInKilobyte);
}

double ULongExtensions::BytesToMegaBytes(uint64_t bytes)
{
    return static_cast<double>(bytes) * (1.0 / BytesInMegabyte);
}

double ULongExtensions::BytesToGigaBytes(uint64_t bytes)
{
    return static_cast<double>(bytes) * (1.0 / BytesInGigabyte);
}

QString ULongExtensions::ReadableBytes(uint64_t bytes)
{
    return NumberFormatter::Format(bytes, u"#,##0 B");
}

QString ULongExtensions::ReadableKiloBytes(uint64_t bytes)
{
    // Up to two decimals, with trailing zeros dropped: 1536 bytes give 1.5 and 2048 give 2.
    return NumberFormatter::Format(BytesToKiloBytes(bytes), u"#,##0.## KB");
}

QString ULongExtensions::ReadableMegaBytes(uint64_t bytes)
{
    return NumberFormatter::Format(BytesToMegaBytes(bytes), u"#,##0.## MB");
}

QString ULongExtensions::ReadableGigaBytes(uint64_t bytes)
{
    return NumberFormatter::Format(BytesToGigaBytes(bytes), u"#,##0.## GB");
}

QString ULongExtensions::ReadableFileSize(uint64_t bytes)
{
    // The limits are exclusive: 1023 stays in bytes, 1024 becomes 1 KB.
    if (bytes < static_cast<uint64_t>(BytesInKilobyte))
        return ReadableBytes(bytes);
    if (bytes < static_cast<uint64_t>(BytesInMegabyte))
        return ReadableKiloBytes(bytes);
    if (bytes < static_cast<uint64_t>(BytesInGigabyte))
        return ReadableMegaBytes(bytes);
    return ReadableGigaBytes(bytes);
}

} // namespace Kestrova::Shared::Diagnostics
