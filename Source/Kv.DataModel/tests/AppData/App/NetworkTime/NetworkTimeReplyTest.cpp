/*
 * Checks that NetworkTimeReply::Parse turns the transmit timestamp of a time reply into UTC and
 * refuses replies too short to hold it. Each test builds its datagram with Reply, zero but for the
 * two timestamp words.
 */
#include "Kv.DataModel/AppData/App/NetworkTime/NetworkTimeReply.h"

#include <gtest/gtest.h>

namespace Kestrova::AppData::NetworkTime {
namespace network_time_reply_test {

namespace {

// Writes seconds to bytes 40 to 43 and the fraction to 44 to 47, highest byte first. Bytes beyond
// size are left out, so short replies can be made.
QByteArray Reply(uint32_t seconds, uint32_t fraction, int size = NetworkTimeReply::ReplySize)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < 4; ++i) {
        if (40 + i < size)
            bytes[40 + i] = static_cast<char>((seconds >> (24 - 8 * i)) & 0xFF);
        if (44 + i < size)
            bytes[44 + i] = static_cast<char>((fraction >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(NetworkTimeReplyTest, TransmitTimestampGivesUtcTime)
{
    // The seconds count from 1900, and 0x80000000 of 2^32 is half a second, hence the 500 ms.
    const auto time = NetworkTimeReply::Parse(Reply(3913056000u, 0x80000000u));
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->toString(Qt::ISODateWithMs), QStringLiteral("2024-01-01T00:00:00.500Z"));
    EXPECT_EQ(time->offsetFromUtc(), 0);
}

TEST(NetworkTimeReplyTest, LargestValuesDoNotOverflow)
{
    const auto time = NetworkTimeReply::Parse(Reply(0xFFFFFFFFu, 0xFFFFFFFFu));
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->date(), QDate(2036, 2, 7));
}

TEST(NetworkTimeReplyTest, ShortRepliesAreRefused)
{
    // 47 is one byte short of the whole timestamp.
    for (const int size : {0, 1, 44, 47})
        EXPECT_FALSE(NetworkTimeReply::Parse(Reply(3913056000u, 0, size)).has_value()) << size;
    EXPECT_TRUE(NetworkTimeReply::Parse(Reply(3913056000u, 0, 64)).has_value());
}

} // namespace

} // namespace network_time_reply_test
} // namespace Kestrova::AppData::NetworkTime
