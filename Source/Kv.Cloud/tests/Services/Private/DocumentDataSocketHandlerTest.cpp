/*
 * Drives a document listener through starting, reconnecting, message routing and disposal without
 * any network. RecordingHub takes the hub's place: it logs invocations in Sent, keeps the live
 * handlers in Registrations and throws for the methods named in Failing. The fixture builds
 * listeners over that hub and a stub state whose user is "ada". The tests then raise the hub's
 * events or call Deliver, and compare the log, the registrations or the actions that ran. The
 * start task or the raised event is waited for before the log is read, while Dispose must have
 * done its work by the time it returns.
 */
#include "Kv.Cloud/Services/Private/DocumentDataSocketHandler.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace DocumentDataSocketHandlerTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Services::Private;
using Kestrova::Shared::Types::Async::SharedTask;

// The hub as the listener sees it: records what is sent, holds the
// registrations, and fails the methods it is told to.
class RecordingHub final : public ISocketHandler
{
public:
    bool IsConnected() const override { return Connected; }
    SharedTask<void> Connect() override { co_return; }
    SharedTask<void> Close() override { co_return; }
    SharedTask<void> InvokeAsync(QString method, std::stop_token) override { return Invoke(method, {}); }
    SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1, nlohmann::json argument2,
                                 std::stop_token) override
    {
        // Two plain values in braces become a JSON array, so "doc-1" and "ada" are logged as
        // ["doc-1","ada"]. The form without arguments logs a JSON null instead.
        return Invoke(method, {argument1, argument2});
    }
    const AsyncEvent& Reconnecting() const override { return _reconnecting; }
    const AsyncEvent& Reconnected() const override { return _reconnected; }
    const AsyncEvent& Disconnected() const override { return _disconnected; }

    // Runs the matching handlers before it returns, so a test can check their effects on the next
    // line. The message is wrapped in a one-element array because a handler takes the whole
    // argument list of an invocation.
    void Deliver(const QString& method, const nlohmann::json& message)
    {
        // The loop walks a copy, so a handler may dispose its registration, and so erase it from
        // the map, without invalidating the iteration.
        for (const auto& [id, registration] : std::map(Registrations))
            if (registration.first == method)
                registration.second(nlohmann::json::array({message}));
    }

    std::vector<std::pair<QString, nlohmann::json>> Sent;
    std::set<QString> Failing;
    // Keyed by id and not by method name, so several handlers for one method can coexist and be
    // removed one by one.
    std::map<int, std::pair<QString, std::function<void(const nlohmann::json&)>>> Registrations;
    bool Connected = true;

protected:
    std::unique_ptr<Kestrova::Shared::Types::IDisposable>
    OnArguments(const QString& method, std::function<void(const nlohmann::json&)> handler) override
    {
        // Ids count up from 1 and are not reused, so an old handle cannot remove a newer handler.
        const int id = ++_nextId;
        Registrations.emplace(id, std::make_pair(method, std::move(handler)));
        struct Registration final : Kestrova::Shared::Types::IDisposable
        {
            // A plain pointer: the hub must still exist when the handle is disposed. Destroying
            // the handle without Dispose leaves the handler registered.
            RecordingHub* Hub;
            int Id;
            // Erasing an id that is already gone does nothing, so a second Dispose is harmless.
            void Dispose() override { Hub->Registrations.erase(Id); }
        };
        auto registration = std::make_unique<Registration>();
        registration->Hub = this;
        registration->Id = id;
        return registration;
    }

private:
    // The co_return makes this a coroutine, so the exception ends up in the task and reaches
    // whoever waits for it. The parameters are taken by value to live in the coroutine's frame.
    SharedTask<void> Invoke(QString method, nlohmann::json arguments)
    {
        // Logged before the failure check, so a refused call still appears in Sent; the refused
        // start and stop cases below count on that.
        Sent.emplace_back(method, arguments);
        if (Failing.count(method))
            throw Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("Socket is not connected"));
        co_return;
    }

    int _nextId = 0;
    AsyncEvent _reconnecting;
    AsyncEvent _reconnected;
    AsyncEvent _disconnected;
};

// The nested pairs become a JSON object because each starts with a string key. The payload may be
// any JSON value, which lets a test send one that is no record.
nlohmann::json Message(const char* type, nlohmann::json payload)
{
    return {{"correlationId", "c"}, {"notificationType", type}, {"sourceUserId", "bob"}, {"payload", std::move(payload)}};
}

class DocumentListeningTest : public ::testing::Test
{
protected:
    std::unique_ptr<DocumentDataSocketHandler> Listener()
    {
        return std::make_unique<DocumentDataSocketHandler>(Hub, State, QStringLiteral("doc-1"));
    }
    QStringList Sent() const
    {
        QStringList names;
        for (const auto& [method, arguments] : Hub->Sent)
            names.append(method);
        return names;
    }

    std::shared_ptr<RecordingHub> Hub = std::make_shared<RecordingHub>();
    std::shared_ptr<Kestrova::Testing::CloudStateStub> State = std::make_shared<Kestrova::Testing::CloudStateStub>(QStringLiteral("ada"));
};

TEST_F(DocumentListeningTest, RejectsMissingCollaboratorsInOrder)
{
    EXPECT_THROW(DocumentDataSocketHandler(nullptr, nullptr, QStringLiteral("d")), Kestrova::Shared::Diagnostics::ArgumentNullException);
    try {
        // The hub is valid here, so the exception has to name the state parameter. FAIL is reached
        // only if the constructor accepts the null.
        DocumentDataSocketHandler(Hub, nullptr, QStringLiteral("d"));
        FAIL();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("appCloudState"));
    }
}

TEST_F(DocumentListeningTest, StartsOnceWithTheDocumentAndTheUser)
{
    auto listener = Listener();
    Kestrova::Testing::WaitFor(listener->Start());
    // The second start must complete without another request or another registration.
    Kestrova::Testing::WaitFor(listener->Start());
    ASSERT_EQ(Hub->Sent.size(), 1u);
    EXPECT_EQ(Hub->Sent[0].first, DocumentDataSocketHandler::StartListeningCommand);
    EXPECT_EQ(Hub->Sent[0].second, nlohmann::json::array({"doc-1", "ada"}));
    EXPECT_EQ(Hub->Registrations.size(), 1u);

    // Without a user the id goes as null.
    State->SetUserId({});
    // A reconnection makes the listener send its start request again. The user is looked up at
    // that moment, since the id changed after the listener was built.
    Kestrova::Testing::WaitFor(Hub->Reconnected().Raise());
    EXPECT_EQ(Hub->Sent.back().second, nlohmann::json::array({"doc-1", nullptr}));
}

TEST_F(DocumentListeningTest, AFailedListenRequestStillCountsAsStarted)
{
    Hub->Failing.insert(DocumentDataSocketHandler::StartListeningCommand);
    auto listener = Listener();
    EXPECT_THROW(Kestrova::Testing::WaitFor(listener->Start()), std::exception);
    // The refused start still has to be matched by a stop, so the listener must count as started
    // before the outcome of its request is known.
    listener->Dispose();
    EXPECT_EQ(Sent(), (QStringList{"DocumentListenStart", "DocumentListenStop"}));
}

// The stop request goes out only over a live connection, and its failure must not escape Dispose.
// In both situations the registration and the reconnect subscription still have to go.
TEST_F(DocumentListeningTest, DisposingReleasesEverythingAndListensNoMore)
{
    struct Case
    {
        const char* Name;
        bool Connected;
        bool FailStop;
        QStringList Sent;
    };
    const std::vector<Case> cases{
        {"connected", true, false, {"DocumentListenStart", "DocumentListenStop"}},
        {"stop refused", true, true, {"DocumentListenStart", "DocumentListenStop"}},
        {"after the connection closed", false, false, {"DocumentListenStart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new hub gives each case an empty log; Listener picks up whichever hub the fixture
        // holds at that moment.
        Hub = std::make_shared<RecordingHub>();
        if (c.FailStop)
            Hub->Failing.insert(DocumentDataSocketHandler::StopListeningCommand);
        auto listener = Listener();
        Kestrova::Testing::WaitFor(listener->Start());
        // Changed after the start, so that the listener has something to stop in the closed case
        // too.
        Hub->Connected = c.Connected;
        listener->Dispose();
        listener->Dispose();
        EXPECT_EQ(Sent(), c.Sent);
        EXPECT_TRUE(Hub->Registrations.empty());
        // If the subscription were still in place, this would add another start request to the
        // log.
        Kestrova::Testing::WaitFor(Hub->Reconnected().Raise());
        EXPECT_EQ(Sent(), c.Sent) << "a disposed listener listens again";
    }
}

// Three of the seven messages find an action. Annotation a2 is for p2, which has just a
// calibration action, and the calibration for p1 meets the reverse. The broadcast has no action,
// and the payload that is a mere string must be dropped without an exception.
TEST_F(DocumentListeningTest, RoutesPageDataByKindAndPage)
{
    auto listener = Listener();
    Kestrova::Testing::WaitFor(listener->Start());
    QStringList seen;
    EXPECT_FALSE(listener->SetAnnotationAction(QStringLiteral("p1"), [&](const Data::RootSocketDto&, const auto& record) {
        seen.append(QStringLiteral("annotation ") + record.AnnotationId);
    }));
    listener->SetCalibrationAction(QStringLiteral("p2"), [&](const Data::RootSocketDto&, const auto& record) {
        seen.append(QStringLiteral("calibration ") + record.PageId);
    });
    listener->SetBookmarkAction([&](const Data::RootSocketDto& message) { seen.append(QStringLiteral("bookmark ") + message.SourceUserId); });

    const auto& receive = DocumentDataSocketHandler::ReceiveCommand;
    Hub->Deliver(receive, Message("Annotation", {{"annotationId", "a1"}, {"pageId", "p1"}}));
    Hub->Deliver(receive, Message("Annotation", {{"annotationId", "a2"}, {"pageId", "p2"}}));
    Hub->Deliver(receive, Message("Calibration", {{"pageId", "p1"}}));
    Hub->Deliver(receive, Message("Calibration", {{"pageId", "p2"}}));
    Hub->Deliver(receive, Message("Bookmark", {{"id", "b1"}}));
    Hub->Deliver(receive, Message("Broadcast", {{"apv", 2}}));
    Hub->Deliver(receive, Message("Annotation", "not a record"));
    EXPECT_EQ(seen, (QStringList{"annotation a1", "calibration p2", "bookmark bob"}));
}

// The setters return whether the listener is left with no action of any kind. Removing p1's
// annotation leaves p2's calibration, removing that leaves the bookmark action, and clearing the
// bookmark finally gives true.
TEST_F(DocumentListeningTest, IsEmptyOnlyWithoutAnyAction)
{
    auto listener = Listener();
    const auto none = DocumentDataSocketHandler::AnnotationAction();
    EXPECT_TRUE(listener->SetAnnotationAction(QStringLiteral("unknown"), none));
    EXPECT_FALSE(listener->SetAnnotationAction(QStringLiteral("p1"), [](const auto&, const auto&) {}));
    EXPECT_FALSE(listener->SetCalibrationAction(QStringLiteral("p2"), [](const auto&, const auto&) {}));
    EXPECT_FALSE(listener->SetAnnotationAction(QStringLiteral("p1"), none));
    EXPECT_FALSE(listener->SetBookmarkAction([](const auto&) {}));
    EXPECT_FALSE(listener->SetCalibrationAction(QStringLiteral("p2"), {}));
    EXPECT_TRUE(listener->SetBookmarkAction({}));
}

} // namespace DocumentDataSocketHandlerTest
