/*
 * Runs NetworkTimeService against a UDP socket on the loopback, so no test needs a real time
 * server. UdpResponder records each request and sends back the datagram it was given; Reply builds
 * that datagram. The tests cover a good answer, one that is cut short and none at all, and pin the
 * exact request sent.
 */
#include "Kv.DataModel/AppData/App/NetworkTime/NetworkTimeService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QUdpSocket>

namespace Kestrova::AppData::NetworkTime {
namespace network_time_service_test {

namespace {

using Kestrova::Testing::WaitFor;

// A time server on the loopback that answers each request with a fixed
// datagram, or not at all when it has none.
class UdpResponder
{
public:
    explicit UdpResponder(QByteArray reply) : _reply(std::move(reply))
    {
        // Port 0 lets the system pick a free port, which Port then reports, so test runs side by
        // side do not clash.
        _socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&_socket, &QUdpSocket::readyRead, [this] {
            while (_socket.hasPendingDatagrams()) {
                QHostAddress sender;
                quint16 port = 0;
                // Larger than the 48 bytes expected, so a request that is too long is recorded as
                // such and not cut to the right size.
                QByteArray request(64, '\0');
                request.truncate(static_cast<int>(_socket.readDatagram(request.data(), request.size(), &sender, &port)));
                Requests.push_back(request);
                // Null, not merely empty, means stay silent; the request is recorded all the same.
                if (!_reply.isNull())
                    _socket.writeDatagram(_reply, sender, port);
            }
        });
    }

    quint16 Port() const { return _socket.localPort(); }

    std::vector<QByteArray> Requests;

private:
    QByteArray _reply;
    QUdpSocket _socket;
};

// Builds the full 48 bytes and then cuts, so size can shorten the reply but never lengthen it.
QByteArray Reply(uint32_t seconds, uint32_t fraction, int size = 48)
{
    QByteArray reply(48, '\0');
    reply[0] = 0x1C;
    for (int i = 0; i < 4; ++i) {
        reply[40 + i] = static_cast<char>((seconds >> (24 - 8 * i)) & 0xFF);
        reply[44 + i] = static_cast<char>((fraction >> (24 - 8 * i)) & 0xFF);
    }
    return reply.left(size);
}

TEST(NetworkTimeService, ReadsTheServersTransmitTime)
{
    // 2024-01-01 00:00:00 UTC and half a second.
    UdpResponder server(Reply(3913056000u, 0x80000000u));
    const NetworkTimeService service(QStringLiteral("127.0.0.1"), server.Port());

    // The responder answers from a socket signal on this thread, so the wait has to let Qt events
    // run.
    const QDateTime time = WaitFor(service.GetCurrentTime());

    EXPECT_EQ(time, QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500), Qt::UTC));
    EXPECT_EQ(time.offsetFromUtc(), 0);
    ASSERT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(server.Requests[0].size(), 48);
    EXPECT_EQ(static_cast<uint8_t>(server.Requests[0][0]), 0x1B);
    EXPECT_EQ(server.Requests[0].mid(1), QByteArray(47, '\0'));
}

TEST(NetworkTimeService, AShortReplyIsRefused)
{
    // One byte short, which cuts the last byte of the fraction.
    UdpResponder server(Reply(3913056000u, 0, 47));
    const NetworkTimeService service(QStringLiteral("127.0.0.1"), server.Port());

    EXPECT_THROW(WaitFor(service.GetCurrentTime()), Shared::Diagnostics::FormatException);
}

TEST(NetworkTimeService, NoReplyEndsAtTheTimeOut)
{
    UdpResponder server{QByteArray()};
    // A short time-out keeps the test quick, as the whole of it is waited out.
    const NetworkTimeService service(QStringLiteral("127.0.0.1"), server.Port(), std::chrono::milliseconds(200));

    EXPECT_THROW(WaitFor(service.GetCurrentTime()), Shared::Diagnostics::IOException);
    // One request means that the service did not ask again before giving up.
    EXPECT_EQ(server.Requests.size(), 1u);
}

TEST(NetworkTimeService, ReversesTheBytesOfAWord)
{
    EXPECT_EQ(NetworkTimeService::ConvertBigEndianToLittleEndian(0x11223344u), 0x44332211u);
    EXPECT_EQ(NetworkTimeService::ConvertBigEndianToLittleEndian(0x000000FFu), 0xFF000000u);
}

} // namespace

} // namespace network_time_service_test
} // namespace Kestrova::AppData::NetworkTime
