#include "CloudCacheFixture.h"

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.Cloud/Services/Private/ISocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "KvTesting/RecordingLoggingService.h"

#include <map>
#include <mutex>

namespace SocketOperationsTest {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Services;
using namespace Kestrova::Cloud::Services::Private;
using Kestrova::Cloud::Enumerations::CloudResourceType;
using Kestrova::Shared::Types::Async::SharedTask;

// A hub that connects when told to, closes with its Disconnected raised
// apart, and delivers what the test pushes.
class ScriptedHub final : public ISocketHandler
{
public:
    bool IsConnected() const override { return Connected; }
    SharedTask<void> Connect() override
    {
        // Counted before the refusal, so failed attempts are included.
        ++Connects;
        if (Refuse)
            throw Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("refused"));
        Connected = true;
        co_return;
    }
    SharedTask<void> Close() override
    {
        Connected = false;
        // Connected is already false when the handlers run, and Close does not wait for them. Code
        // that needs the effects of the disconnection has to wait for those separately.
        Kestrova::Shared::Types::Async::FireAndForget(_disconnected.Raise());
        co_return;
    }
    SharedTask<void> InvokeAsync(QString, std::stop_token) override { co_return; }
    SharedTask<void> InvokeAsync(QString method, nlohmann::json, nlohmann::json, std::stop_token) override
    {
        std::lock_guard lock(Mutex);
        // Only the method name is kept; the two arguments are dropped.
        Invoked.append(method);
        co_return;
    }
    const AsyncEvent& Reconnecting() const override { return _reconnecting; }
    const AsyncEvent& Reconnected() const override { return _reconnected; }
    const AsyncEvent& Disconnected() const override { return _disconnected; }

    // Plays the server's part: hands one message to the handlers registered for the method at this
    // moment. With none registered the message is lost, as nothing is queued here.
    void Push(const QString& method, const nlohmann::json& message)
    {
        std::vector<std::function<void(const nlohmann::json&)>> handlers;
        {
            std::lock_guard lock(Mutex);
            for (const auto& [id, registration] : Registrations)
                if (registration.first == method)
                    handlers.push_back(registration.second);
        }
        // Called on copies and outside the lock, because a handler that disposes its registration
        // locks Mutex again, and std::mutex must not be locked twice by one thread. The message is
        // wrapped in an array, since handlers take the list of a call's arguments.
        for (const auto& handler : handlers)
            handler(nlohmann::json::array({message}));
    }
    int Registered(const QString& method) const
    {
        std::lock_guard lock(Mutex);
        int count = 0;
        // The comparison adds 1 for each registration of this method and 0 for others.
        for (const auto& [id, registration] : Registrations)
            count += registration.first == method;
        return count;
    }

    mutable std::mutex Mutex;
    std::atomic<bool> Connected = false;
    std::atomic<bool> Refuse = false;
    std::atomic<int> Connects = 0;
    QStringList Invoked;
    // Keyed by a running id rather than by method, so a second registration for one method shows
    // up in Registered instead of replacing the first.
    std::map<int, std::pair<QString, std::function<void(const nlohmann::json&)>>> Registrations;

protected:
    std::unique_ptr<Kestrova::Shared::Types::IDisposable>
    OnArguments(const QString& method, std::function<void(const nlohmann::json&)> handler) override
    {
        std::lock_guard lock(Mutex);
        const int id = ++_nextId;
        Registrations.emplace(id, std::make_pair(method, std::move(handler)));
        struct Registration final : Kestrova::Shared::Types::IDisposable
        {
            ScriptedHub* Hub;
            int Id;
            // Erasing by id makes a second Dispose harmless, as ids are not reused. The hub must
            // still be alive.
            void Dispose() override
            {
                std::lock_guard lock(Hub->Mutex);
                Hub->Registrations.erase(Id);
            }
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

// Keeps the order of starts and stops as text, with the resource type as its number: starting a
// Config resource gives "start 1".
class RecordingPolling final : public IPollOperations
{
public:
    SharedTask<void> StartResource(CloudResource resource) override
    {
        std::lock_guard lock(Mutex);
        Log.append(QStringLiteral("start %1").arg(static_cast<int>(resource.Type)));
        co_return;
    }
    SharedTask<void> StopResource(CloudResource resource) override
    {
        std::lock_guard lock(Mutex);
        Log.append(QStringLiteral("stop %1").arg(static_cast<int>(resource.Type)));
        co_return;
    }
    QStringList Taken()
    {
        std::lock_guard lock(Mutex);
        // Reading also empties the log, so each check in a test sees just the entries added since
        // the one before.
        return std::exchange(Log, {});
    }
    std::mutex Mutex;
    QStringList Log;
};

// Its refresh of the document list lets a message arrive while it runs.
class RecordingDownloads final : public IDownloadOperations
{
public:
    SharedTask<void> Refresh(CloudResource resource) override
    {
        // Runs inside the refresh, before its task completes, so whatever the hook pushes reaches
        // the operations while they are still waiting for this refresh.
        if (resource.Type == CloudResourceType::Documents && DuringRefresh)
            DuringRefresh();
        co_return;
    }
    std::function<void()> DuringRefresh;
};

// A cloud state whose online flag the test switches and which keeps the published socket statuses.
// Unlike the polling log, Published does not empty the list, so tests compare the whole history.
class AvailableCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    using CloudStateStub::CloudStateStub;
    bool IsAvailableOnlineApi() const override { return Available; }
    void SetSocketStatus(const QString& status) override
    {
        std::lock_guard lock(Mutex);
        Statuses.append(status);
    }
    QStringList Published()
    {
        std::lock_guard lock(Mutex);
        return Statuses;
    }
    void SetAvailable(bool available)
    {
        // Set before the event is raised, so that a listener which reads IsAvailableOnlineApi in
        // its handler sees the new value.
        Available = available;
        PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi"));
    }
    // Assigning this directly changes the answer without an event. Tests do so before they create
    // the operations, to have them start out online.
    std::atomic<bool> Available = false;
    std::mutex Mutex;
    QStringList Statuses;
};

class SocketOperationsTest : public Kestrova::Cloud::Services::Testing::CloudCacheFixture
{
protected:
    std::shared_ptr<SocketOperations> Operations()
    {
        return SocketOperations::Create(Repository, Polling, Cloud, Downloads, Hub);
    }
    static CloudResource Of(CloudResourceType type)
    {
        // Starts from a config resource and overwrites just the type, which is what these tests
        // tell resources apart by.
        CloudResource resource = CloudResource::CreateConfigResource();
        resource.Type = type;
        return resource;
    }

    void TearDown() override
    {
        // The sink was attached to the static Logger, which outlives the test, so it has to be
        // detached here or it would go on receiving entries from later tests.
        if (_sink)
            Kestrova::Shared::Diagnostics::Logging::Logger::Detach(_sink);
        CloudCacheFixture::TearDown();
    }
    // Call it before the action whose log entries matter: construction of the operations can
    // already log.
    std::shared_ptr<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService> AttachSinkHere()
    {
        _sink = std::make_shared<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService>(
            Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Verbose, false);
        Kestrova::Shared::Diagnostics::Logging::Logger::Attach(_sink);
        return _sink;
    }
    // Stores document d1 both as a list entry titled "Old" and as a full record, so that a change
    // message has both places to update.
    void DocumentMetaDataDtoSeed()
    {
        Data::DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("d1");
        entry.Title = QStringLiteral("Old");
        Wait(Repository->SetDocuments({entry}));
        Data::DocumentDto full;
        full.Id = entry.Id;
        Wait(Repository->SetDocument(full));
    }
    QString Title()
    {
        // A fresh recorder for each call reads the list as it is now. An absent or empty list
        // gives an empty title, so polling with WaitUntil can simply go on.
        Kestrova::Cloud::Services::Testing::Recorder<DocumentListEvent> events(Wait(Repository->GetDocuments()));
        const auto& list = events.Last()->List;
        return list && !list->isEmpty() ? list->first().Title : QString();
    }

    std::shared_ptr<ScriptedHub> Hub = std::make_shared<ScriptedHub>();
    std::shared_ptr<RecordingPolling> Polling = std::make_shared<RecordingPolling>();
    std::shared_ptr<RecordingDownloads> Downloads = std::make_shared<RecordingDownloads>();
    std::shared_ptr<AvailableCloudState> Cloud = std::make_shared<AvailableCloudState>(QStringLiteral("me"));

private:
    std::shared_ptr<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService> _sink;
};

// The table pairs seven kinds that must be accepted with three that must not. Document is refused
// although Documents is accepted, so the two are easy to mix up here.
TEST_F(SocketOperationsTest, HandlesItsSevenKindsOnly)
{
    auto operations = Operations();
    const std::vector<std::pair<CloudResourceType, bool>> cases{
        {CloudResourceType::Config, true},        {CloudResourceType::Documents, true},
        {CloudResourceType::Annotation, true},    {CloudResourceType::Bookmarks, true},
        {CloudResourceType::Calibration, true},   {CloudResourceType::Usage, true},
        {CloudResourceType::UserSignatures, true}, {CloudResourceType::Document, false},
        {CloudResourceType::DocumentPdf, false},  {CloudResourceType::RecentDocuments, false},
    };
    for (const auto& [type, handled] : cases)
        EXPECT_EQ(operations->CanHandle(Of(type)), handled) << static_cast<int>(type);
}

TEST_F(SocketOperationsTest, OfflineItPollsAndOnlineItListensInstead)
{
    auto operations = Operations();
    EXPECT_EQ(Hub->Connects, 0);
    // Available is still false, so the resource falls back to polling and no connection or status
    // appears.
    Wait(operations->StartResource(Of(CloudResourceType::Config)));
    EXPECT_EQ(Polling->Taken(), QStringList{"start 1"});
    EXPECT_TRUE(Cloud->Published().isEmpty());

    Cloud->SetAvailable(true);
    // SetAvailable gives back no task to wait for, so the test watches the state instead.
    ASSERT_TRUE(WaitUntil([&] { return operations->State() == ConnectionState::Connected; }));
    // The polling begun while offline is ended once the socket takes over; otherwise the resource
    // would be served twice.
    EXPECT_EQ(Polling->Taken(), QStringList{"stop 1"});
    EXPECT_EQ(Hub->Registered(SocketOperations::ReceiveBroadcastMethod), 1);
    EXPECT_EQ(Cloud->Published(), QStringList{"Connected"});

    // Going offline closes the connection and polls again; back online it listens again.
    Cloud->SetAvailable(false);
    ASSERT_TRUE(WaitUntil([&] { return operations->State() == ConnectionState::Disconnected; }));
    EXPECT_EQ(Polling->Taken(), QStringList{"start 1"});
    // The list holds both statuses because it is never emptied, while Taken above returned just
    // the new start.
    EXPECT_EQ(Cloud->Published(), (QStringList{"Connected", "Disconnected"}));
    Cloud->SetAvailable(true);
    ASSERT_TRUE(WaitUntil([&] { return operations->State() == ConnectionState::Connected; }));
    EXPECT_EQ(Polling->Taken(), QStringList{"stop 1"});
    // One connection for each time the state went online, on the same operations and with the
    // resource started just once by the test.
    EXPECT_EQ(Hub->Connects, 2);
}

TEST_F(SocketOperationsTest, ARefusedConnectionIsLoggedAndRetriedOnTheTimer)
{
    const auto log = AttachSinkHere();
    // Both flags are set before the operations exist, so that their very first attempt is made and
    // refused.
    Hub->Refuse = true;
    Cloud->Available = true;
    // The first attempt runs to its end within the construction here.
    auto operations = Operations();
    EXPECT_TRUE(operations->IsRetryTimerRunning());
    bool logged = false;
    // Other entries may be logged as well, so the test looks for this message anywhere in the log.
    for (const auto& entry : log->Entries)
        logged = logged || entry.Message == QLatin1String("Failed to connect the socket");
    EXPECT_TRUE(logged);
    EXPECT_EQ(operations->State(), ConnectionState::Disconnected);
    // With the connection refused the cloud counts as available, yet the resource must be polled:
    // what decides is the connection state, not availability.
    Wait(operations->StartResource(Of(CloudResourceType::Documents)));
    EXPECT_EQ(Polling->Taken(), QStringList{"start 5"});
}

TEST_F(SocketOperationsTest, StoppingWhileDisconnectedStopsThePollingOnce)
{
    auto operations = Operations();
    Wait(operations->StartResource(Of(CloudResourceType::Usage)));
    // Started twice on purpose: a single stop below must still end the polling, and with one "stop
    // 13", not one for each start.
    Wait(operations->StartResource(Of(CloudResourceType::Usage)));
    // Throws away the start entries, so that the next check sees the stop alone.
    Polling->Taken();
    Wait(operations->StopResource(Of(CloudResourceType::Usage)));
    EXPECT_EQ(Polling->Taken(), QStringList{"stop 13"});
}

TEST_F(SocketOperationsTest, AMessageDuringTheFirstRefreshIsAppliedAfterIt)
{
    // The entry has to exist first, because the messages below change d1 and the test looks for
    // its new title.
    DocumentMetaDataDtoSeed();
    Cloud->Available = true;
    auto operations = Operations();
    ASSERT_TRUE(WaitUntil([&] { return operations->State() == ConnectionState::Connected; }));
    // Set only after the connection stands and before the resource starts, so the hook runs in
    // that resource's first refresh. The two messages differ in title alone, which makes their
    // order visible.
    Downloads->DuringRefresh = [&] {
        Hub->Push(SocketOperations::ReceiveDocumentMethod,
                  {{"notificationType", "Document"},
                   {"payload", {{"documentId", "d1"}, {"actionPerformed", "Changed"}, {"title", "First"}}}});
        Hub->Push(SocketOperations::ReceiveDocumentMethod,
                  {{"notificationType", "Document"},
                   {"payload", {{"documentId", "d1"}, {"actionPerformed", "Changed"}, {"title", "Second"}}}});
    };
    Wait(operations->StartResource(Of(CloudResourceType::Documents)));
    EXPECT_EQ(Hub->Registered(SocketOperations::ReceiveDocumentMethod), 1);
    // "Old" would mean the messages were lost and "First" that the later one was dropped or
    // applied too early. Only both applied in order end with "Second".
    EXPECT_TRUE(WaitUntil([&] { return Title() == QLatin1String("Second"); }));
    // The handler writes the full record after the list: the test ends only
    // once it has, so no write is left to finish over a cache that is gone.
    EXPECT_TRUE(WaitUntil([&] {
        // The stream may hold no value yet, or its last value may be empty, so both are ruled out
        // before the title is read.
        const auto kept = Wait(Repository->GetDocument(QStringLiteral("d1")))->KeptValues();
        return !kept.empty() && kept.back() && kept.back()->Title == QLatin1String("Second");
    }));
}

} // namespace SocketOperationsTest
