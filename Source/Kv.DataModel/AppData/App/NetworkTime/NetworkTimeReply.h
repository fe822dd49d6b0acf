#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace Kestrova::AppData::NetworkTime {

// The server's transmit time from an NTP reply: seconds and fraction since
// 1900-01-01 00:00:00 UTC, at bytes 40 and 44, big-endian.
class NetworkTimeReply
{
public:
    static constexpr int ReplySize = 48;

    // None for a reply shorter than 48 bytes; nothing past the end is read.
    static std::optional<QDateTime> Parse(const QByteArray& reply);
};

} // namespace Kestrova::AppData::NetworkTime
