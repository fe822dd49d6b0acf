/*
 * Checks how the signature socket operations join and leave a group and how they treat the
 * messages that arrive for it. A recording hub takes the place of the connection: it keeps each
 * sent call as one line of text and each registered handler in a map. The tests drive Start, Stop
 * and HandleReceiveSignatureData, raise the hub's Reconnected event by hand, and compare the
 * recorded lines and the callback's results with what they expect.
 */
#include "Kv.Cloud/Services/Private/ISignatureSocketHandler.h"
#include "Kv.Cloud/Services/SignatureSocketOperations.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <map>

namespace SignatureSocketOperationsTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Services;
using namespace Kestrova::Cloud::Services::Private;
using Kestrova::Shared::Types::Async::SharedTask;

// The anonymous hub as the operations see it: what they send and register.
class RecordingGroupHub final : public ISignatureSocketHandler
{
public:
    bool IsConnected() const override { return Connected; }
    SharedTask<void> Connect() override
    {
        ++Connects;
        Connected = true;
        co_return;
    }
    SharedTask<void> Close() override { co_return; }
    SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1, std::stop_token) override
    {
        // The argument is written as JSON, so a string keeps its quotes: method GroupListenStart
        // with g1 is recorded as GroupListenStart "g1".
        Sent.append(method + QLatin1Char(' ') + QString::fromStdString(argument1.dump()));
        co_return;
    }
    SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1, nlohmann::json argument2,
                                 std::stop_token) override
    {
        Sent.append(method + QLatin1Char(' ') + QString::fromStdString(argument1.dump()) + QLatin1Char(' ') +
                    QString::fromStdString(argument2.dump()));
        co_return;
    }
    const AsyncEvent& Reconnecting() const override { return _reconnecting; }
    const AsyncEvent& Reconnected() const override { return _reconnected; }
    const AsyncEvent& Disconnected() const override { return _disconnected; }

    QStringList Sent;
    bool Connected = false;
    int Connects = 0;
    std::map<int, std::function<void(const nlohmann::json&)>> Handlers;

protected:
    // The method name is ignored, so the tests can count handlers but not tell which method each
    // belongs to. The handler stays in the map until the returned registration is disposed;
    // destroying the registration alone does not remove it.
    std::unique_ptr<Kestrova::Shared::Types::IDisposable>
    OnArguments(const QString&, std::function<void(const nlohmann::json&)> handler) override
    {
        const int id = ++_nextId;
        Handlers.emplace(id, std::move(handler));
        struct Registration final : Kestrova::Shared::Types::IDisposable
        {
            // A plain pointer: the hub has to be alive whenever Dispose is called.
            RecordingGroupHub* Hub;
            int Id;
            void Dispose() override { Hub->Handlers.erase(Id); }
        };
        auto registration = std::make_unique<Registration>();
        registration->Hub = this;
        registration->Id = id;
        return registration;
    }

private:
    int _nextId = 0;
    AsyncEvent _reconnecting;
    AsyncEvent _reconnected;
    AsyncEvent _disconnected;
};

class WebSignatureSocketTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingGroupHub> Hub = std::make_shared<RecordingGroupHub>();
    std::shared_ptr<SignatureSocketOperations> Operations = std::make_shared<SignatureSocketOperations>(Hub);
    QStringList Received;
    // Notes only whether an annotation came with the call, so "none" means the callback ran
    // without one, while an empty Received means it did not run.
    ISignatureSocketOperations::SignatureCallback Callback = [this](std::optional<Data::SignatureAnnotationDto> annotation) {
        Received.append(annotation ? QStringLiteral("signature") : QStringLiteral("none"));
    };
};

TEST_F(WebSignatureSocketTest, JoinsTheGroupOnceAndAgainAfterAReconnection)
{
    // Without a group there is nothing to join, so not even a connection is opened.
    Kestrova::Testing::WaitFor(Operations->Start(QString(), Callback));
    EXPECT_EQ(Hub->Connects, 0);
    EXPECT_TRUE(Hub->Sent.isEmpty());

    Kestrova::Testing::WaitFor(Operations->Start(QStringLiteral("g1"), Callback));
    Kestrova::Testing::WaitFor(Operations->Start(QStringLiteral("g1"), Callback));
    EXPECT_EQ(Hub->Connects, 1);
    EXPECT_EQ(Hub->Handlers.size(), 1u);
    // The second Start for g1 sent nothing. The second GroupListenStart below comes from this
    // event, since a new connection has to join the group again.
    Kestrova::Testing::WaitFor(Hub->Reconnected().Raise());
    EXPECT_EQ(Hub->Sent, (QStringList{"GroupListenStart \"g1\"", "GroupListenStart \"g1\""}));

    Kestrova::Testing::WaitFor(Operations->Stop());
    Kestrova::Testing::WaitFor(Operations->Stop());
    Kestrova::Testing::WaitFor(Hub->Reconnected().Raise());
    // Two joins and one leave. The second Stop and the reconnection after it add nothing, as no
    // group is joined any more.
    EXPECT_EQ(Hub->Sent.size(), 3);
    EXPECT_EQ(Hub->Sent.back(), QStringLiteral("GroupListenStop \"g1\""));
    EXPECT_TRUE(Hub->Handlers.empty());
}

TEST_F(WebSignatureSocketTest, ThePhonesMessagesAreAnsweredOrHandedOnAndTheRestDropped)
{
    const nlohmann::json signature{{"status", "submit"}, {"annotation", {{"name", "Ada"}}}};
    nlohmann::json oversized = signature;
    // The name alone has MaxAnnotationBytes characters, and the JSON around it, {"name":""}, adds
    // 11 more, so the annotation is just over the limit.
    oversized["annotation"]["name"] = std::string(SignatureSocketOperations::MaxAnnotationBytes, 'x');
    struct Case
    {
        const char* Name;
        nlohmann::json Message;
        QStringList Sent;
        QStringList Received;
    };
    // Each row gives the message, the lines the hub should have sent and the callback's notes. A
    // row with both lists empty is a message that must be dropped without an answer and without an
    // exception.
    const std::vector<Case> cases{
        {"ready", {{"status", "ready"}}, {"SendGroupMessage \"g1\" {\"status\":\"ok\"}"}, {}},
        {"ready in capitals", {{"status", "READY"}}, {"SendGroupMessage \"g1\" {\"status\":\"ok\"}"}, {}},
        {"ok", {{"status", "ok"}}, {}, {"none"}},
        {"submit", signature, {}, {"signature"}},
        {"submit that does not read", {{"status", "submit"}, {"annotation", "not a signature"}}, {}, {}},
        {"submit too large", oversized, {}, {}},
        {"other status", {{"status", "bye"}}, {}, {}},
        {"no status", {{"annotation", {}}}, {}, {}},
        {"not an object", "ready", {}, {}},
    };
    Kestrova::Testing::WaitFor(Operations->Start(QStringLiteral("g1"), Callback));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first pass also clears the GroupListenStart line left by Start.
        Hub->Sent.clear();
        Received.clear();
        Kestrova::Testing::WaitFor(Operations->HandleReceiveSignatureData(c.Message));
        EXPECT_EQ(Hub->Sent, c.Sent);
        EXPECT_EQ(Received, c.Received);
    }
    // Still listening after what it dropped; a submit without a callback is only logged.
    Kestrova::Testing::WaitFor(Operations->Start(QStringLiteral("g1"), {}));
    // The same message gave "signature" in the loop. Received stays empty now, which shows that a
    // Start for the group already joined still replaces the callback, while the handler count
    // stays at one.
    Kestrova::Testing::WaitFor(Operations->HandleReceiveSignatureData(signature));
    EXPECT_TRUE(Received.empty());
    EXPECT_EQ(Hub->Handlers.size(), 1u);
}

} // namespace SignatureSocketOperationsTest
