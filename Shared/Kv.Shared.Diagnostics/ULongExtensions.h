#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Diagnostics {

// Byte counts as sizes and readable text. Sizes count in powers of two: a
// kilobyte is 1024 bytes. NumericExtensions offers the same members and
// forwards here, so both give identical results.
class ULongExtensions {
public:
    static constexpr int32_t BytesInKilobyte = 1024;
    static constexpr int32_t BytesInMegabyte = 1048576;
    static constexpr int32_t BytesInGigabyte = 1073741824;

    static double BytesToKiloBytes(uint64_t bytes);
    static double BytesToMegaBytes(uint64_t bytes);
    static double BytesToGigaBytes(uint64_t bytes);
    // "#,##0 B", "#,##0.## KB" and so on, in the user's number format. The
    // unit is chosen before rounding: 1048575 bytes are "1,024 KB"; there is
    // no unit above gigabytes.
    static QString ReadableBytes(uint64_t bytes);
    static QString ReadableKiloBytes(uint64_t bytes);
    static QString ReadableMegaBytes(uint64_t bytes);
    static QString ReadableGigaBytes(uint64_t bytes);
    static QString ReadableFileSize(uint64_t bytes);
};

} // namespace Kestrova::Shared::Diagnostics
