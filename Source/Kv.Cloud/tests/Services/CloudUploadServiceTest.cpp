// Working off the cache's pending-upload markers: what is sent, what the cache
// records, which markers go and what the document's host shows.
#include "CloudCacheFixture.h"
#include "UploadFakes.h"

#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"
#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/CloudUploadService.h"

#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/RecordingLoggingService.h"

namespace Kestrova::Cloud::Services {
namespace cloud_upload_service_test {

using Data::AnnotationDto;
using Data::AnnotationChangeCommandDto;
using Data::BaseAnnotationCommandDto;
using Data::PendingUploadDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;
using Enumerations::DataType;
using Enumerations::UploadStatus;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Testing::FakeDocumentDataService;
using Testing::FakeHostQuery;
using Testing::StatusRecordingHost;
using Testing::SwitchableCloudState;

// Runs the upload service against the cache fixture's repository, with fakes for the remote
// document service, the document hosts and the online state. Commands are queued in the
// repository, then either a test hands markers straight to DoPendingUploads or the service picks
// them up through its own subscription once virtual time moves on. Results are read back from the
// requests Data recorded, the repository's queue and markers, the statuses Host collected and the
// entries in Log. One tracker is shared by the service and the simulated hub, so a conflict
// processed in the middle of a request can reach the service.
const QString D = QStringLiteral("doc1");

// The hub's conflict record of the upload, processed before its answer.
Shared::Types::Async::SharedTask<void> ReportConflict(std::shared_ptr<IDataRepository> repository,
                                                      std::shared_ptr<AnnotationUploadTracker> tracker,
                                                      QString correlationId, QString annotationId)
{
    // The parameters arrive by value, so the coroutine frame keeps its own copies and a suspension
    // cannot leave it with references to the caller's temporaries.
    Data::Annotation::AnnotationSocketDto record;
    record.DocumentId = D;
    record.PageId = QStringLiteral("p1");
    record.AnnotationId = annotationId;
    record.AnnotationSaveStatus = Enumerations::AnnotationSaveStatusType::Failed;
    Data::Annotation::AnnotationErrorDto conflict;
    conflict.ErrorCode = QStringLiteral("Conflict");
    conflict.PropertyName = QStringLiteral("CurrentVersion");
    record.Errors = {conflict};
    // The correlation id ties this record to the request being sent; the annotation id alone would
    // not say which upload the conflict answers.
    record.CorrelationId = correlationId;
    // The processor lives in the coroutine frame, so it lasts until the awaited processing has
    // finished.
    AnnotationChangeProcessor processor(repository, {}, tracker);
    auto processing = processor.DoProcessAnnotations({record});
    co_await std::move(processing);
}

// GoogleTest builds a new instance for each test, so the fakes and the tracker start empty.
// Service stays null until a test creates one.
class CloudUploadServiceTest : public Testing::CloudCacheFixture
{
public:
    void SetUp() override
    {
        // An annotation record takes the default font family.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                          QStringLiteral("KestrovaSans"));
        // The current time source is global. The virtual one goes in before the base class sets
        // up, so whatever asks for the time from there on gets it, and the old one is kept for
        // TearDown.
        _previousTime = Shared::Types::Async::TimeSource::SetCurrent(Time);
        CloudCacheFixture::SetUp();
        // This is the one host registered, and it stands for D; any other document id finds no
        // host.
        Hosts->Add(Host);
        Logger::Attach(Log);
    }
    void TearDown() override
    {
        // A batch may still be running when the test body ends. The null check covers tests that
        // never made a service.
        if (Service)
            WaitUntil([this] { return !Service->HasBatchRunning(); });
        // The test's reference is dropped while the log and the virtual clock are still installed,
        // so anything the service does on release still meets them.
        Service.reset();
        Logger::Detach(Log);
        Shared::Types::Async::TimeSource::SetCurrent(_previousTime);
    }

    void Start()
    {
        Service = CloudUploadService::Create(Repository, Data, Hosts, Cloud, std::make_shared<AnnotationUploadManager>(),
                                             Tracker);
        // Registration may complete after Create has returned. Tests that count on the service
        // noticing markers by itself must not queue or go offline before this point.
        ASSERT_TRUE(WaitUntil([this] { return Service->IsRegistered(); }));
    }
    // The hub reports a conflict of the annotation while the request waits for its answer.
    void ConflictBeforeTheAnswer(const char* annotationId)
    {
        // The hook runs after the fake has recorded the request, so the last entry of Sent is the
        // one in flight and supplies its correlation id. It is set on the current Data, so a test
        // that swaps Data must do so before calling this.
        Data->DuringSend = [this, id = QString::fromLatin1(annotationId)] {
            return ReportConflict(Repository, Tracker, Data->Sent().back().CorrelationId, id);
        };
    }

    static AnnotationDto Annot(const char* id, int revision)
    {
        AnnotationDto annotation;
        annotation.AnnotationId = QString::fromLatin1(id);
        annotation.Revision = revision;
        // A fixed edit time leaves id and revision as the differences between the annotations made
        // here.
        annotation.LastEdited = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
        return annotation;
    }
    // A command starting from revision: the annotation it carries is the next one.
    static UploadAnnotationDto Change(AnnotationCommandType type, const char* id, int revision,
                                      CommandState state = CommandState::Pending)
    {
        // Change(UpdateAnnot, "b", 2) carries b at revision 3, and the request then shows it as
        // "b/2/2": id, command type, starting revision. The same form gives "b/1/2" for a delete
        // and "a/0/0" for an add from revision 0.
        UploadAnnotationDto entry(std::make_shared<AnnotationChangeCommandDto>(Annot(id, revision + 1), type));
        entry.State = state;
        return entry;
    }
    void Queue(const QString& page, QList<UploadAnnotationDto> commands, QList<Data::ResourceUploadDto> resources = {})
    {
        // Adding commands also leaves a pending-upload marker for the page, so callers need not
        // add one.
        Wait(Repository->AddPendingAnnotationCommands(D, page, std::move(commands), std::move(resources)));
    }
    // "<annot>/<state>" of the page's queue.
    QStringList QueueStates(const QString& page)
    {
        // Entries keep the queue's order and an annotation may occur more than once. State 0 is
        // Pending and 1 is Sent, so "a/1" is a command that went out and is still kept.
        QStringList states;
        for (const auto& entry : Wait(Repository->GetPendingAnnotationCommands(D, page)))
            states.append(entry.Data->AnnotId + QLatin1Char('/') + QString::number(int(entry.State)));
        return states;
    }
    QStringList Markers()
    {
        // Reads the stored marker list itself, without going through the service; a list that was
        // never written counts as empty. The data type is left out of the text, so a signature
        // marker and an annotation marker of one page look the same here.
        QStringList pages;
        for (const auto& marker :
             Wait(Repository->GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey)).value_or(PendingUploadList()))
            pages.append(marker.DocumentId + QLatin1Char('/') + marker.PageId);
        return pages;
    }
    // Works the batch directly, without the subscription and its sampling. While virtual time
    // stands still the service does not start the queued markers by itself, so the requests
    // recorded are those of this call.
    void Work(QList<PendingUploadDto> batch) { Wait(Service->DoPendingUploads(std::move(batch))); }
    int Logged(const QString& text) const
    {
        // The text may stand in either field of an entry; an entry with it in both still counts
        // once.
        int count = 0;
        for (const auto& entry : Log->Entries)
            count += entry.Message == text || entry.OtherInfo == text ? 1 : 0;
        return count;
    }
    QString LoggedProperty(const QString& text, const QString& name) const
    {
        for (const auto& entry : Log->Entries)
            if ((entry.Message == text || entry.OtherInfo == text) && entry.Properties)
                return entry.Properties->Value(name);
        return QStringLiteral("<none>");
    }
    static PendingUploadDto Marker(const char* page, DataType type = DataType::Annotation)
    {
        // The page comes before the document in this type. Both are strings, so swapping them
        // would still compile.
        return PendingUploadDto{QString::fromLatin1(page), D, type};
    }

    // Sampling and retry waits pass when a test calls Advance, not with real time.
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<FakeDocumentDataService> Data = std::make_shared<FakeDocumentDataService>();
    std::shared_ptr<FakeHostQuery> Hosts = std::make_shared<FakeHostQuery>();
    std::shared_ptr<StatusRecordingHost> Host = std::make_shared<StatusRecordingHost>(D);
    std::shared_ptr<SwitchableCloudState> Cloud = std::make_shared<SwitchableCloudState>();
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<CloudUploadService> Service;
    // Must be the same object for the service and for ReportConflict, otherwise the service would
    // not learn of a conflict processed during its request.
    std::shared_ptr<AnnotationUploadTracker> Tracker = std::make_shared<AnnotationUploadTracker>();

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

// Each row gets its own repository, service and document service, while Host, Cloud, Log and
// Tracker carry over. That is why the loop clears the log and compares status counts instead of
// assuming an empty start.
TEST_F(CloudUploadServiceTest, AMarkersCommandsAreSentRecordedAndTheMarkerCleared)
{
    constexpr auto Add = AnnotationCommandType::AddAnnot;
    constexpr auto Update = AnnotationCommandType::UpdateAnnot;
    struct Row
    {
        const char* Name;
        std::function<void(CloudUploadServiceTest&)> Arrange;
        // Handed to the service as it is; it need not match the type of the marker the arranged
        // commands left in the repository.
        PendingUploadDto Worked;
        std::function<QString(const BaseAnnotationCommandDto&)> Answer;
        QStringList Requests; // commands of each request, joined by ','
        QStringList QueueAfter;
        bool MarkerStays;
        // No value means that working the marker must not add a status to Host.
        std::optional<UploadStatus> Status;
        int UploadFailuresLogged;
    };
    // This error settles the command: b leaves the queue, no failure is logged and the marker can
    // go.
    const auto notFoundForB = [](const BaseAnnotationCommandDto& c) {
        return c.AnnotId == QLatin1String("b") ? QStringLiteral("AnnotId-NotFound") : QString();
    };
    // Any text other than the not-found one is a real failure: the command stays pending and its
    // marker is kept for another try.
    const auto boomForA = [](const BaseAnnotationCommandDto& c) {
        return c.AnnotId == QLatin1String("a") ? QStringLiteral("Boom") : QString();
    };
    const std::vector<Row> rows = {
        {"every command already sent: an empty request, the marker completes",
         [](CloudUploadServiceTest& t) { t.Queue("p1", {t.Change(Add, "a", 0, CommandState::Sent)}); },
         Marker("p1"), {}, {""}, {"a/1"}, false, UploadStatus::UploadsComplete, 0},
        {"nothing queued: nothing sent, the marker completes",
         [](CloudUploadServiceTest& t) {
             // Adds a marker without commands, which Queue cannot do. No request is made at all,
             // unlike the row above, where a page with sent commands still causes one.
             t.Wait(t.Repository->AddPendingUpload(t.Marker("p1")));
         },
         Marker("p1"), {}, {}, {}, false, UploadStatus::UploadsComplete, 0},
        {"not found for one, success for the others",
         [](CloudUploadServiceTest& t) { t.Queue("p1", {t.Change(Add, "a", 0), t.Change(Update, "b", 2)}); },
         Marker("p1"), notFoundForB, {"a/0/0,b/2/2"}, {"a/1"}, false, UploadStatus::UploadsComplete, 0},
        {"another error for one annotation holds back all of its commands",
         [](CloudUploadServiceTest& t) {
             // The queue becomes a from 2, b from 2, a from 3. The request carries just the first
             // command of a, and its failure leaves both of them pending while b is marked sent,
             // hence "a/0", "b/1", "a/0".
             t.Queue("p1", {t.Change(Update, "a", 2), t.Change(Update, "b", 2)});
             t.Queue("p1", {t.Change(Update, "a", 3)});
         },
         Marker("p1"), boomForA, {"a/2/2,b/2/2"}, {"a/0", "b/1", "a/0"}, true, UploadStatus::UploadError, 1},
        // The service's records may come over the hub before its answer.
        {"the service's record already held at the revision the command makes settles it",
         [](CloudUploadServiceTest& t) {
             // The command makes revision 3 out of 2 and the cache already holds 3, so there is no
             // later record to wait for and the command leaves the queue on success.
             t.Wait(t.Repository->SetAnnotations(D, QStringLiteral("p1"), {t.Annot("b", 3)}));
             t.Queue("p1", {t.Change(Update, "b", 2)});
         },
         Marker("p1"), {}, {"b/2/2"}, {}, false, UploadStatus::UploadsComplete, 0},
        {"the service's record still at the command's start: the command waits for its records",
         [](CloudUploadServiceTest& t) {
             // The cache holds 2 and the command makes 3. It stays in the queue as sent until the
             // record arrives, yet the marker goes, because sent commands do not hold it.
             t.Wait(t.Repository->SetAnnotations(D, QStringLiteral("p1"), {t.Annot("b", 2)}));
             t.Queue("p1", {t.Change(Update, "b", 2)});
         },
         Marker("p1"), {}, {"b/2/2"}, {"b/1"}, false, UploadStatus::UploadsComplete, 0},
        {"a delete whose record the cache no longer holds is settled",
         [](CloudUploadServiceTest& t) { t.Queue("p1", {t.Change(AnnotationCommandType::DeleteAnnot, "b", 2)}); },
         Marker("p1"), {}, {"b/1/2"}, {}, false, UploadStatus::UploadsComplete, 0},
        {"a conflict reported before the answer at the revision the cache holds: the edit gives way",
         [](CloudUploadServiceTest& t) {
             // The edit starts from 2, the very revision the cache holds, and still conflicts.
             // Sending it again from the same base would conflict again, so it is dropped although
             // the answer itself carries no error.
             t.Wait(t.Repository->SetAnnotations(D, QStringLiteral("p1"), {t.Annot("b", 2)}));
             t.Queue("p1", {t.Change(Update, "b", 2)});
             t.ConflictBeforeTheAnswer("b");
         },
         Marker("p1"), {}, {"b/2/2"}, {}, false, UploadStatus::UploadsComplete, 0},
        {"a conflict reported before the answer, the cache's record behind the edit: it goes again",
         [](CloudUploadServiceTest& t) {
             // The edit starts from 3 while the cache is at 2, so the repair puts it back to
             // pending and its marker stays. The host still shows completion, since the answer
             // brought no error.
             t.Wait(t.Repository->SetAnnotations(D, QStringLiteral("p1"), {t.Annot("b", 2)}));
             t.Queue("p1", {t.Change(Update, "b", 3)});
             t.ConflictBeforeTheAnswer("b");
         },
         Marker("p1"), {}, {"b/2/3"}, {"b/0"}, true, UploadStatus::UploadsComplete, 0},
        {"a signature marker sends nothing and is cleared",
         [](CloudUploadServiceTest& t) { t.Wait(t.Repository->AddPendingUpload(t.Marker("p1", DataType::Signature))); },
         Marker("p1", DataType::Signature), {}, {}, {}, false, UploadStatus::UploadsComplete, 0},
        {"a marker whose page still has pending commands stays, even when completed",
         [](CloudUploadServiceTest& t) { t.Queue("p1", {t.Change(Add, "a", 0)}); },
         Marker("p1", DataType::Signature), {}, {}, {"a/0"}, true, UploadStatus::UploadsComplete, 0},
        {"a document in no host uploads without a status",
         [](CloudUploadServiceTest& t) {
             // Queue always writes to D, so this row calls the repository itself.
             t.Wait(t.Repository->AddPendingAnnotationCommands(QStringLiteral("elsewhere"), QStringLiteral("p1"),
                                                               {t.Change(Add, "a", 0)}, {}));
         },
         PendingUploadDto{QStringLiteral("p1"), QStringLiteral("elsewhere"), DataType::Annotation}, {}, {"a/0/0"}, {},
         false, std::nullopt, 0},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Repository = FreshRepository();
        // The new fake is stored in Data in the same expression that passes it on. This has to
        // come before Answer and Arrange, which both configure the current Data.
        Service = CloudUploadService::Create(Repository, Data = std::make_shared<FakeDocumentDataService>(), Hosts,
                                             Cloud, std::make_shared<AnnotationUploadManager>(), Tracker);
        Data->Answer = row.Answer;
        row.Arrange(*this);
        // Taken after Arrange, so that statuses caused by the arranging are not charged to the
        // work. The log is cleared here for the same reason.
        const auto statusesBefore = Host->Statuses().size();
        Log->Entries.clear();
        Work({row.Worked});

        QStringList requests;
        for (const auto& request : Data->Sent())
            requests.append(request.Commands.join(QLatin1Char(',')));
        EXPECT_EQ(requests, row.Requests);
        // QueueStates reads pages of D, so it would say nothing about a row working another
        // document.
        if (row.Worked.DocumentId == D) {
            EXPECT_EQ(QueueStates(QStringLiteral("p1")), row.QueueAfter);
        }
        EXPECT_EQ(Markers().contains(row.Worked.DocumentId + QStringLiteral("/p1")), row.MarkerStays);
        const auto statuses = Host->Statuses();
        if (row.Status) {
            EXPECT_EQ(statuses.back(), *row.Status);
        } else {
            EXPECT_EQ(statuses.size(), statusesBefore);
        }
        EXPECT_EQ(Logged(QStringLiteral("Annotation Upload failed")), row.UploadFailuresLogged);
        if (row.UploadFailuresLogged) {
            EXPECT_EQ(LoggedProperty(QStringLiteral("Annotation Upload failed"), QStringLiteral("Reason")), "Boom");
            EXPECT_EQ(LoggedProperty(QStringLiteral("Annotation Upload failed"), QStringLiteral("AnnotId")), "a");
        }
        // The batch flag may still be set when Work returns; the next row replaces the service, so
        // it waits for the flag to clear.
        WaitUntil([this] { return !Service->HasBatchRunning(); });
    }
}

// The repair of a conflict the hub reported before the answer read and wrote
// the page's commands without the lock the refresh writes the page under.
TEST_F(CloudUploadServiceTest, AConflictRepairedAfterTheAnswerIsWrittenUnderThePagesLock)
{
    // Stands in for the lock shared with the page refresh. The callback given to the service notes
    // which page was asked for and returns this lock's pending acquisition.
    Shared::Types::Async::AsyncLock<> pageLock;
    QStringList locked;
    Service = CloudUploadService::Create(Repository, Data, Hosts, Cloud, std::make_shared<AnnotationUploadManager>(),
                                         Tracker, [&](const QString& document, const QString& page) {
                                             locked.append(document + QLatin1Char('/') + page);
                                             return pageLock.Lock();
                                         });
    // Cache at 2, edit from 3: the combination in which the repair rewrites the command instead of
    // dropping it.
    Wait(Repository->SetAnnotations(D, QStringLiteral("p1"), {Annot("b", 2)}));
    Queue("p1", {Change(AnnotationCommandType::UpdateAnnot, "b", 3)});
    ConflictBeforeTheAnswer("b");
    Work({Marker("p1")});
    // One entry means the lock was requested once, for the right page; the zero count below shows
    // it was released again.
    EXPECT_EQ(locked, QStringList{D + QStringLiteral("/p1")});
    EXPECT_EQ(pageLock.ReferenceCount(), 0u);
    EXPECT_EQ(QueueStates(QStringLiteral("p1")), QStringList{QStringLiteral("b/0")}) << "the edit goes again";
}

TEST_F(CloudUploadServiceTest, AResourceTheCacheHoldsIsNotSentAgain)
{
    Start();
    Wait(Repository->SetResource(QStringLiteral("held"), QByteArray("bytes")));
    const QString base64 = QString::fromLatin1(QByteArray("x").toBase64());
    // Both resources have the same content and differ in their id, the third field. The bytes
    // cached under "held" are different from the ones queued, so the choice goes by id and not by
    // content.
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)},
          {{QStringLiteral("image/png"), base64, QStringLiteral("held")},
           {QStringLiteral("image/png"), base64, QStringLiteral("new")}});
    Work({Marker("p1")});
    // A fatal check, because the next line indexes the first request.
    ASSERT_EQ(Data->Sent().size(), 1u);
    EXPECT_EQ(Data->Sent()[0].Resources, QStringList{"new"});
}

TEST_F(CloudUploadServiceTest, AnAnnotationOrCalibrationMarkerSendsBothOfItsPage)
{
    Start();
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)});
    Wait(Repository->SetPendingCalibrationCommand(D, QStringLiteral("p1"), Data::UploadCalibrationDto()));
    // Equal markers: the calibration left no marker of its own.
    EXPECT_EQ(Markers(), QStringList{"doc1/p1"});
    Work({Marker("p1")});
    EXPECT_EQ(Data->Sent().size(), 1u);
    EXPECT_EQ(Data->Calibrations(), QStringList{"doc1/p1"});
    // A sent calibration is not removed from the repository; its state is changed instead.
    EXPECT_EQ(Wait(Repository->GetPendingCalibrationCommand(D, QStringLiteral("p1")))->State, CommandState::Sent);
    EXPECT_TRUE(Markers().isEmpty());
    EXPECT_EQ(Host->LastStatus(), UploadStatus::UploadsComplete);
}

TEST_F(CloudUploadServiceTest, ACommandQueuedDuringTheBatchKeepsItsMarker)
{
    Start();
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)});
    Data->DuringSend = [this]() -> Shared::Types::Async::SharedTask<void> {
        Data->DuringSend = nullptr;
        // "late" enters the queue while the request carrying a is waiting, so that request cannot
        // include it.
        auto adding = Repository->AddPendingAnnotationCommands(
            D, QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "late", 0)}, {});
        co_await std::move(adding);
    };
    Work({Marker("p1")});
    // The answer must mark a as sent without overwriting the newer entry. As "late" is pending,
    // clearing the marker at the end of the batch would leave it without an upload.
    EXPECT_EQ(QueueStates(QStringLiteral("p1")), (QStringList{"a/1", "late/0"}));
    EXPECT_EQ(Markers(), QStringList{"doc1/p1"});
}

TEST_F(CloudUploadServiceTest, AnErrorWhileWorkingAMarkerShowsUploadErrorAndKeepsIt)
{
    Start();
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)});
    Queue(QStringLiteral("p2"), {Change(AnnotationCommandType::AddAnnot, "b", 0)});
    Data->Answer = [](const BaseAnnotationCommandDto& c) -> QString {
        // An exception, unlike a returned error text, breaks off the work on the whole marker:
        // nothing of p1 is recorded, and the log entry names the page instead of an annotation.
        if (c.AnnotId == QLatin1String("a"))
            throw std::runtime_error("connection reset");
        return {};
    };
    // p1 fails first and p2 must still be worked, so p1's marker alone remains.
    Work({Marker("p1"), Marker("p2")});
    EXPECT_EQ(Markers(), QStringList{"doc1/p1"});
    EXPECT_EQ(QueueStates(QStringLiteral("p1")), QStringList{"a/0"});
    EXPECT_EQ(Logged(QStringLiteral("Failed to upload data")), 1);
    EXPECT_EQ(LoggedProperty(QStringLiteral("Failed to upload data"), QStringLiteral("pageId")), "p1");
    EXPECT_EQ(LoggedProperty(QStringLiteral("Failed to upload data"), QStringLiteral("documentId")), "doc1");
    const auto statuses = Host->Statuses();
    // The last two statuses follow the order of the batch: the error from p1, then completion from
    // p2. Earlier ones are not checked.
    EXPECT_EQ(std::vector(statuses.end() - 2, statuses.end()),
              (std::vector{UploadStatus::UploadError, UploadStatus::UploadsComplete}));
}

TEST_F(CloudUploadServiceTest, OfflineUnsubscribesAndOnlineAgainWorksTheRemainingMarkers)
{
    Start();
    Cloud->SetOnline(false);
    ASSERT_TRUE(WaitUntil([this] { return !Service->IsRegistered(); }));
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)});
    // Nobody listens: the service let both subscriptions go.
    EXPECT_FALSE(Wait(Repository->GetPendingUploads())->HasObservers());
    // Even a batch handed over directly sends nothing while offline, and its marker survives for
    // the reconnection below.
    Work({Marker("p1")});
    EXPECT_TRUE(Data->Sent().empty());

    // Counted before going online, so the wait below cannot be satisfied by an older status.
    const auto before = Host->Statuses().size();
    Cloud->SetOnline(true);
    ASSERT_TRUE(WaitUntil([this] { return Service->IsRegistered(); }));
    // The replayed list shows Uploading at once, then the sample queues it.
    ASSERT_TRUE(WaitUntil([&] { return Host->Statuses().size() > before; }));
    EXPECT_EQ(Host->LastStatus(), UploadStatus::Uploading);
    // One second of virtual time lets the sampled list through; until then the status is Uploading
    // with no request made.
    Time->Advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(WaitUntil([this] { return Markers().isEmpty() && !Service->HasBatchRunning(); }));
    EXPECT_EQ(Data->Sent().size(), 1u);
    EXPECT_EQ(Host->LastStatus(), UploadStatus::UploadsComplete);
}

TEST_F(CloudUploadServiceTest, FailedMarkersAreRetriedAfterAWaitThatDoubles)
{
    Start();
    // The post-decrement gives two "Busy" answers, at 2 and 1, and success from the third request
    // on.
    int failuresLeft = 2;
    std::mutex mutex;
    Data->Answer = [&](const BaseAnnotationCommandDto&) -> QString {
        // The answer may be asked for on another thread than the test's, so the counter is
        // guarded.
        std::lock_guard guard(mutex);
        return failuresLeft-- > 0 ? QStringLiteral("Busy") : QString();
    };
    Queue(QStringLiteral("p1"), {Change(AnnotationCommandType::AddAnnot, "a", 0)});
    const auto requests = [this] { return Data->Sent().size(); };
    const auto idle = [this] { return !Service->HasBatchRunning(); };

    Time->Advance(std::chrono::seconds(1));
    // Waiting for idle as well as for the request matters: time advanced while the failed batch is
    // still finishing might not count towards its retry wait.
    ASSERT_TRUE(WaitUntil([&] { return requests() == 1 && idle(); }));
    EXPECT_EQ(Host->LastStatus(), UploadStatus::UploadError);
    // First wait: 5 s.
    Time->Advance(std::chrono::milliseconds(4900));
    EXPECT_EQ(requests(), 1u);
    // 4900 ms plus 100 ms reaches exactly 5 s; the check before it shows that the retry does not
    // come early.
    Time->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(WaitUntil([&] { return requests() == 2 && idle(); }));
    // Then 10 s.
    Time->Advance(std::chrono::milliseconds(9900));
    EXPECT_EQ(requests(), 2u);
    // The second wait runs from the second failure, so 9900 ms plus 100 ms makes the 10 s.
    Time->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(WaitUntil([&] { return requests() == 3 && idle(); }));
    EXPECT_TRUE(Markers().isEmpty());
    EXPECT_EQ(Host->LastStatus(), UploadStatus::UploadsComplete);
    // Done: nothing more is retried.
    Time->Advance(std::chrono::seconds(120));
    // 120 s is far more than the 20 s a further doubling would give, so a retry still scheduled
    // would show up as a fourth request.
    EXPECT_TRUE(WaitUntil(idle));
    EXPECT_EQ(requests(), 3u);
}

TEST_F(CloudUploadServiceTest, MissingCollaboratorsAreNamedInOrder)
{
    const auto manager = std::make_shared<AnnotationUploadManager>();
    struct Row
    {
        std::function<void()> Make;
        const char* Name;
    };
    // Several arguments are null at once, so the name reported reveals the order of the checks. It
    // is not the parameter order: the manager comes last in the call but is checked before the
    // hosts, as the third row shows with both null.
    const std::vector<Row> rows = {
        {[&] { CloudUploadService::Create(nullptr, nullptr, nullptr, nullptr, nullptr); }, "dataRepository"},
        {[&] { CloudUploadService::Create(Repository, nullptr, nullptr, nullptr, nullptr); }, "documentDataService"},
        {[&] { CloudUploadService::Create(Repository, Data, nullptr, nullptr, nullptr); }, "annotationUploadManager"},
        {[&] { CloudUploadService::Create(Repository, Data, nullptr, nullptr, manager); }, "documentHostQueryService"},
        {[&] { CloudUploadService::Create(Repository, Data, Hosts, nullptr, manager); }, "cloudState"},
    };
    for (const Row& row : rows) {
        try {
            row.Make();
            // Reached when Create accepted the nulls. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << row.Name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(row.Name));
        }
    }
}

} // namespace cloud_upload_service_test
} // namespace Kestrova::Cloud::Services
