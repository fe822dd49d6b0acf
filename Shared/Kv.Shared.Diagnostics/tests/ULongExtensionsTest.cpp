#include "Kv.Shared.Diagnostics/ULongExtensions.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

using Kestrova::Shared::Diagnostics::ULongExtensions;

namespace {

// English-form text ("1,024.5 KB") in the user's separators.
QString UserText(const char* english)
{
    const QLocale user;
    QString out;
    for (const char* c = english; *c; ++c) {
        if (*c == ',')
            out += user.groupSeparator();
        else if (*c == '.')
            out += user.decimalPoint();
        else
            out += QChar::fromLatin1(*c);
    }
    return out;
}

} // namespace

TEST(ULongExtensions, ReadableSizesChooseTheUnitBeforeRounding)
{
    const struct {
        uint64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "0 B"},          {1023, "1,023 B"},          {1024, "1 KB"},       {1025, "1 KB"},
        {1536, "1.5 KB"},    {1048575, "1,024 KB"},      {1048576, "1 MB"},    {1073741823, "1,024 MB"},
        {1073741824, "1 GB"}, {1099511627776ull, "1,024 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ULongExtensions::ReadableFileSize(c.bytes), UserText(c.expected)) << c.bytes;
    EXPECT_EQ(ULongExtensions::ReadableKiloBytes(1025), UserText("1 KB"));
    EXPECT_EQ(ULongExtensions::ReadableBytes(std::numeric_limits<uint64_t>::max()), UserText("18,446,744,073,709,551,615 B"));
}

TEST(ULongExtensions, SizesArePowersOfTwo)
{
    EXPECT_EQ(ULongExtensions::BytesToGigaBytes(536870912), 0.5);
    EXPECT_EQ(ULongExtensions::BytesToMegaBytes(1572864), 1.5);
    EXPECT_EQ(ULongExtensions::BytesToKiloBytes(1025), 1.0009765625);
    EXPECT_EQ(ULongExtensions::BytesInKilobyte, 1024);
    EXPECT_EQ(ULongExtensions::BytesInMegabyte, 1048576);
    EXPECT_EQ(ULongExtensions::BytesInGigabyte, 1073741824);
}
