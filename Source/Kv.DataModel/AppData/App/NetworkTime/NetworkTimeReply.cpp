/*
 * Turns the raw bytes of a time reply into a UTC date, or into no value when there are too few of
 * them.
 */
#include "Kv.DataModel/AppData/App/NetworkTime/NetworkTimeReply.h"


#include <cstdint>

namespace Kestrova::AppData::NetworkTime {
namespace {

uint64_t ReadBigEndian32(const QByteArray& bytes, int at)
{
    uint64_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

std::optional<QDateTime> NetworkTimeReply::Parse(const QByteArray& reply)
{
    if (reply.size() < ReplySize)
        return std::nullopt;
    const uint64_t seconds = ReadBigEndian32(reply, 40);
    const uint64_t fraction = ReadBigEndian32(reply, 44);
    // The fraction counts units of 1/2^32 second: 0x80000000 gives 500 ms. Its product with 1000
    // stays below 2^42, so 64 bits hold it.
    const uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / (uint64_t{1} << 32);
    const QDateTime epoch(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(static_cast<qint64>(milliseconds)).toOffsetFromUtc(0);
}

} // namespace Kestrova::AppData::NetworkTime
