/*
 * Runs the hub handlers against a test service: handshake, invocations, refusals, lost
 * connections, reconnection and closing. A test sets the service's behaviour through Hub or
 * Control, acts through a SocketHandler or SignatureSocketHandler, and compares the handler's
 * state and events with the service's request log. Events and log entries can come later than the
 * call that causes them, so the tests poll with WaitUntil and keep their counts in atomics.
 */
#include "../CloudEndpointFixture.h"

#include "Kv.Cloud/Services/Private/DocumentDataSocketHandler.h"
#include "Kv.Cloud/Services/Private/HubConnection.h"
#include "Kv.Cloud/Services/Private/SignatureSocketHandler.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"

#include "Kv.DataModel/Cloud/Extensions/RootSocketDtoExtensions.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace HubConnectionTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Services::Private;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Types::Async::SharedTask;

// Hands out the token it holds and counts how often it was asked; a renewal
// switches to the renewed token.
class CountingAuthentication final : public Services::IAuthenticationService
{
public:
    std::optional<Data::AuthenticatedUser> User() const override
    {
        return Data::AuthenticatedUser(QStringLiteral("u"), {}, {}, {}, {}, {}, {});
    }
    SharedTask<Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Services::AuthenticationResult{};
    }
    SharedTask<QString> GetAccessToken() override
    {
        ++Asked;
        // A renewal may replace the token, so it is read under the lock; the counters are atomic
        // and need none.
        std::lock_guard lock(Mutex);
        co_return Token;
    }
    SharedTask<bool> TryAutoLogin() override
    {
        ++Renewed;
        std::lock_guard lock(Mutex);
        // Without a renewed token the old one stays, and the renewal still reports success.
        if (!RenewedToken.isEmpty())
            Token = RenewedToken;
        co_return true;
    }
    SharedTask<void> Clear() override { co_return; }

    std::mutex Mutex;
    QString Token;
    QString RenewedToken;
    std::atomic<int> Asked = 0;
    std::atomic<int> Renewed = 0;
};

// Counts each of the connection's three events and what IsConnected said as each came.
struct EventCounts
{
    std::atomic<int> Reconnecting = 0;
    std::atomic<int> Reconnected = 0;
    std::atomic<int> Disconnected = 0;
    std::atomic<bool> ConnectedWhileReconnecting = false;
    Kestrova::Shared::Types::Framework::EventConnection A, B, C;

    // The subscribed lambdas keep this object's address and a reference to the handler, so neither
    // may go while events can still come. A second call would overwrite the three stored
    // connections, so use one EventCounts per handler.
    template <typename Handler>
    void Follow(const Handler& handler)
    {
        A = handler.Reconnecting().Subscribe([this, &handler]() -> SharedTask<void> {
            // Stored before the counter rises, so a test that has seen Reconnecting change reads
            // the value that belongs to that event.
            ConnectedWhileReconnecting = handler.IsConnected();
            ++Reconnecting;
            co_return;
        });
        B = handler.Reconnected().Subscribe([this]() -> SharedTask<void> {
            ++Reconnected;
            co_return;
        });
        C = handler.Disconnected().Subscribe([this]() -> SharedTask<void> {
            ++Disconnected;
            co_return;
        });
    }
};

// Asks done first, so a condition that already holds costs no wait. Running this thread's events
// between the checks lets work queued for it go on. The limit adds up just the 5 ms sleeps, so the
// real wait can be longer than the number given.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000)
{
    for (int waited = 0; !done(); waited += 5) {
        if (waited > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

// Name the exception type and let T be deduced. Another type of exception passes through and fails
// the test, while a task that succeeds gives a text that matches no expected message.
template <typename Exception, typename T>
QString FailureOf(SharedTask<T> task)
{
    try {
        Kestrova::Testing::WaitFor(std::move(task));
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("(no failure)");
}

class HubConnectionTest : public Testing::CloudEndpointFixture
{
protected:
    void SetUp() override
    {
        CloudEndpointFixture::SetUp();
        // The token and the cloud state name the same user, so what the listeners send agrees with
        // who the service sees.
        Tokens->Token = TokenFor(AdaId());
        CloudState = std::make_shared<Kestrova::Testing::CloudStateStub>(AdaId());
    }

    static HubOptions Quick()
    {
        HubOptions options;
        options.KeepAliveInterval = std::chrono::milliseconds(200);
        // Four delays mean four reconnection attempts, with 0 + 20 + 20 + 20 = 60 ms of waiting
        // between them. The test that counts failed reconnections depends on the number of
        // entries.
        options.ReconnectDelays = {std::chrono::milliseconds(0), std::chrono::milliseconds(20),
                                   std::chrono::milliseconds(20), std::chrono::milliseconds(20)};
        return options;
    }

    // The handler comes back unconnected; the test must call Connect before it invokes or
    // subscribes.
    std::shared_ptr<SocketHandler> Notifications(HubOptions options = Quick())
    {
        return std::make_shared<SocketHandler>(Api, Tokens, options);
    }

    // The hub invocations the service saw, by method name.
    static QStringList Invoked(const QString& method = {})
    {
        QStringList names;
        for (const auto value : Server->RequestLog()) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("method")).toString() != QLatin1String("INVOKE"))
                continue;
            // The log keeps an invocation as an entry whose path ends in the hub method, so a path
            // ending in "/Ping" yields "Ping". An empty filter lets every name through, in log
            // order.
            const QString name = entry.value(QStringLiteral("path")).toString().section(QLatin1Char('/'), -1);
            if (method.isEmpty() || name == method)
                names.append(name);
        }
        return names;
    }
    // Counts refused negotiations as well, which makes it a count of connection attempts.
    static int Negotiations()
    {
        return Requests(QStringLiteral("/notification-hub/negotiate")).size();
    }
    static void Hub(const QString& control, const QJsonObject& body = {})
    {
        Control("POST", QStringLiteral("/__test__/hub/") + control, body);
    }

    std::shared_ptr<CountingAuthentication> Tokens = std::make_shared<CountingAuthentication>();
    std::shared_ptr<Kestrova::Testing::CloudStateStub> CloudState;
};

TEST_F(HubConnectionTest, ShakesHandsWithTheBearerTokenAndAnswersEachInvocationForm)
{
    const QString document = SeedDocument();
    auto hub = Notifications();
    std::atomic<int> broadcastVersion = 0;
    Wait(hub->Connect());
    ASSERT_TRUE(hub->IsConnected());
    // Subscribed after Connect, because On throws while there is no connection.
    auto subscription = hub->On<Data::RootSocketDto>(QStringLiteral("ReceiveBroadcast"), [&](Data::RootSocketDto message) {
        if (const auto payload = Data::RootSocketDtoExtensions::ToPayload<Data::BroadcastSocketDto>(message))
            broadcastVersion = payload->AnnotationProcessingVersion;
    });

    // Covers no argument, one argument and two arguments in turn; the log must show the calls in
    // this order.
    Wait(hub->InvokeAsync(QStringLiteral("Ping")));
    Wait(hub->InvokeAsync(QStringLiteral("Echo"), "one"));
    Wait(hub->InvokeAsync(QStringLiteral("DocumentListenStart"), document.toStdString(), AdaId().toStdString()));
    EXPECT_EQ(Invoked(), (QStringList{"Ping", "Echo", "DocumentListenStart"}));

    Hub(QStringLiteral("broadcast"), {{"annotationProcessingVersion", 2}});
    EXPECT_TRUE(WaitUntil([&] { return broadcastVersion == 2; }));

    // The token travels in headers only, never in an address.
    const auto log = Server->RequestLog();
    bool upgraded = false;
    for (const auto value : log) {
        const QJsonObject entry = value.toObject();
        // Keeps the requests that set up the connection and skips the invocations, which are
        // logged under the same kind of path.
        if (!entry.value(QStringLiteral("path")).toString().startsWith(QLatin1String("/api/v1/notification-hub")) ||
            entry.value(QStringLiteral("method")).toString() == QLatin1String("INVOKE"))
            continue;
        // The log holds just the scheme of the header, so the comparison shows that a bearer
        // header was sent without needing the token.
        EXPECT_EQ(entry.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer"));
        EXPECT_FALSE(entry.value(QStringLiteral("query")).toString().contains(Tokens->Token));
        // Status 101 is HTTP's switch to another protocol, here the WebSocket upgrade. Without
        // this flag the loop could pass after seeing nothing but the negotiation.
        upgraded = upgraded || entry.value(QStringLiteral("status")).toInt() == 101;
    }
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(Requests(QStringLiteral("/notification-hub/negotiate")),
              QStringList{QStringLiteral("POST /api/v1/notification-hub/negotiate?negotiateVersion=1")});

    EventCounts events;
    // Followed just before the close, so the count covers that step alone. A requested close
    // raises Disconnected too, possibly after the task of Close has finished, hence the wait.
    events.Follow(*hub);
    Wait(hub->Close());
    EXPECT_FALSE(hub->IsConnected());
    EXPECT_TRUE(WaitUntil([&] { return events.Disconnected == 1; }));
    subscription->Dispose();
}

TEST_F(HubConnectionTest, AFailureOnTheHubsSideFailsTheInvocation)
{
    // The document belongs to Bob, so Ada's request to listen to it is answered as if it did not
    // exist.
    const QString theirs = SeedDocument({{"ownerId", BobId()}});
    auto hub = Notifications();
    Wait(hub->Connect());
    // Makes the service refuse this method with the given text, which must come back unchanged as
    // the exception's message.
    Hub(QStringLiteral("fail"), {{"method", "DocumentListenStop"}, {"error", "Stop refused"}});
    struct Case
    {
        QString Method;
        std::vector<nlohmann::json> Arguments;
        QString Message;
    };
    const std::vector<Case> cases{
        {QStringLiteral("DocumentListenStart"), {theirs.toStdString(), AdaId().toStdString()}, QStringLiteral("No such document")},
        {QStringLiteral("DocumentListenStop"), {theirs.toStdString(), AdaId().toStdString()}, QStringLiteral("Stop refused")},
        {QStringLiteral("NoSuchMethod"), {}, QStringLiteral("Method does not exist.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Method.toStdString());
        // A case has either no arguments or two, as the arguments are passed on by index.
        const auto invoked = c.Arguments.empty() ? hub->InvokeAsync(c.Method)
                                                 : hub->InvokeAsync(c.Method, c.Arguments[0], c.Arguments[1]);
        EXPECT_EQ(FailureOf<HubException>(invoked), c.Message);
    }
    // The connection lives on after its calls failed.
    Wait(hub->InvokeAsync(QStringLiteral("Ping")));
    EXPECT_TRUE(hub->IsConnected());
}

TEST_F(HubConnectionTest, WithoutAConnectionNothingIsSentAndNothingRaised)
{
    auto hub = Notifications();
    EventCounts events;
    events.Follow(*hub);
    // An invocation reports the missing connection through its task, whereas On throws from the
    // call itself.
    EXPECT_EQ(FailureOf<InvalidOperationException>(hub->InvokeAsync(QStringLiteral("Ping"))),
              QStringLiteral("Socket is not connected"));
    EXPECT_THROW(hub->On<nlohmann::json>(QStringLiteral("ReceiveSelf"), [](nlohmann::json) {}), InvalidOperationException);
    // Closing a hub that never connected must complete without an exception.
    Wait(hub->Close());

    // A start the service refuses leaves it unconnected and quiet.
    Control("POST", QStringLiteral("/__test__/faults"),
            {{"method", "POST"}, {"path", "/api/v1/notification-hub/negotiate"}, {"status", 500}, {"times", 1}});
    // The fault is set for one request, so this attempt meets the 500 and the next one goes
    // through on the same handler.
    EXPECT_THROW(Wait(hub->Connect()), std::exception);
    EXPECT_FALSE(hub->IsConnected());
    Wait(hub->Connect());
    EXPECT_TRUE(hub->IsConnected());
    // Counts cannot be negative, so a sum of zero means that none of the events came, not even for
    // the successful first connection.
    EXPECT_EQ(events.Reconnecting + events.Reconnected + events.Disconnected, 0);
}

// A connection the service closes as soon as it is made must not stay
// "connected" when its close comes before Connect has taken it on.
TEST_F(HubConnectionTest, AConnectionClosedAsItStartsIsNeverLeftConnected)
{
    Hub(QStringLiteral("options"), {{"closeAfterHandshake", true}});
    auto hub = Notifications();
    EventCounts events;
    events.Follow(*hub);
    // Counts the attempts whose Connect returned normally. Both outcomes are allowed, because the
    // close may come before or after Connect takes the connection on.
    int taken = 0;
    // Which of the two happens depends on timing, so the attempt is repeated to give both a
    // chance.
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            Wait(hub->Connect());
            ++taken;
        } catch (const HubClosedException&) {
        }
        ASSERT_TRUE(WaitUntil([&] { return !hub->IsConnected(); }, 5000)) << "attempt " << attempt;
        // Waiting for the event here keeps one attempt's loss from being counted in the next.
        ASSERT_TRUE(WaitUntil([&] { return events.Disconnected == taken; }, 5000)) << "attempt " << attempt;
    }
    EXPECT_EQ(events.Disconnected, taken) << "only a connection taken on tells of its loss";

    Hub(QStringLiteral("options"), {{"closeAfterHandshake", false}});
    // The same handler must still be able to connect normally after the short-lived connections.
    Wait(hub->Connect());
    EXPECT_TRUE(hub->IsConnected());
}

TEST_F(HubConnectionTest, ARefusedNegotiationRenewsTheTokenBeforeTheNextAttempt)
{
    // Puts the valid token aside for the renewal and leaves an unusable one in its place.
    Tokens->RenewedToken = Tokens->Token;
    Tokens->Token = QStringLiteral("expired.token.here");
    auto hub = Notifications();
    EXPECT_THROW(Wait(hub->Connect()), HubUnauthorizedException);
    // The refused attempt does not renew by itself; the next Connect does so before it negotiates,
    // and so succeeds.
    EXPECT_EQ(Tokens->Renewed, 0);
    Wait(hub->Connect());
    EXPECT_EQ(Tokens->Renewed, 1);
    EXPECT_TRUE(hub->IsConnected());
}

TEST_F(HubConnectionTest, AnInvocationStillWaitingFailsWhenTheConnectionGoes)
{
    const QString document = SeedDocument();
    auto hub = Notifications();
    Wait(hub->Connect());
    // The service takes this call but leaves it unanswered, which keeps the task pending.
    Hub(QStringLiteral("hang"), {{"method", "DocumentListenStart"}});
    const auto waiting = hub->InvokeAsync(QStringLiteral("DocumentListenStart"), document.toStdString(), AdaId().toStdString());
    // The drop must hit a call that the service has already received, not one still on its way
    // out.
    ASSERT_TRUE(WaitUntil([&] { return Invoked(QStringLiteral("DocumentListenStart")).size() == 1; }));
    Hub(QStringLiteral("drop"));
    // The pending call fails with the same error as a call made without a connection; it does not
    // wait for a reconnection.
    EXPECT_EQ(FailureOf<InvalidOperationException>(waiting), QStringLiteral("Socket is not connected"));
}

TEST_F(HubConnectionTest, SuppressedPingsEndInTheServerTimeOut)
{
    Hub(QStringLiteral("options"), {{"pings", false}});
    HubOptions options = Quick();
    // With the pings off, 600 ms of silence must count as a lost connection, although nothing
    // closed the socket.
    options.ServerTimeout = std::chrono::milliseconds(600);
    auto hub = Notifications(options);
    EventCounts events;
    events.Follow(*hub);
    Wait(hub->Connect());
    // At least one and not exactly one, since the silence can end a reconnected connection as well
    // until the pings are back.
    ASSERT_TRUE(WaitUntil([&] { return events.Reconnecting >= 1; }));
    EXPECT_TRUE(events.ConnectedWhileReconnecting);
    EXPECT_TRUE(hub->IsConnected());
    // Pinged again, the reconnected connection stays.
    Hub(QStringLiteral("options"), {{"pings", true}, {"keepAliveMs", 100}});
    // Pings 100 ms apart arrive well within the 600 ms limit, so the connection is no longer given
    // up.
    EXPECT_TRUE(WaitUntil([&] { return events.Reconnected >= 1; }));
    EXPECT_TRUE(hub->IsConnected());
}

TEST_F(HubConnectionTest, AnAbruptDropReconnectsWithAFreshTokenAndListensAgainPerOpenDocument)
{
    const QString first = SeedDocument({{"pages", QJsonArray{"p1"}}});
    const QString second = SeedDocument({{"pages", QJsonArray{"p1"}}});
    const QString closed = SeedDocument({{"pages", QJsonArray{"p1"}}});
    auto hub = Notifications();
    EventCounts events;
    events.Follow(*hub);
    Wait(hub->Connect());
    std::vector<std::unique_ptr<DocumentDataSocketHandler>> listeners;
    for (const QString& id : {first, second, closed}) {
        listeners.push_back(std::make_unique<DocumentDataSocketHandler>(hub, CloudState, id));
        Wait(listeners.back()->Start());
    }
    listeners.back()->Dispose();
    // Dispose does not hand back a task, so the test waits until the stop has reached the service;
    // otherwise the drop could overtake it.
    ASSERT_TRUE(WaitUntil([&] { return Invoked(QStringLiteral("DocumentListenStop")).size() == 1; }));
    // Taken before the drop, so that any increase comes from the reconnection.
    const int asked = Tokens->Asked;

    Hub(QStringLiteral("drop"));
    ASSERT_TRUE(WaitUntil([&] { return events.Reconnected == 1; }));
    // Three starts from the beginning plus two repeated ones make five; the disposed listener must
    // not add a sixth.
    EXPECT_TRUE(WaitUntil([&] { return Invoked(QStringLiteral("DocumentListenStart")).size() == 5; }));
    EXPECT_EQ(events.Reconnecting, 1);
    EXPECT_TRUE(events.ConnectedWhileReconnecting);
    EXPECT_TRUE(hub->IsConnected());
    // The reconnection has to ask for a token again and not reuse the one from the first
    // connection.
    EXPECT_GT(Tokens->Asked, asked);

    // The service sends the open documents' page data to the new socket.
    const auto connections = Server->Send("GET", QStringLiteral("/__test__/hub/connections"));
    const auto listening = QJsonDocument::fromJson(connections.Body).array().at(0).toObject().value(QStringLiteral("documents")).toArray();
    EXPECT_EQ(listening.size(), 2);
    EXPECT_EQ(events.Disconnected, 0);
}

TEST_F(HubConnectionTest, FourFailedReconnectionsCloseTheConnectionOnce)
{
    auto hub = Notifications();
    EventCounts events;
    events.Follow(*hub);
    Wait(hub->Connect());
    // No number of times is given here, unlike the single 500 above, because the fault has to
    // outlast the four attempts.
    Control("POST", QStringLiteral("/__test__/faults"),
            {{"method", "POST"}, {"path", "/api/v1/notification-hub/negotiate"}, {"status", 503}});
    Hub(QStringLiteral("drop"));
    ASSERT_TRUE(WaitUntil([&] { return events.Disconnected == 1; }));
    // The event may be counted before the state has changed, so the state is polled too.
    EXPECT_TRUE(WaitUntil([&] { return !hub->IsConnected(); }));
    EXPECT_EQ(events.Reconnecting, 1);
    EXPECT_EQ(events.Reconnected, 0);
    // One negotiation from Connect and one for each of the four delays set in Quick.
    EXPECT_EQ(Negotiations(), 1 + 4);
    EXPECT_EQ(FailureOf<InvalidOperationException>(hub->InvokeAsync(QStringLiteral("Ping"))),
              QStringLiteral("Socket is not connected"));
    // Closing a connection that is already lost must not raise Disconnected a second time.
    Wait(hub->Close());
    EXPECT_EQ(events.Disconnected, 1);
}

TEST_F(HubConnectionTest, TheClientGroupHubIsAnonymousAndRelaysThePhonesMessages)
{
    // This handler is built without an authentication service, so it has no token to send.
    auto hub = std::make_shared<SignatureSocketHandler>(Api, Quick());
    Wait(hub->Connect());
    // The message handler may run on another thread than the test, so the list is guarded while
    // messages come in.
    std::mutex mutex;
    QStringList statuses;
    auto subscription = hub->On<nlohmann::json>(QStringLiteral("ReceiveGroupMessage"), [&](nlohmann::json message) {
        std::lock_guard lock(mutex);
        statuses.append(QString::fromStdString(message.value("status", std::string())));
    });
    Wait(hub->InvokeAsync(QStringLiteral("GroupListenStart"), "group-1"));
    // The sender must not get its own message back: "ready" may not appear among the statuses
    // checked below.
    Wait(hub->InvokeAsync(QStringLiteral("SendGroupMessage"), "group-1", nlohmann::json{{"status", "ready"}}));
    // Sends two messages in one go, which must arrive in the order given.
    Hub(QStringLiteral("phone"),
        {{"groupId", "group-1"}, {"messages", QJsonArray{QJsonObject{{"status", "ok"}}, QJsonObject{{"status", "submit"}}}}});
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return statuses.size() == 2;
    }));
    EXPECT_EQ(statuses, (QStringList{"ok", "submit"}));
    for (const auto value : Server->RequestLog()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("path")).toString().contains(QLatin1String("client-group-hub"))) {
            // A null entry means the request had no authorization header at all.
            EXPECT_TRUE(entry.value(QStringLiteral("authorization")).isNull());
        }
    }
    Wait(hub->Close());
    EXPECT_FALSE(hub->IsConnected());
}

} // namespace HubConnectionTest
