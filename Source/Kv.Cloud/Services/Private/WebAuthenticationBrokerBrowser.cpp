/*
 * Carries out a browser request in one of two ways. A hidden one is a plain GET whose status
 * decides the result. A visible one opens the start address through the launcher and waits for the
 * browser to come back to a listener on this machine. That wait is a Pending object, which the
 * callback, a timer, Cancel or a newer sign-in can finish, and InvokeAsync then cleans up after
 * it. OpenCallback gives the address to be called back on, and an open listener keeps its port
 * until InvokeAsync uses it.
 */
#include "Kv.Cloud/Services/Private/WebAuthenticationBrokerBrowser.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace Kestrova::Cloud::Services::Private {

using ::Kestrova::Services::HttpMethod;
using ::Kestrova::Services::HttpRequestMessage;

namespace {

// Bounds what one connection can make the handler look at.
constexpr qsizetype BrokerRequestLimit = 16 * 1024;
const QString BrokerCallbackPath = QStringLiteral("/callback");

// Callers pass 200 or 400; anything but 200 is given the reason "Bad Request".
void Answer(QTcpSocket* socket, int status, const QByteArray& text)
{
    const QByteArray reason = status == 200 ? "OK" : "Bad Request";
    const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Kestrova</title></head><body><p>" +
                            text + "</p></body></html>";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Qt closes the connection only after the bytes written above have gone out.
    socket->disconnectFromHost();
}

} // namespace

// One visible sign-in that is waiting. InvokeAsync holds it until the end, _pending points to the
// current one, and the signal handlers hold it weakly.
struct WebAuthenticationBrokerBrowser::Pending
{
    Shared::Types::Async::TaskCompletionSource<BrowserResult> Completion;
    QString ExpectedState;
    QUrl Callback;
    std::unique_ptr<QTimer> Abandon;

    // Can be called more than once for the same sign-in, for example by the timer and by Cancel,
    // so the first result has to stand.
    void Finish(BrowserResult result) { Completion.TrySetResult(std::move(result)); }
};

WebAuthenticationBrokerBrowser::WebAuthenticationBrokerBrowser(
    Launcher launcher, std::shared_ptr<::Kestrova::Services::IHttpClient> http, bool enableWindowsAuthentication,
    std::chrono::milliseconds abandonedAfter)
    : _launcher(std::move(launcher)), _http(std::move(http)), _enableWindowsAuthentication(enableWindowsAuthentication),
      _abandonedAfter(abandonedAfter)
{
}

WebAuthenticationBrokerBrowser::~WebAuthenticationBrokerBrowser()
{
    // Ends a sign-in that is still waiting now, instead of leaving it to its timer.
    Cancel();
}

QUrl WebAuthenticationBrokerBrowser::OpenCallback()
{
    if (!_listener) {
        _listener = std::make_unique<QTcpServer>();
        // Loopback only: nothing off this machine can reach the callback.
        if (!_listener->listen(QHostAddress::LocalHost, 0)) {
            _listener.reset();
            return {};
        }
    }
    QUrl callback;
    callback.setScheme(QStringLiteral("http"));
    callback.setHost(QStringLiteral("127.0.0.1"));
    // Listening on port 0 lets the system choose a free port, so the real number is read back
    // here.
    callback.setPort(_listener->serverPort());
    callback.setPath(BrokerCallbackPath);
    return callback;
}

void WebAuthenticationBrokerBrowser::Cancel()
{
    // Emptied before Finish, so code that resumes because of it no longer finds this sign-in as
    // the current one.
    if (auto pending = std::exchange(_pending, nullptr))
        pending->Finish({BrowserResultType::UserCancel, {}, QStringLiteral("UserCancel")});
    if (_listener)
        _listener->close();
}

QCoro::Task<BrowserResult> WebAuthenticationBrokerBrowser::InvokeAsync(BrowserOptions options)
{
    // As this is a coroutine, both argument errors reach the caller when it awaits the task.
    if (options.StartUrl.trimmed().isEmpty())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Missing StartUrl"), QStringLiteral("options"));
    if (options.DisplayMode != BrowserDisplayMode::Visible && options.DisplayMode != BrowserDisplayMode::Hidden)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid DisplayMode"), QStringLiteral("options"));

    if (options.DisplayMode == BrowserDisplayMode::Hidden) {
        // Back-channel: the browser's own provider session is not reached.
        BrowserResult result{BrowserResultType::Timeout, {}, QStringLiteral("Timeout")};
        // The result starts as Timeout, so an exception and a bad status end the same way: 302 is
        // a success, 404 gives Timeout.
        try {
            HttpRequestMessage message;
            message.Method = HttpMethod::Get;
            message.Uri = QUrl(options.StartUrl);
            auto send = _http->SendRequestAsync(std::move(message));
            const auto response = co_await std::move(send);
            if (response.StatusCode >= 200 && response.StatusCode < 400)
                result = {BrowserResultType::Success, {}, {}};
        } catch (const std::exception&) {
        }
        co_return result;
    }

    const QUrl callback = OpenCallback();
    if (callback.isEmpty())
        co_return BrowserResult{BrowserResultType::UnknownError, {},
                                QStringLiteral("No loopback port is free for the sign-in")};
    // Only one sign-in waits at a time: a newer one ends the earlier as cancelled.
    if (auto earlier = std::exchange(_pending, nullptr))
        earlier->Finish({BrowserResultType::UserCancel, {}, QStringLiteral("UserCancel")});
    // An earlier sign-in closes the listener as it ends, so it may need to be opened again, on the
    // port already written in the callback.
    if (!_listener->isListening() && !_listener->listen(QHostAddress::LocalHost, callback.port()))
        co_return BrowserResult{BrowserResultType::UnknownError, {},
                                QStringLiteral("No loopback port is free for the sign-in")};

    auto pending = std::make_shared<Pending>();
    // The callback must repeat this value, which ties it to this start address.
    pending->ExpectedState = QUrlQuery(QUrl(options.StartUrl)).queryItemValue(QStringLiteral("state"));
    pending->Callback = callback;
    pending->Abandon = std::make_unique<QTimer>();
    pending->Abandon->setSingleShot(true);
    _pending = pending;

    QPointer<QTcpServer> listener = _listener.get();
    // Weak, because the timer belongs to the Pending: a strong reference in its handler would keep
    // both alive for good.
    std::weak_ptr<Pending> weak = pending;
    auto accept = QObject::connect(listener, &QTcpServer::newConnection, listener, [listener, weak, this] {
        while (QTcpSocket* socket = listener->nextPendingConnection()) {
            // Outlives the listener, which may go as soon as the sign-in ends.
            socket->setParent(nullptr);
            // With no parent left, the socket has to delete itself once the connection ends.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, weak, this] {
                // Peeking leaves the bytes in place, so a request that arrives in pieces is seen
                // from its start each time. The extra byte tells a full buffer from an excess:
                // 16384 bytes pass, 16385 are refused.
                const QByteArray head = socket->peek(BrokerRequestLimit + 1);
                if (head.size() > BrokerRequestLimit) {
                    Answer(socket, 400, "The request is too large.");
                    return;
                }
                // The blank line ends the headers; until it is there, wait for the next readyRead.
                if (!head.contains("\r\n\r\n"))
                    return;
                // Takes the request out of the buffer so that a later readyRead does not answer it
                // again.
                socket->readAll();
                // "GET /callback?code=a&state=b HTTP/1.1" splits into method, target and version.
                const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
                auto pendingNow = weak.lock();
                if (!pendingNow || line.size() != 3 || line[0] != "GET") {
                    Answer(socket, 400, "This sign-in is not expected.");
                    return;
                }
                QUrl target = pendingNow->Callback;
                const QUrl path(QString::fromLatin1(line[1]));
                target.setQuery(path.query());
                const QUrlQuery query(path);
                if (path.path() != BrokerCallbackPath ||
                    query.queryItemValue(QStringLiteral("state")) != pendingNow->ExpectedState) {
                    // A stray or forged request: refused, the sign-in goes on waiting.
                    Answer(socket, 400, "This sign-in is not expected.");
                    return;
                }
                Answer(socket, 200, "You are signed in to Kestrova. You can close this window.");
                // A newer sign-in may have taken the place by now and must not be cleared.
                if (_pending == pendingNow)
                    _pending.reset();
                if (_listener)
                    _listener->close();
                // Finished from the event loop, never from inside the socket's signal.
                QTimer::singleShot(0, [pendingNow, response = target.toString(QUrl::FullyEncoded)] {
                    pendingNow->Finish({BrowserResultType::Success, response, {}});
                });
            });
        }
    });
    // The timer is its own context object, so the handler disappears with it. An abandoned sign-in
    // is reported as cancelled by the user.
    QObject::connect(pending->Abandon.get(), &QTimer::timeout, pending->Abandon.get(), [weak] {
        if (auto p = weak.lock())
            p->Finish({BrowserResultType::UserCancel, {}, QStringLiteral("UserCancel")});
    });
    // Started before the launcher runs, so time spent there counts too.
    pending->Abandon->start(_abandonedAfter);

    bool launched = false;
    try {
        launched = _launcher && _launcher(QUrl(options.StartUrl));
    } catch (const std::exception& error) {
        pending->Finish({BrowserResultType::UnknownError, {}, QString::fromUtf8(error.what())});
    }
    // Also reached after a launcher that threw; the message set in the catch block came first and
    // is the one to keep.
    if (!launched)
        pending->Finish({BrowserResultType::UnknownError, {}, QStringLiteral("The browser could not be opened")});

    // After a failed launch the result is already set, so the wait ends at once and the clean-up
    // below still runs.
    const auto wait = pending->Completion.Task();
    BrowserResult result = co_await wait;
    // The listener object is kept for the next sign-in, which would otherwise have this handler
    // beside its own.
    QObject::disconnect(accept);
    pending->Abandon->stop();
    if (_pending == pending)
        _pending.reset();
    if (_listener)
        _listener->close();
    co_return result;
}

} // namespace Kestrova::Cloud::Services::Private
