/*
 * Speaks the JSON hub protocol in two halves. HubConnection is the coroutine side; it posts work
 * to the network thread, where HubSession holds the negotiation, the socket, the timers and the
 * waiting calls. Results come back through completion sources: one for an opening, one for the
 * loss of that socket, one for each call. After a successful Start, Supervise waits for the loss
 * and reopens until an attempt succeeds, the delays run out or Stop is called. Both halves share
 * the handler table under its own mutex, so registrations survive a reconnection.
 */
#include "Kv.Cloud/Services/Private/HubConnection.h"

#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <map>
#include <optional>

namespace Kestrova::Cloud::Services::Private {

using Shared::Diagnostics::InvalidOperationException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// Ends each message in the text stream, so a frame can hold several messages and a message can
// span frames.
constexpr char RecordSeparator = '\x1e';
const QString NotConnected = QStringLiteral("Socket is not connected");

// The values are the "type" numbers on the wire and must not change. Handle ignores types it has
// no case for, an incoming Ping among them, whose arrival has already restarted the server
// timeout.
enum MessageType
{
    Invocation = 1,
    Completion = 3,
    Ping = 6,
    Close = 7,
};

std::exception_ptr NotConnectedError()
{
    return std::make_exception_ptr(InvalidOperationException(NotConnected));
}

// A missing or non-string member gives an empty string, so callers need only test isEmpty.
QString Text(const nlohmann::json& value, const char* name)
{
    const auto found = value.find(name);
    return found != value.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The connection address of the socket: the hub's, over ws(s), with the connection's token.
QUrl SocketAddress(QUrl hub, const QString& connectionToken)
{
    hub.setScheme(hub.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    QUrlQuery query(hub);
    // Encoded by hand because QUrlQuery leaves a plain "+" alone, which servers commonly read as a
    // space: the token "a+b" goes out as "id=a%2Bb". Query items the hub address already has are
    // kept.
    query.addQueryItem(QStringLiteral("id"), QString::fromUtf8(QUrl::toPercentEncoding(connectionToken)));
    hub.setQuery(query);
    return hub;
}

} // namespace

// The registered handlers by method name, shared by the connection and its session.
struct HubHandlers
{
    std::mutex Mutex;
    // Tells apart several handlers of one method, since std::function objects cannot be compared.
    std::uint64_t NextId = 1;
    // Keys are lower case, in On as in For, so method names match whatever their case.
    std::multimap<QString, std::pair<std::uint64_t, HubConnection::Handler>> ByTarget;

    // Returns copies so that the handlers run without the lock and may themselves call On or
    // dispose a registration. One disposed after the copy was made can still get the message in
    // hand.
    std::vector<HubConnection::Handler> For(const QString& target)
    {
        std::lock_guard lock(Mutex);
        std::vector<HubConnection::Handler> found;
        const auto range = ByTarget.equal_range(target.toLower());
        for (auto it = range.first; it != range.second; ++it)
            found.push_back(it->second.second);
        return found;
    }
};

namespace {

// Holds the table weakly, so a registration may outlive its connection and then has nothing to
// remove.
class HandlerRegistration final : public Shared::Types::IDisposable
{
public:
    HandlerRegistration(std::weak_ptr<HubHandlers> handlers, QString target, std::uint64_t id)
        : _handlers(std::move(handlers)), _target(std::move(target)), _id(id)
    {
    }
    ~HandlerRegistration() override { Dispose(); }
    void Dispose() override
    {
        // Emptying the pointer makes a second Dispose, such as the destructor's after an explicit
        // one, return at once.
        const auto handlers = std::exchange(_handlers, {}).lock();
        if (!handlers)
            return;
        std::lock_guard lock(handlers->Mutex);
        const auto range = handlers->ByTarget.equal_range(_target);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.first == _id) {
                handlers->ByTarget.erase(it);
                return;
            }
    }

private:
    std::weak_ptr<HubHandlers> _handlers;
    QString _target;
    std::uint64_t _id;
};

} // namespace

// The socket side, touched only on the network thread. Each Open makes a
// fresh negotiation and socket; whatever ends the socket fails the calls
// still waiting and reports the loss once.
class HubSession
{
public:
    HubSession(QUrl hub, HubOptions options, std::shared_ptr<HubHandlers> handlers)
        : _hub(std::move(hub)), _options(std::move(options)), _handlers(std::move(handlers))
    {
    }

    // Tears down while the members still exist, so calls still waiting get an error rather than no
    // answer.
    ~HubSession() { TearDown(false, NotConnectedError()); }

    void Open(const QString& token, TaskCompletionSource<void> opened, TaskCompletionSource<bool> lost)
    {
        // Has to come before the new sources are stored, or it would fail the opening that is just
        // beginning.
        TearDown(false, NotConnectedError());
        EnsureContext();
        _opened = opened;
        _lost = lost;
        _token = token;
        // One limit for the whole opening: it runs through negotiation and socket connection until
        // the hub's handshake answer stops it.
        _handshakeTimer->start(_options.HandshakeTimeout);

        QUrl negotiate = _hub;
        negotiate.setPath(negotiate.path() + QStringLiteral("/negotiate"));
        QUrlQuery query(negotiate);
        query.addQueryItem(QStringLiteral("negotiateVersion"), QStringLiteral("1"));
        negotiate.setQuery(query);
        QNetworkRequest request(negotiate);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
        request.setTransferTimeout(static_cast<int>(_options.HandshakeTimeout.count()));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        _negotiation = _http->post(request, QByteArray());
        QObject::connect(_negotiation, &QNetworkReply::finished, _context.get(),
                         [this, reply = _negotiation] { Negotiated(reply); });
    }

    // Reports the loss with false, so Supervise does not reconnect; an opening still under way
    // fails instead.
    void Stop()
    {
        TearDown(false, NotConnectedError());
    }

    void Send(const QString& target, const nlohmann::json& arguments, TaskCompletionSource<nlohmann::json> completion)
    {
        // Calls made while reconnecting fail at once; they are not queued for the next socket.
        if (!_socket || !_handshaken) {
            completion.TrySetException(NotConnectedError());
            return;
        }
        const std::string id = std::to_string(++_nextInvocation);
        _pending.emplace(id, completion);
        Write({{"type", Invocation}, {"invocationId", id}, {"target", target.toStdString()}, {"arguments", arguments}});
    }

private:
    // Qt objects belong to the thread that makes them, and the constructor does not run on the
    // network thread. They are therefore made at the first Open, as children of one context
    // object, and kept for later openings.
    void EnsureContext()
    {
        if (_context)
            return;
        _context = std::make_unique<QObject>();
        _http = new QNetworkAccessManager(_context.get());
        _handshakeTimer = new QTimer(_context.get());
        _handshakeTimer->setSingleShot(true);
        QObject::connect(_handshakeTimer, &QTimer::timeout, _context.get(), [this] {
            TearDown(true, std::make_exception_ptr(InvalidOperationException(QStringLiteral("The hub handshake timed out"))));
        });
        _keepAlive = new QTimer(_context.get());
        QObject::connect(_keepAlive, &QTimer::timeout, _context.get(), [this] { Write({{"type", Ping}}); });
        _serverTimeout = new QTimer(_context.get());
        _serverTimeout->setSingleShot(true);
        QObject::connect(_serverTimeout, &QTimer::timeout, _context.get(), [this] {
            TearDown(true, std::make_exception_ptr(InvalidOperationException(QStringLiteral("The hub stopped answering"))));
        });
    }

    void Negotiated(QNetworkReply* reply)
    {
        reply->deleteLater();
        // A reply that is no longer the current negotiation must not touch the present opening.
        if (reply != _negotiation)
            return;
        // Cleared first, so that TearDown does not abort a reply that has already finished.
        _negotiation = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Tested before the general failure, which would cover these too: only
        // HubUnauthorizedException makes the next attempt renew the token.
        if (status == 401 || status == 403) {
            TearDown(true, std::make_exception_ptr(HubUnauthorizedException(QStringLiteral("The hub refused the credentials"))));
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            TearDown(true, std::make_exception_ptr(InvalidOperationException(
                               QStringLiteral("The hub negotiation failed: %1").arg(reply->errorString()))));
            return;
        }
        // With exceptions off, bad JSON gives a discarded value, which is no object and so ends
        // below as "no connection".
        const auto answer = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        QString connection = answer.is_object() ? Text(answer, "connectionToken") : QString();
        if (connection.isEmpty() && answer.is_object())
            connection = Text(answer, "connectionId");
        if (connection.isEmpty()) {
            TearDown(true, std::make_exception_ptr(InvalidOperationException(QStringLiteral("The hub negotiation gave no connection"))));
            return;
        }

        _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, _context.get());
        _socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(_options.MaxMessageBytes));
        _socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(_options.MaxMessageBytes));
        // The handshake goes out as soon as the socket is up; calls are refused until the hub has
        // answered it.
        QObject::connect(_socket, &QWebSocket::connected, _context.get(), [this] {
            Write({{"protocol", "json"}, {"version", 1}});
        });
        QObject::connect(_socket, &QWebSocket::textMessageReceived, _context.get(),
                         [this](const QString& text) { Received(text); });
        QObject::connect(_socket, &QWebSocket::disconnected, _context.get(), [this] {
            TearDown(true, NotConnectedError());
        });
        QNetworkRequest request(SocketAddress(_hub, connection));
        if (!_token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + _token.toUtf8());
        _socket->open(request);
    }

    void Write(const nlohmann::json& message)
    {
        if (!_socket)
            return;
        std::string text = message.dump();
        text.push_back(RecordSeparator);
        _socket->sendTextMessage(QString::fromStdString(text));
        // Every write after the handshake restarts the timer, so a ping goes out only when nothing
        // else was sent for a whole KeepAliveInterval.
        if (_handshaken)
            _keepAlive->start(_options.KeepAliveInterval);
    }

    void Received(const QString& text)
    {
        // Any text from the hub counts as a sign of life. By default 30000 ms of silence after the
        // last one ends the socket and lets Supervise reconnect.
        _serverTimeout->start(_options.ServerTimeout);
        _buffer += text.toStdString();
        // Counts everything buffered, so a message that comes in many frames without a separator
        // cannot grow without limit.
        if (static_cast<qint64>(_buffer.size()) > _options.MaxMessageBytes) {
            TearDown(true, std::make_exception_ptr(InvalidOperationException(QStringLiteral("A hub message was too large"))));
            return;
        }
        std::size_t end;
        // Handling a message can end the socket, so it is tested on each round. Text after the
        // last separator waits for the next frame: a whole ping followed by half a message handles
        // the ping and keeps the half.
        while (_socket && (end = _buffer.find(RecordSeparator)) != std::string::npos) {
            const auto message = nlohmann::json::parse(_buffer.substr(0, end), nullptr, false);
            _buffer.erase(0, end + 1);
            if (!message.is_object()) {
                TearDown(true, std::make_exception_ptr(InvalidOperationException(QStringLiteral("The hub sent no JSON"))));
                return;
            }
            Handle(message);
        }
    }

    void Handle(const nlohmann::json& message)
    {
        // The first message is the handshake answer, which carries no type: with an error text the
        // opening fails, otherwise the session is open.
        if (!_handshaken) {
            const QString error = Text(message, "error");
            if (!error.isEmpty()) {
                TearDown(true, std::make_exception_ptr(HubException(error)));
                return;
            }
            _handshaken = true;
            _handshakeTimer->stop();
            _keepAlive->start(_options.KeepAliveInterval);
            // Emptying _opened marks the opening as done; from here on TearDown reports through
            // _lost.
            if (auto opened = std::exchange(_opened, std::nullopt))
                opened->TrySetResult();
            return;
        }
        const auto type = message.find("type");
        if (type == message.end() || !type->is_number_integer())
            return;
        switch (type->get<int>()) {
        case Invocation: {
            const auto arguments = message.find("arguments");
            // Handlers are given an array in every case, an empty one when the message has none.
            const nlohmann::json values = arguments != message.end() && arguments->is_array() ? *arguments
                                                                                              : nlohmann::json::array();
            // The handlers run one after another on the network thread, so a slow one holds up the
            // socket, its timers and the other calls.
            for (const auto& handler : _handlers->For(Text(message, "target")))
                handler(values);
            break;
        }
        case Completion: {
            const auto pending = _pending.find(Text(message, "invocationId").toStdString());
            // An answer to no waiting call is ignored. A missing id reads as an empty string,
            // which matches none, as ids start at "1".
            if (pending == _pending.end())
                break;
            auto completion = pending->second;
            // Removed before it is completed, so a later TearDown does not find it again.
            _pending.erase(pending);
            const QString error = Text(message, "error");
            // The presence of the member decides, not its text: an empty error still fails the
            // call. An answer without a result completes with JSON null.
            if (message.contains("error"))
                completion.TrySetException(std::make_exception_ptr(HubException(error)));
            else
                completion.TrySetResult(message.value("result", nlohmann::json()));
            break;
        }
        case Close: {
            // Without the member the hub's close is final.
            const bool reconnect = message.value("allowReconnect", false);
            TearDown(reconnect, NotConnectedError());
            break;
        }
        default: break;
        }
    }

    // Ends the socket of this opening, if any; reports it once: as the
    // opening's failure while it was still opening, as the loss after.
    void TearDown(bool mayReconnect, std::exception_ptr error)
    {
        if (_negotiation) {
            // Disconnected before the abort, because abort emits finished and would call
            // Negotiated in the middle of the teardown.
            QObject::disconnect(_negotiation, nullptr, _context.get(), nullptr);
            _negotiation->abort();
            _negotiation->deleteLater();
            _negotiation = nullptr;
        }
        // The timers exist only after a first Open, and Stop or the destructor may come before it.
        if (_context) {
            _handshakeTimer->stop();
            _keepAlive->stop();
            _serverTimeout->stop();
        }
        // The signals are cut before the abort, whose disconnected signal would otherwise enter
        // TearDown again. The deletion is deferred because this may run inside one of the socket's
        // own signals.
        if (QWebSocket* socket = std::exchange(_socket, nullptr)) {
            QObject::disconnect(socket, nullptr, _context.get(), nullptr);
            socket->abort();
            socket->deleteLater();
        }
        _handshaken = false;
        _buffer.clear();
        for (auto& [id, completion] : std::exchange(_pending, {}))
            completion.TrySetException(NotConnectedError());
        // Only one of the two is told. A 401 during negotiation finds _opened and fails it with
        // the error; a socket dropped after the handshake finds only _lost and sets it to
        // mayReconnect. A second TearDown finds neither and reports nothing.
        if (auto opened = std::exchange(_opened, std::nullopt))
            opened->TrySetException(error);
        else if (auto lost = std::exchange(_lost, std::nullopt))
            lost->TrySetResult(mayReconnect);
        // After a failed opening nobody waits for the loss: OpenOnce throws before handing its
        // task out.
        _lost.reset();
    }

    QUrl _hub;
    HubOptions _options;
    std::shared_ptr<HubHandlers> _handlers;
    std::unique_ptr<QObject> _context;
    // This and the timers and socket below are owned by _context, the reply by the network
    // manager; the raw pointers only refer to them. A null _negotiation or _socket means none is
    // under way.
    QNetworkAccessManager* _http = nullptr;
    QTimer* _handshakeTimer = nullptr;
    QTimer* _keepAlive = nullptr;
    QTimer* _serverTimeout = nullptr;
    QNetworkReply* _negotiation = nullptr;
    QWebSocket* _socket = nullptr;
    QString _token;
    bool _handshaken = false;
    std::string _buffer;
    // Not reset by a new socket, so an id is not used twice within a session.
    std::uint64_t _nextInvocation = 0;
    std::map<std::string, TaskCompletionSource<nlohmann::json>> _pending;
    std::optional<TaskCompletionSource<void>> _opened;
    std::optional<TaskCompletionSource<bool>> _lost;
};

std::shared_ptr<HubConnection> HubConnection::Create(std::shared_ptr<CloudNetworkThread> networkThread, QUrl hub,
                                                     TokenProvider tokens, HubOptions options,
                                                     Notifications notifications)
{
    // The methods call shared_from_this, which needs a shared owner. The private Token lets
    // make_shared use the public constructor while keeping other code from calling it.
    return std::make_shared<HubConnection>(Token{}, std::move(networkThread), std::move(hub), std::move(tokens),
                                           std::move(options), std::move(notifications));
}

HubConnection::HubConnection(Token, std::shared_ptr<CloudNetworkThread> networkThread, QUrl hub, TokenProvider tokens,
                             HubOptions options, Notifications notifications)
    : _networkThread(std::move(networkThread)), _hub(std::move(hub)), _tokens(std::move(tokens)),
      _options(std::move(options)), _notifications(std::move(notifications)),
      _handlers(std::make_shared<HubHandlers>())
{
    _session = std::make_shared<HubSession>(_hub, _options, _handlers);
}

HubConnection::~HubConnection()
{
    // The session's sockets belong to the network thread: it goes there.
    _networkThread->Post([session = std::move(_session)]() mutable { session.reset(); });
}

// The outer task ends when the hub has accepted the handshake, the inner one when that socket is
// lost.
SharedTask<SharedTask<bool>> HubConnection::OpenOnce()
{
    auto self = shared_from_this();
    QString token;
    if (_tokens) {
        // The exchange makes one refusal ask for one renewal.
        const auto tokenTask = _tokens(_renewToken.exchange(false));
        token = co_await tokenTask;
    }
    TaskCompletionSource<void> opened;
    TaskCompletionSource<bool> lost;
    auto lostTask = lost.Task();
    const auto openedTask = opened.Task();
    _networkThread->Post([session = _session, token, opened, lost] { session->Open(token, opened, lost); });
    try {
        co_await openedTask;
    } catch (const HubUnauthorizedException&) {
        // Serves the reconnection attempts of this connection. With the default delays, a first
        // attempt refused at 0 ms makes the second, after a further 2000 ms, ask the provider with
        // renew set to true.
        _renewToken = true;
        throw;
    }
    co_return lostTask;
}

SharedTask<void> HubConnection::Start()
{
    // A failed start counts too: the object cannot be started again.
    if (_started.exchange(true))
        throw InvalidOperationException(QStringLiteral("The hub connection was started before"));
    auto self = shared_from_this();
    const auto opening = OpenOnce();
    auto lost = co_await opening;
    // Not awaited: supervision goes on after Start has returned. It begins only after a successful
    // opening, so a failed start raises no notification.
    Supervise(self, std::move(lost));
}

SharedTask<void> HubConnection::Stop()
{
    auto self = shared_from_this();
    // Requested before the socket is closed, so a reconnection delay ends early and Supervise
    // makes no further attempt. Stop waits for the session, not for the Closed notification.
    _stopping.request_stop();
    TaskCompletionSource<void> stopped;
    const auto stoppedTask = stopped.Task();
    _networkThread->Post([session = _session, stopped] {
        session->Stop();
        stopped.TrySetResult();
    });
    co_await stoppedTask;
}

SharedTask<nlohmann::json> HubConnection::Invoke(QString target, nlohmann::json arguments,
                                                 std::stop_token cancellation)
{
    auto self = shared_from_this();
    // An already stopped token must end the call here; the callback below would cancel the wait,
    // but the message would still be sent.
    if (cancellation.stop_requested())
        throw Shared::Types::Async::OperationCanceledException();
    TaskCompletionSource<nlohmann::json> completion;
    const auto completed = completion.Task();
    // Cancelling ends only the wait; the hub is not told. The session keeps the entry until an
    // answer or a teardown, whose Try call then changes nothing.
    std::stop_callback cancel(cancellation, [completion] { completion.TrySetCanceled(); });
    _networkThread->Post([session = _session, target, arguments = std::move(arguments), completion] {
        session->Send(target, arguments, completion);
    });
    co_return co_await completed;
}

std::unique_ptr<Shared::Types::IDisposable> HubConnection::On(const QString& target, Handler handler)
{
    std::lock_guard lock(_handlers->Mutex);
    const std::uint64_t id = _handlers->NextId++;
    const QString key = target.toLower();
    _handlers->ByTarget.emplace(key, std::make_pair(id, std::move(handler)));
    return std::make_unique<HandlerRegistration>(_handlers, key, id);
}

SharedTask<void> HubConnection::Notify(const Notification& notification)
{
    if (!notification)
        co_return;
    try {
        const auto raised = notification();
        co_await raised;
    } catch (...) {
        // The subscribers' own failures do not stop the connection's course.
    }
}

// The self parameter keeps the connection alive in the coroutine's frame. Once started, a
// connection therefore lives on without other owners until Stop, a final close or the last failed
// attempt.
SharedTask<void> HubConnection::Supervise(std::shared_ptr<HubConnection> self, SharedTask<bool> lost)
{
    const std::stop_token stopping = self->_stopping.get_token();
    for (;;) {
        const bool mayReconnect = co_await lost;
        // Stop may have come just after a loss that allowed reconnecting, so both are tested.
        if (stopping.stop_requested() || !mayReconnect)
            break;
        const auto reconnecting = Notify(self->_notifications.Reconnecting);
        co_await reconnecting;
        bool back = false;
        // Each loss begins again with the first delay. The defaults of 0, 2000, 10000 and 30000 ms
        // give four attempts with 42 seconds of waiting in all.
        for (const auto delay : self->_options.ReconnectDelays) {
            try {
                // Stop cancels the wait by an exception, which is swallowed here; the test after
                // it leaves the loop.
                const auto wait = Shared::Types::Async::Delay(delay, stopping);
                co_await wait;
            } catch (const Shared::Types::Async::OperationCanceledException&) {
            }
            if (stopping.stop_requested())
                break;
            try {
                const auto opening = self->OpenOnce();
                // Replaces the spent task, so the next round of the outer loop waits for the loss
                // of the new socket.
                lost = co_await opening;
                back = true;
                break;
            } catch (...) {
            }
        }
        if (!back || stopping.stop_requested()) {
            // A reconnection that made it just as Stop came is closed here.
            if (back) {
                const auto stop = self->Stop();
                co_await stop;
            }
            break;
        }
        const auto reconnected = Notify(self->_notifications.Reconnected);
        co_await reconnected;
    }
    // Every way out of the loop leads here, so Closed is notified once for each successful Start.
    const auto closed = Notify(self->_notifications.Closed);
    co_await closed;
}

} // namespace Kestrova::Cloud::Services::Private
