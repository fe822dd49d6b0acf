#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>

namespace Kestrova::AppData::NetworkTime {

// Asks a network time server for the current time with one NTP request.
class NetworkTimeService
{
public:
    static constexpr quint16 NtpPort = 123;
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    explicit NetworkTimeService(QString hostName, quint16 port = NtpPort,
                                std::chrono::milliseconds timeout = DefaultTimeout);

    // A service for the public time server pool.
    static NetworkTimeService FromWindowServer();

    // The server's transmit time, in UTC. A failed connection or send throws
    // IOException, so does no reply within the time-out; a reply shorter
    // than an NTP packet throws FormatException. The socket is closed in
    // every case.
    QCoro::Task<QDateTime> GetCurrentTime() const;

    static uint32_t ConvertBigEndianToLittleEndian(uint32_t value);

    const QString& HostName() const { return _hostName; }

private:
    QString _hostName;
    quint16 _port;
    std::chrono::milliseconds _timeout;
};

} // namespace Kestrova::AppData::NetworkTime
