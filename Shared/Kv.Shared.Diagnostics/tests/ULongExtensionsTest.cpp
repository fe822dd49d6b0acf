/*
 * Tests the byte-size helpers: text output with a unit and digit grouping, and exact conversions
 * in which each unit is 1024 of the one below.
 */
#include "Kv.Shared.Diagnostics/ULongExtensions.h"

#include "KvTesting/ReadableSizes.h"

#include <gtest/gtest.h>

#include <limits>

namespace u_long_extensions_test {

using Kestrova::Shared::Diagnostics::ULongExtensions;

using Kestrova::Testing::UserText;

TEST(ULongExtensions, ReadableSizesChooseTheUnitBeforeRounding)
{
    for (const auto& c : Kestrova::Testing::ReadableSizeCases())
        EXPECT_EQ(ULongExtensions::ReadableFileSize(c.Bytes), UserText(c.Expected)) << c.Bytes;
    EXPECT_EQ(ULongExtensions::ReadableKiloBytes(1025), UserText("1 KB"));
    // The largest uint64_t, 2^64 - 1, must come out digit for digit, which a detour through double
    // would round.
    EXPECT_EQ(ULongExtensions::ReadableBytes(std::numeric_limits<uint64_t>::max()), UserText("18,446,744,073,709,551,615 B"));
}

TEST(ULongExtensions, SizesArePowersOfTwo)
{
    EXPECT_EQ(ULongExtensions::BytesToGigaBytes(536870912), 0.5);
    EXPECT_EQ(ULongExtensions::BytesToMegaBytes(1572864), 1.5);
    // 1025 / 1024 is exact in binary, so comparing with equality holds.
    EXPECT_EQ(ULongExtensions::BytesToKiloBytes(1025), 1.0009765625);
    EXPECT_EQ(ULongExtensions::BytesInKilobyte, 1024);
    EXPECT_EQ(ULongExtensions::BytesInMegabyte, 1048576);
    EXPECT_EQ(ULongExtensions::BytesInGigabyte, 1073741824);
}

} // namespace u_long_extensions_test
