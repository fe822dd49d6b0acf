/*
 * Fetches the time over UDP in one coroutine: connect, send one 48-byte request, wait for a
 * datagram, then hand its bytes to NetworkTimeReply::Parse. Each step that fails ends the call
 * with an exception, and nothing is sent a second time. The service keeps only its host, port and
 * time-out; the socket belongs to the single call.
 */
#include "Kv.DataModel/AppData/App/NetworkTime/NetworkTimeService.h"

#include "Kv.DataModel/AppData/App/NetworkTime/NetworkTimeReply.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/IOException.h"

#include <QCoroAbstractSocket>
#include <QUdpSocket>

namespace Kestrova::AppData::NetworkTime {

using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::IOException;

namespace {

// Leap indicator 0, version 3, mode 3 (client); the rest zero.
QByteArray Request()
{
    QByteArray request(NetworkTimeReply::ReplySize, '\0');
    request[0] = 0x1B;
    return request;
}

} // namespace

NetworkTimeService::NetworkTimeService(QString hostName, quint16 port, std::chrono::milliseconds timeout)
    : _hostName(std::move(hostName)), _port(port), _timeout(timeout)
{
}

NetworkTimeService NetworkTimeService::FromWindowServer() { return NetworkTimeService(QStringLiteral("pool.ntp.org")); }

// Reverses the four bytes, so 0x11223344 becomes 0x44332211; a second call restores the value.
uint32_t NetworkTimeService::ConvertBigEndianToLittleEndian(uint32_t value)
{
    return ((value & 0x000000FFu) << 24) | ((value & 0x0000FF00u) << 8) | ((value & 0x00FF0000u) >> 8) |
           ((value & 0xFF000000u) >> 24);
}

QCoro::Task<QDateTime> NetworkTimeService::GetCurrentTime() const
{
    QUdpSocket socket;
    auto awaitable = qCoro(socket);
    // The socket closes when it leaves scope, whatever happened.
    if (!co_await awaitable.connectToHost(_hostName, _port, QIODevice::ReadWrite,
                                             QAbstractSocket::AnyIPProtocol, _timeout))
        throw IOException(QStringLiteral("Unable to reach the time server: %1").arg(socket.errorString()));
    const QByteArray request = Request();
    if (socket.write(request) != request.size())
        throw IOException(QStringLiteral("Unable to send the time request: %1").arg(socket.errorString()));

    // One deadline covers the whole loop, so a wake-up without a datagram does not extend the
    // wait. Connecting has its own time-out before this, so a call can last about twice _timeout.
    const auto deadline = std::chrono::steady_clock::now() + _timeout;
    while (!socket.hasPendingDatagrams()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than one millisecond counts as run
        // out.
        if (left.count() <= 0 || !co_await awaitable.waitForReadyRead(left))
            throw IOException(QStringLiteral("The time server did not reply"));
    }
    // A datagram larger than the buffer is cut, never overrun.
    QByteArray reply(512, '\0');
    const qint64 size = socket.readDatagram(reply.data(), reply.size());
    if (size < 0)
        throw IOException(QStringLiteral("Unable to read the time reply: %1").arg(socket.errorString()));
    // Cut to the received length, or the length check in Parse would see the 512 bytes of the
    // buffer and accept a short reply.
    reply.truncate(static_cast<int>(size));
    const auto time = NetworkTimeReply::Parse(reply);
    if (!time)
        throw FormatException(QStringLiteral("The time reply has %1 bytes, fewer than %2")
                                  .arg(size)
                                  .arg(NetworkTimeReply::ReplySize));
    co_return *time;
}

} // namespace Kestrova::AppData::NetworkTime
