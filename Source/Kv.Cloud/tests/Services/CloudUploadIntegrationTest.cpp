// Local edits of a cloud page reach the reference service through the upload
// service, on the system clock.
#include "CloudDownloadFixture.h"
#include "UploadFakes.h"

#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/CloudUploadService.h"
#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace cloud_upload_integration_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using Data::AnnotationChangeCommandDto;
using Data::AnnotationDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;
using Enumerations::UploadStatus;

// The real document data service, with the ids of the commands each
// answered request carried.
class CommandLog final : public Services::IDocumentDataService
{
public:
    template <typename T>
    using Task = Kestrova::Shared::Types::Async::SharedTask<T>;

    explicit CommandLog(std::shared_ptr<Services::IDocumentDataService> inner) : _inner(std::move(inner)) {}

    // Returns a copy made under the lock, so a test can go through it while further requests are
    // being answered.
    std::map<QString, int> Arrivals() const
    {
        std::lock_guard guard(_mutex);
        return _arrivals;
    }

    // Counts the ids of a request after the inner service has answered it. A request that ends in
    // an exception adds nothing, so the map tells how often a command was answered and not how
    // often it was sent.
    Task<QList<Data::UploadAnnotationResponseDto>> SendCommands(QString documentId, QString pageId,
                                                                Data::AnnotationUploadRootDto root, std::stop_token stop,
                                                                QString correlationId) override
    {
        // Collected first, because the root is moved into the inner call just below.
        QStringList ids;
        for (const auto& command : root.Commands)
            ids.append(command->Id);
        auto sending = _inner->SendCommands(documentId, pageId, std::move(root), stop, correlationId);
        auto results = co_await std::move(sending);
        // Taken after the await. A lock held across it could be released on another thread than
        // the one that took it, which a mutex does not allow.
        std::lock_guard guard(_mutex);
        for (const QString& id : ids)
            ++_arrivals[id];
        co_return results;
    }
    Task<bool> IsHashUpToDate(QString d, QString p, QString h) override { return _inner->IsHashUpToDate(d, p, h); }
    Task<Data::AnnotationIndexDto> GetAnnotationIndex(QString d, QString p) override
    {
        return _inner->GetAnnotationIndex(d, p);
    }
    Task<QList<Data::AnnotationRootDto>> GetAnnotations(QString d, QString p, QStringList ids) override
    {
        return _inner->GetAnnotations(d, p, ids);
    }
    // Passed on without counting, so commands that went this way would not appear in Arrivals.
    Task<QList<Data::UploadAnnotationResponseDto>> UploadBulkAnnotations(QString d, Data::Annotation::AnnotationBulkUploadDto b,
                                                                         QString c, std::stop_token s) override
    {
        return _inner->UploadBulkAnnotations(d, b, c, s);
    }
    Task<QList<Data::BookmarkDto>> GetBookmarks(QString d) override { return _inner->GetBookmarks(d); }
    Task<void> SendBookmarkCommands(QString d, QList<Data::BookmarkCommandDto> c, std::stop_token s, QString id) override
    {
        return _inner->SendBookmarkCommands(d, c, s, id);
    }
    Task<std::optional<Data::CalibrationDto>> GetCalibration(QString d, QString p) override
    {
        return _inner->GetCalibration(d, p);
    }
    Task<void> SetCalibration(QString d, QString p, Data::CalibrationDto c, QString id) override
    {
        return _inner->SetCalibration(d, p, c, id);
    }
    Task<void> DeleteCalibration(QString d, QString p) override { return _inner->DeleteCalibration(d, p); }

private:
    const std::shared_ptr<Services::IDocumentDataService> _inner;
    // Mutable so that the const Arrivals can lock it.
    mutable std::mutex _mutex;
    std::map<QString, int> _arrivals;
};

// A session whose renewal hands out the tokens the test minted, one each,
// and fails while the test says so (the token held then stays as it was).
class RenewingAuthentication final : public Services::IAuthenticationService
{
public:
    RenewingAuthentication(QString userId, QString token) : _userId(std::move(userId)), _token(std::move(token)) {}

    // Tokens are handed out in the order they were added, one for each successful renewal.
    void AddFresh(const QString& token)
    {
        std::lock_guard guard(_mutex);
        _fresh.push_back(token);
    }
    void SetRenews(bool renews) { _renews = renews; }
    int Renewals() const { return _renewals; }

    std::optional<Data::AuthenticatedUser> User() const override
    {
        return Data::AuthenticatedUser(_userId, QStringLiteral("Ada"), QStringLiteral("Byron"), {}, {}, {}, {});
    }
    Kestrova::Shared::Types::Async::SharedTask<Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Services::AuthenticationResult{};
    }
    // Gives the current token under the lock, as a renewal may replace it from another thread.
    Kestrova::Shared::Types::Async::SharedTask<QString> GetAccessToken() override
    {
        std::lock_guard guard(_mutex);
        co_return _token;
    }
    // Replaces the current token with the oldest fresh one. When renewal is switched off or no
    // token is left it returns false, and the token and the counter stay as they are. Renewals
    // therefore counts successes and not attempts.
    Kestrova::Shared::Types::Async::SharedTask<bool> TryAutoLogin() override
    {
        std::lock_guard guard(_mutex);
        if (!_renews || _fresh.empty())
            co_return false;
        _token = _fresh.front();
        _fresh.erase(_fresh.begin());
        ++_renewals;
        co_return true;
    }
    Kestrova::Shared::Types::Async::SharedTask<void> Clear() override { co_return; }

private:
    const QString _userId;
    mutable std::mutex _mutex;
    QString _token;
    std::vector<QString> _fresh;
    std::atomic<bool> _renews{true};
    std::atomic<int> _renewals{0};
};

// Wires an upload service to the real cache and the reference service, with a log in between and a
// host that records the statuses it is told. The service is not created in SetUp: a test can first
// replace Log or prepare faults and then call Start.
class CloudUploadIntegrationTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        // Wraps the fixture's data service, so the requests are real and just their answers are
        // counted.
        Log = std::make_shared<CommandLog>(DataService);
        Document = SeedAnnotatedDocument({Page});
        Host = std::make_shared<Services::Testing::StatusRecordingHost>(Document);
        Hosts->Add(Host);
    }
    void TearDown() override
    {
        // Lets a running batch finish before the service and then the base fixture go away. A test
        // that stopped before Start has no service to wait for.
        if (Service)
            WaitUntilHolds([this] { return !Service->HasBatchRunning(); });
        Service.reset();
        CloudDownloadFixture::TearDown();
    }

    void Start()
    {
        // Uses whatever Repository and Log are at this moment. A test that swaps one of them must
        // do so before calling this, and may call it again to build a second service over the same
        // state.
        Service = Services::CloudUploadService::Create(Repository, Log, Hosts, Online,
                                                       std::make_shared<Services::AnnotationUploadManager>(), Tracker);
        // Returns after the service has registered, so edits made next meet a service that is
        // already listening.
        ASSERT_TRUE(WaitUntilHolds([this] { return Service->IsRegistered(); }));
    }
    // A change of annotation id that starts from revision.
    void Edit(AnnotationCommandType type, const QString& id, int revision)
    {
        AnnotationDto annotation;
        annotation.AnnotationId = id;
        // The annotation carries the revision it will have after the change. A new one starts from
        // 0 and is sent as 1, the revision EachStoredOnce looks for.
        annotation.Revision = revision + 1;
        UploadAnnotationDto entry(std::make_shared<AnnotationChangeCommandDto>(annotation, type));
        // Waits until the cache has taken the command, so edits are queued in the order of the
        // calls.
        Wait(Repository->AddPendingAnnotationCommands(Document, Page, {entry}, {}));
    }
    // Counts commands not yet sent successfully. Those already sent can still be in the same
    // queue, where QueuedIds lists them but this does not.
    int Pending()
    {
        int count = 0;
        for (const auto& entry : Wait(Repository->GetPendingAnnotationCommands(Document, Page)))
            count += entry.State == CommandState::Pending ? 1 : 0;
        return count;
    }
    // The cache keeps a list of pending uploads under its own key. A list that was never written
    // counts as an empty one.
    bool NoMarker()
    {
        return Wait(Repository->GetFileData<PendingUploadList>(Services::DataRepository::_pendingUploadsKey))
            .value_or(PendingUploadList())
            .isEmpty();
    }
    QString PostPath() const { return Api1(QStringLiteral("/documents/%1/data/%2/annotations").arg(Document, Page)); }
    qsizetype Posts() { return Requests(QStringLiteral("POST ") + PostPath()).size(); }
    // The end state of an upload: no batch at work, nothing pending, no marker left and the host
    // told that uploads are complete. Commands that were sent and await the service's records do
    // not prevent it.
    bool Settled()
    {
        return !Service->HasBatchRunning() && Pending() == 0 && NoMarker() &&
               Host->LastStatus() == UploadStatus::UploadsComplete;
    }

    qsizetype StoredAnnotations()
    {
        // Reads the first page. A document without pages gives 0, so the function can be polled at
        // a time when nothing is stored.
        const QJsonArray pages = StoredDocument(Document).value(QStringLiteral("pages")).toArray();
        return pages.isEmpty() ? 0 : pages[0].toObject().value(QStringLiteral("annotations")).toArray().size();
    }
    // Every stored annotation of the page was applied once: revision 1 each.
    bool EachStoredOnce()
    {
        const QJsonArray pages = StoredDocument(Document).value(QStringLiteral("pages")).toArray();
        // A missing document must not pass as stored correctly. A page without annotations does
        // pass, which is why the callers compare the number of annotations as well.
        if (pages.isEmpty())
            return false;
        for (const auto annotation : pages[0].toObject().value(QStringLiteral("annotations")).toArray())
            if (annotation.toObject().value(QStringLiteral("revision")).toInt() != 1)
                return false;
        return true;
    }
    void ExpectEachArrivedOnce(const QStringList& ids)
    {
        const auto arrivals = Log->Arrivals();
        for (const QString& id : ids) {
            // An id the log has not seen counts as 0, so a lost command fails just as a repeated
            // one does.
            const auto found = arrivals.find(id);
            EXPECT_EQ(found == arrivals.end() ? 0 : found->second, 1) << id.toStdString();
        }
    }

    // Whether a hub connection of the service's listens to the document.
    static bool ServiceHasListener(const QString& documentId)
    {
        // Asks the service itself. The client's own connected state does not tell whether the
        // service has registered the document for that connection.
        const auto answer = Server->Send("GET", QStringLiteral("/__test__/hub/connections"));
        for (const auto value : QJsonDocument::fromJson(answer.Body).array())
            if (value.toObject().value(QStringLiteral("documents")).toArray().contains(documentId))
                return true;
        return false;
    }

    // Whether the service took the order to hold its hub pushes or let them go.
    static bool HoldPushes(bool hold)
    {
        return Control("POST", QStringLiteral("/__test__/hub/hold"), {{QStringLiteral("hold"), hold}})
            .contains(hold ? QStringLiteral("held") : QStringLiteral("released"));
    }

    QStringList QueuedIds()
    {
        QStringList ids;
        // Takes entries in whatever state, sent ones included.
        for (const auto& entry : Wait(Repository->GetPendingAnnotationCommands(Document, Page)))
            ids.append(entry.Data->Id);
        return ids;
    }

    const QString Page = QStringLiteral("p1");
    std::shared_ptr<CommandLog> Log;
    QString Document;
    std::shared_ptr<Services::Testing::FakeHostQuery> Hosts = std::make_shared<Services::Testing::FakeHostQuery>();
    std::shared_ptr<Services::Testing::StatusRecordingHost> Host;
    std::shared_ptr<Services::CloudUploadService> Service;
    // Shared with a hub listener's change processor.
    std::shared_ptr<Services::AnnotationUploadTracker> Tracker = std::make_shared<Services::AnnotationUploadTracker>();
};

// Makes far more edits than requests should be needed, then checks that batching kept the number
// of requests low and that no annotation was lost.
TEST_F(CloudUploadIntegrationTest, ABurstOfEditsOnOnePageGoesInAFewRequestsAndEndsClean)
{
    Start();
    // 500 new annotations, as fast as the cache takes them.
    for (int n = 0; n < 500; ++n)
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("a%1").arg(n, 3, 10, QLatin1Char('0')), 0);
    ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000))
        << "pending " << Pending() << ", posts " << Posts();
    // One request per sampled batch, never one per edit.
    EXPECT_GE(Posts(), 1);
    // Under 100 requests for 500 edits means more than 5 commands in a request on average.
    EXPECT_LT(Posts(), 100);
    const QJsonArray pages = StoredDocument(Document).value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].toObject().value(QStringLiteral("annotations")).toArray().size(), 500);
}

// Cuts the connection state in the middle of a burst and looks for commands lost or sent twice
// around the switch.
TEST_F(CloudUploadIntegrationTest, GoingOfflineInABurstAndBackSendsEachCommandOnce)
{
    Start();
    for (int n = 0; n < 200; ++n) {
        // Edits 0 to 99 are made online and 100 to 199 offline. The latter can only be queued
        // until the state is switched back.
        if (n == 100)
            Online->SetOnline(false);
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("o%1").arg(n, 3, 10, QLatin1Char('0')), 0);
    }
    const QStringList queued = QueuedIds();
    Online->SetOnline(true);
    ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000)) << "pending " << Pending();
    // The full 200 shows that the queue had kept both the commands made before the switch and
    // those made after it.
    ASSERT_EQ(queued.size(), 200);
    ExpectEachArrivedOnce(queued);
}

// Replaces the upload service and the repository while a request is under way. The second pair has
// just the folder to learn from what is still to be sent, while the log stays the same and counts
// across both.
TEST_F(CloudUploadIntegrationTest, RebuiltOverTheSameFolderInTheMiddleOfABatchNothingIsLostOrStranded)
{
    Start();
    // Holds up the first request by 1.5 seconds, which leaves time to queue more edits and drop
    // the service while the batch runs. Later requests are not slowed.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), PostPath()},
                      {QStringLiteral("delayMs"), 1500},
                      {QStringLiteral("times"), 1}});
    for (int n = 0; n < 5; ++n)
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("first%1").arg(n), 0);
    ASSERT_TRUE(WaitUntilHolds([this] { return Service->HasBatchRunning(); }));
    // Queued while the first request is held up.
    for (int n = 0; n < 5; ++n)
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("late%1").arg(n), 0);
    Service.reset();
    // Opens the same cache folder with a new repository, so nothing the old one held in memory is
    // carried over. Start then builds the new service on it.
    Repository = std::make_shared<Services::DataRepository>(
        std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
            Folder.filePath(QStringLiteral("Cache")), Kestrova::Shared::Services::Storage::StorageType::LocalState),
        Online, Settings);
    Start();
    ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000)) << "pending " << Pending();
    const QStringList queued = QueuedIds();
    // Five from the held batch and five queued behind it.
    ASSERT_EQ(queued.size(), 10);
    ExpectEachArrivedOnce(queued);
}

// Runs three kinds of failure one after the other on one service. Each row begins where the last
// one settled, so an error seen in a row belongs to that row.
TEST_F(CloudUploadIntegrationTest, RefusedRequestsLeaveTheCommandsPendingUntilTheRetrySendsThem)
{
    struct Row
    {
        const char* Name;
        QJsonObject Fault;
    };
    const std::vector<Row> rows = {
        // A POST that failed goes once: the service may have acted on it.
        {"a server error", {{QStringLiteral("statuses"), QJsonArray{500}}}},
        // The network layer may resend once on a reset connection.
        {"reset connections", {{QStringLiteral("drop"), true}, {QStringLiteral("times"), 2}}},
        {"repeated refusals of the sign-in", {{QStringLiteral("statuses"), QJsonArray{401, 401, 401, 401}}}},
    };
    Start();
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Copied, because the method and the path common to all rows are added to it.
        QJsonObject fault = row.Fault;
        fault.insert(QStringLiteral("method"), QStringLiteral("POST"));
        fault.insert(QStringLiteral("path"), PostPath());
        Server->AddFault(fault);
        const auto postsBefore = Posts();
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("r%1").arg(++n), 0);
        // The row before ended with the status for completed uploads, so this cannot be met by an
        // old error.
        ASSERT_TRUE(WaitUntilHolds([this] { return Host->LastStatus() == UploadStatus::UploadError; }));
        // The refused command must still be pending and the marker still present, since these are
        // what a retry works from.
        EXPECT_EQ(Pending(), 1);
        EXPECT_FALSE(NoMarker());
        // No new edit: the retry alone brings it through.
        ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000));
        // The count was taken before the edit, so this shows that requests went out during this
        // row.
        EXPECT_GT(Posts(), postsBefore);
    }
}

// First lets renewal succeed three times in a row, where the user should see no error. Then
// renewal itself fails, and the commands must stay pending until a token is available again.
TEST_F(CloudUploadIntegrationTest, AccessRefusedAgainAndAgainIsRenewedAndWhenRenewalFailsTheCommandsWaitForTheNextSignIn)
{
    auto auth = std::make_shared<RenewingAuthentication>(AdaId(), TokenFor(AdaId()));
    auto web = std::make_shared<Services::WebService>(Device, auth, App, State);
    // Replaces the log from SetUp with one whose requests use the renewing session. It has to
    // happen before Start, which hands the log to the service.
    Log = std::make_shared<CommandLog>(std::make_shared<Services::DocumentDataService>(web, Api, Online, Settings));
    Start();
    QStringList sent;
    const auto burst = [&](const QString& prefix, int count) {
        for (int n = 0; n < count; ++n) {
            sent.append(QStringLiteral("%1%2").arg(prefix).arg(n));
            Edit(AnnotationCommandType::AddAnnot, sent.last(), 0);
        }
    };
    // Each burst finds the token it holds refused by the service.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The old tokens are revoked before the fresh one is made, so that the fresh one is still
        // accepted.
        Server->RevokeAccessTokens();
        auth->AddFresh(TokenFor(AdaId()));
        burst(QStringLiteral("round%1-").arg(round), 20);
        ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000)) << "pending " << Pending();
        // One renewal per round, though a round queues 20 commands: a refusal must not use up more
        // than the one fresh token.
        EXPECT_EQ(auth->Renewals(), round);
    }
    const auto statuses = Host->Statuses();
    // A refusal cured by renewal stays hidden from the host, which is told of no error in the
    // three rounds.
    EXPECT_EQ(std::count(statuses.cbegin(), statuses.cend(), UploadStatus::UploadError), 0);

    // Renewal refused: nothing is taken as sent.
    auth->SetRenews(false);
    Server->RevokeAccessTokens();
    burst(QStringLiteral("refused-"), 10);
    ASSERT_TRUE(WaitUntilHolds([this] { return Host->LastStatus() == UploadStatus::UploadError; }, 60000));
    // Just the last 10 are pending. The 60 of the earlier rounds were sent.
    EXPECT_EQ(Pending(), 10);
    EXPECT_FALSE(NoMarker());
    // Signed in again: the retry alone brings them through.
    auth->AddFresh(TokenFor(AdaId()));
    auth->SetRenews(true);
    ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000)) << "pending " << Pending();
    // Three rounds and the final sign-in. The failed attempts in between are not counted.
    EXPECT_EQ(auth->Renewals(), 4);
    // 3 times 20 and 10 more, 70 annotations in all.
    EXPECT_EQ(StoredAnnotations(), sent.size());
    EXPECT_TRUE(EachStoredOnce());
    // Sent commands stay queued until the service's saved records confirm them (no hub here).
    const QStringList commands = QueuedIds();
    EXPECT_EQ(commands.size(), sent.size());
    ExpectEachArrivedOnce(commands);
}

// The notification hub over the fixture's cache, on a cloud state of its own
// that stays online, retrying a lost connection every second.
struct HubListener
{
    HubListener(const std::shared_ptr<Services::ApiVersionService>& api,
                const std::shared_ptr<TokenAuthentication>& auth, const QString& userId,
                const std::shared_ptr<Services::DataRepository>& repository,
                const std::shared_ptr<Services::DownloadOperations>& downloads,
                std::shared_ptr<Services::AnnotationUploadTracker> uploads = {})
    {
        // Separate from the fixture's Online, so a test can take the uploads offline while the hub
        // stays connected.
        State = std::make_shared<SwitchableCloudState>(true, userId);
        Poll = std::make_shared<Services::PollOperations>(State, downloads);
        Hub = std::make_shared<Services::Private::SocketHandler>(api, auth);
        Sockets = Services::SocketOperations::Create(repository, Poll, State, downloads, Hub, 1,
                                                     [downloads](const QString& documentId, const QString& pageId) {
                                                         // Pages are locked through the download operations,
                                                         // so changes from the hub and downloads of the same
                                                         // page use one lock. The captured pointer keeps
                                                         // those operations alive as long as the function.
                                                         return downloads->LockPage(documentId, pageId);
                                                     },
                                                     std::move(uploads));
    }
    // Drops the socket operations first and then waits for the hub to close. The listener is a
    // local of the test, so this is over before the fixture's TearDown begins.
    ~HubListener()
    {
        Sockets.reset();
        Kestrova::Testing::WaitFor(Hub->Close());
    }
    std::shared_ptr<SwitchableCloudState> State;
    std::shared_ptr<Services::PollOperations> Poll;
    std::shared_ptr<Services::Private::SocketHandler> Hub;
    std::shared_ptr<Services::SocketOperations> Sockets;
};

// Covers the case where the service has stored a batch but its answer never arrives. The client
// must send the commands again, and the service must not apply them a second time.
TEST_F(CloudUploadIntegrationTest, KilledWhileAnsweringAnUploadAndRestartedTheServiceHasEachCommandOnceAndTheQueueEmpties)
{
    HubListener listener(Api, Auth, AdaId(), Repository, Operations);
    ASSERT_TRUE(WaitUntilHolds([&] { return listener.Sockets->State() == Services::ConnectionState::Connected; }));
    Wait(listener.Sockets->StartResource(Services::CloudResource::CreateAnnotationResource(Document, Page)));
    // The service must know the listener before the edits start, otherwise its pushes would have
    // nobody to go to.
    ASSERT_TRUE(WaitUntilHolds([&] { return ServiceHasListener(Document); }));
    // The first request is stored, then its answer waits for ever, and the
    // service's records of it go down with the service.
    ASSERT_TRUE(HoldPushes(true));
    // The answer is held for ten minutes, far longer than the waits below, so the request can end
    // only through the kill. The fault is used up by the first request.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), PostPath()},
                      {QStringLiteral("holdAnswerMs"), 600000},
                      {QStringLiteral("times"), 1}});
    Start();
    for (int n = 0; n < 5; ++n)
        Edit(AnnotationCommandType::AddAnnot, QStringLiteral("k%1").arg(n), 0);
    const QStringList queued = QueuedIds();
    ASSERT_EQ(queued.size(), 5);
    // Kills the service only after it has stored something, so the resend really meets commands
    // already applied.
    ASSERT_TRUE(WaitUntilHolds([this] { return StoredAnnotations() > 0; }));
    Server->Kill();
    ASSERT_TRUE(WaitUntilHolds([this] { return Host->LastStatus() == UploadStatus::UploadError; }, 60000));
    EXPECT_EQ(Pending(), 5) << "an unanswered command is not taken as sent";
    // The uploads wait until the hub is back, so the service's pushes have a
    // listener; a batch queued behind the killed one ends first.
    Online->SetOnline(false);
    ASSERT_TRUE(WaitUntilHolds([this] { return !Service->HasBatchRunning(); }, 60000));
    ASSERT_TRUE(Server->Restart()) << Server->Error().toStdString();
    ASSERT_TRUE(WaitUntilHolds([&] { return ServiceHasListener(Document); }, 60000));
    // The service's records wait, so the commands are seen sent and waiting.
    ASSERT_TRUE(HoldPushes(true));
    Online->SetOnline(true);
    ASSERT_TRUE(WaitUntilHolds([this] { return Settled(); }, 60000)) << "pending " << Pending();
    EXPECT_EQ(QueuedIds().size(), 5) << "sent commands wait for the service's records";
    // From here the service's records can arrive, and they are what empties the queue.
    ASSERT_TRUE(HoldPushes(false));
    ASSERT_TRUE(WaitUntilHolds([this] { return QueuedIds().isEmpty(); }, 60000))
        << "queued " << QueuedIds().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(StoredAnnotations(), 5);
    EXPECT_TRUE(EachStoredOnce());
    // The batch that was cut off got no answer and was not counted, so the answered resend brings
    // each command to 1. That it was applied just once is what EachStoredOnce checks.
    ExpectEachArrivedOnce(queued);
}

// Holds back each answer so that the service's record arrives over the hub while the command still
// counts as being sent. The rows go through an accepted command, two conflicts and a retry.
TEST_F(CloudUploadIntegrationTest, TheServicesRecordOfACommandThatComesBeforeTheAnswerSettlesIt)
{
    struct Row
    {
        const char* Name;
        AnnotationCommandType Type;
        QString Id;
        int Revision;     // the command starts from
        int Stored;       // the service's revision once settled
    };
    const std::vector<Row> rows = {
        {"saved", AnnotationCommandType::AddAnnot, QStringLiteral("early"), 0, 1},
        // The service holds revision 2: refused as a conflict, the edit gives way.
        {"refused as a conflict", AnnotationCommandType::UpdateAnnot, QStringLiteral("behind"), 1, 2},
        // The cache missed the service's last edit: refused at the revision it holds.
        {"refused as a conflict at the cache's revision", AnnotationCommandType::UpdateAnnot, QStringLiteral("unseen"), 2, 3},
        // It claims a revision the service never had: sent again at the service's, it applies.
        {"retried at the service's revision", AnnotationCommandType::UpdateAnnot, QStringLiteral("ahead"), 2, 2},
    };
    // Shares the tracker with the upload service, so the hub side and the upload side know of the
    // same commands under way.
    HubListener listener(Api, Auth, AdaId(), Repository, Operations, Tracker);
    ASSERT_TRUE(WaitUntilHolds([&] { return listener.Sockets->State() == Services::ConnectionState::Connected; }));
    Wait(listener.Sockets->StartResource(Services::CloudResource::CreateAnnotationResource(Document, Page)));
    ASSERT_TRUE(WaitUntilHolds([&] { return ServiceHasListener(Document); }));
    // Adding the same id twice brings it to revision 2 on the service.
    for (const QString& id : {QStringLiteral("behind"), QStringLiteral("unseen")}) {
        AddServiceAnnotation(Document, Page, id);
        AddServiceAnnotation(Document, Page, id);
    }
    AddServiceAnnotation(Document, Page, QStringLiteral("ahead"));
    Refresh(Services::CloudResource::CreateAnnotationResource(Document, Page));
    ASSERT_TRUE(Wait(Repository->GetAnnotationFromServerOnly(Document, Page, QStringLiteral("behind"))));
    // Comes after the refresh, so the service is at revision 3 while the refresh brought revision
    // 2 into the cache.
    AddServiceAnnotation(Document, Page, QStringLiteral("unseen"));
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Stored at once; the records go out over the hub while the answer waits.
        Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                          {QStringLiteral("path"), PostPath()},
                          {QStringLiteral("holdAnswerMs"), 1500},
                          {QStringLiteral("times"), 1}});
        // Edit sends the start revision plus one. For "behind" that is 2 where the service already
        // has 2, so it is refused and 2 remains. For "ahead" it is 3 where the service has 1; sent
        // again on top of 1 it ends at 2.
        Edit(row.Type, row.Id, row.Revision);
        // A command left sent would wait for the one-minute refresh.
        ASSERT_TRUE(WaitUntilHolds([this] { return QueuedIds().isEmpty(); }, 20000))
            << "queued " << QueuedIds().join(QLatin1Char(',')).toStdString();
        const auto pages = StoredDocument(Document).value(QStringLiteral("pages")).toArray();
        ASSERT_FALSE(pages.isEmpty());
        // Stays 0 when the record is missing, a value that no row expects.
        int stored = 0;
        for (const auto annotation : pages[0].toObject().value(QStringLiteral("annotations")).toArray())
            if (annotation.toObject().value(QStringLiteral("id")).toString() == row.Id)
                stored = annotation.toObject().value(QStringLiteral("revision")).toInt();
        EXPECT_EQ(stored, row.Stored);
    }
}

// The service's records of a command pass by while nobody listens to its page. The command is then
// marked as sent with nothing more to come over the hub, and the first refresh of the page has to
// settle it.
TEST_F(CloudUploadIntegrationTest, AnEditOfAPageThatListensOnlyAfterItsAnswerIsSettledByItsFirstRefresh)
{
    const QString other = QStringLiteral("p2");
    // Takes the place of the one-page document from SetUp.
    Document = SeedAnnotatedDocument({Page, other});
    HubListener listener(Api, Auth, AdaId(), Repository, Operations, Tracker);
    ASSERT_TRUE(WaitUntilHolds([&] { return listener.Sockets->State() == Services::ConnectionState::Connected; }));
    // Registers the first page only. The hub thus listens to the document, but nothing is
    // registered for the page that gets the edit.
    Wait(listener.Sockets->StartResource(Services::CloudResource::CreateAnnotationResource(Document, Page)));
    ASSERT_TRUE(WaitUntilHolds([&] { return ServiceHasListener(Document); }));
    Start();
    // Stored at once; its records go out over the hub while the answer
    // waits, and nothing of the other page listens to them.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), Api1(QStringLiteral("/documents/%1/data/%2/annotations").arg(Document, other))},
                      {QStringLiteral("holdAnswerMs"), 1500},
                      {QStringLiteral("times"), 1}});
    // Built by hand, as Edit writes to the fixture's own page and this command belongs to the
    // other one.
    AnnotationDto moved;
    moved.AnnotationId = QStringLiteral("moved");
    moved.Revision = 1;
    Wait(Repository->AddPendingAnnotationCommands(
        Document, other, {UploadAnnotationDto(std::make_shared<AnnotationChangeCommandDto>(moved, AnnotationCommandType::AddAnnot))}, {}));
    const auto queued = [&] { return Wait(Repository->GetPendingAnnotationCommands(Document, other)); };
    // Sent means the answer has come. The page is registered only afterwards, so the records
    // pushed during the held answer are already gone.
    ASSERT_TRUE(WaitUntilHolds([&] {
        const auto commands = queued();
        return !commands.isEmpty() && commands[0].State == CommandState::Sent;
    }));
    // Starting the page brings its first refresh, which has to match the stored annotation with
    // the command still in the queue.
    Wait(listener.Sockets->StartResource(Services::CloudResource::CreateAnnotationResource(Document, other)));
    // A command left sent would wait for the one-minute refresh.
    EXPECT_TRUE(WaitUntilHolds([&] { return queued().isEmpty(); }, 20000));
}

} // namespace cloud_upload_integration_test
