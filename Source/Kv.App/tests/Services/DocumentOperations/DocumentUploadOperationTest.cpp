/*
 * Runs whole PDF uploads through DocumentOperations against a test service and checks the progress
 * texts, the log, the stored documents and the cleanup. A test arranges refusals on Server or
 * switches on the fakes, begins with Start and hands the task to Drive, which steps virtual time
 * until it ends. Conditions have to be arranged before the upload reaches them, either ahead of
 * Start or from the callback that Drive runs while the upload waits. Manager and the upload share
 * the Stop source, so one request cancels both sides.
 */
#include "Services/DocumentOperations/UploadFixture.h"

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"
#include "Kv.App/Services/Metrics/MetricsService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QObject>

#include <functional>
#include <limits>

namespace DocumentUploadOperationTest {

using namespace Kestrova;
using namespace Kestrova::Testing::Uploads;
using Shared::Services::Storage::IDirectory;
using Shared::Services::Storage::IDirectoryItem;
using Shared::Services::Storage::IFile;
template <typename T>
using Task = Shared::Types::Async::SharedTask<T>;

// The temporary folder, refusing the compressed copy when told.
class GzRefusingFolder final : public IDirectory
{
public:
    explicit GzRefusingFolder(std::shared_ptr<IDirectory> inner) : _inner(std::move(inner)) {}
    Shared::Services::Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    uint64_t AddChanged(std::function<void()> callback) override { return _inner->AddChanged(std::move(callback)); }
    void RemoveChanged(uint64_t cookie) override { _inner->RemoveChanged(cookie); }
    Task<std::shared_ptr<IFile>> GetFile(QString name) override { return _inner->GetFile(name); }
    // Refuses names ending in .gz, and only while Refuse is set. Other files can still be created,
    // so an upload gets as far as its compression step before anything goes wrong.
    Task<std::shared_ptr<IFile>> CreateFile(QString name, Shared::Services::Storage::CollisionOption option) override
    {
        if (Refuse && name.endsWith(QStringLiteral(".gz")))
            return Refused();
        return _inner->CreateFile(name, option);
    }
    Task<bool> Delete(QString name) override { return _inner->Delete(name); }
    Task<int32_t> DeleteAny(QString pattern) override { return _inner->DeleteAny(pattern); }
    Task<bool> Exists(QString name) override { return _inner->Exists(name); }
    Task<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override
    {
        return _inner->CreateOrOpenDirectory(name);
    }
    Task<void> Rename(QString name) override { return _inner->Rename(name); }
    Task<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() override { return _inner->GetItems(); }

    bool Refuse = false;

private:
    static Task<std::shared_ptr<IFile>> Refused()
    {
        throw std::runtime_error("the disk is full");
        // Never reached, but the co_return makes this function a coroutine. The exception is
        // therefore stored in the returned task and comes out where that task is awaited, instead
        // of leaving CreateFile at the call.
        co_return nullptr;
    }
    std::shared_ptr<IDirectory> _inner;
};

// The window's tabs and workspace: the upload only holds them.
class IdleHosts final : public Services::IDocumentHostService
{
public:
    // Creating a host yields null here and no document counts as loaded, so a test must not depend
    // on a tab being opened.
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override
    {
        return nullptr;
    }
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc>) override { return nullptr; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return {}; }
    Task<void> PersistLoadedDocumentDetails() override { co_return; }
};

// Every action does nothing and completes at once. The one permissive answer is
// IsDocumentSaveAllowed, which is true, so the workspace itself does not hold back a save.
class IdleWorkspace final : public Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    Task<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<Services::IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return 0; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<Services::IDocumentHost>&) override {}
    Task<bool> IsDocumentSaveAllowed() override { co_return true; }
};

// No upload here goes on to open its cloud document.
class NoCloudDocuments final : public Services::IOnlineDocumentFactory
{
public:
    Task<std::shared_ptr<Shared::Document::IDocument>> CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>,
                                                                           QString) override
    {
        // This function is no coroutine, so the exception leaves the call itself and no task is
        // ever returned.
        throw Shared::Diagnostics::NotSupportedException(QStringLiteral("No cloud documents in this test."));
    }
};

// Puts a real DocumentOperations on top of the fakes of UploadFixture and records the distinct
// progress texts. Its SetUp and TearDown can be run again within one test, which the failure table
// relies on.
class DocumentUploadOperationTest : public UploadFixture
{
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        // The base SetUp must have run, since its temporary folder is what gets wrapped. The
        // wrapper goes back into Disk before the operation is built, so both the upload and the
        // test's Refuse switch work on the same object.
        Temp = std::make_shared<GzRefusingFolder>(Disk->Folders->Temp);
        Disk->Folders->Temp = Temp;
        Operations = std::make_shared<DocumentManagement::DocumentOperations>(
            Documents, std::make_shared<NoCloudDocuments>(), Downloads, Handler,
            std::make_shared<IdleHosts>(), Hosts, Repository,
            std::make_shared<Services::PdfTron::PdfFileService>(), Disk,
            std::make_shared<Services::Metrics::MetricsService>(std::vector<std::shared_ptr<Services::IMetricsPlatform>>{}),
            std::make_shared<IdleWorkspace>(), UI, Cloud);
        // The manager receives the same stop source whose token Start passes to the upload.
        Manager = std::make_shared<Services::DocumentOperationManager>(UI, Services::DocumentOperationType::Uploading,
                                                                       QStringLiteral("Report"), Stop);
        Texts = std::make_shared<QStringList>();
        // The callback takes a raw manager pointer, because a shared one stored in the manager's
        // own event would keep the manager alive for good. The list is shared, so it lives as long
        // as the callback does. Empty texts and immediate repeats are dropped: Queued, Queued,
        // Uploading is recorded as Queued, Uploading.
        Subscription = Manager->PropertyChanged.Subscribe([manager = Manager.get(), texts = Texts](const QString& name) {
            if (name == u"ProgressText" && !manager->ProgressText().isEmpty() &&
                (texts->isEmpty() || texts->last() != manager->ProgressText()))
                texts->append(manager->ProgressText());
        });
    }

    void TearDown() override
    {
        // The working copies' deletions run on the pool: they end first.
        ::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return TempFiles().isEmpty(); }, 10000);
        // Delivers calls still queued for the UI thread while the objects they refer to exist, for
        // 50 rounds of at most 2 ms each.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        // Has to come before the next SetUp, which replaces both Manager and the list that the
        // callback writes to.
        Subscription.Disconnect();
        UploadFixture::TearDown();
    }

    // Every test begins its upload here, so the token is always the current one of Stop. The
    // returned task gives the new document's id, or an empty string when the upload fails or is
    // cancelled.
    Task<QString> Start(std::shared_ptr<IFile> file, bool openAfter = false)
    {
        return Operations->Upload(std::move(file), QString(), QStringLiteral("Report"), Manager, openAfter,
                                  Stop->get_token(), nullptr);
    }
    // Runs the upload to its end, moving virtual time while it waits.
    QString Drive(const Task<QString>& upload, const std::function<void()>& whileWaiting = {})
    {
        // This limit is in real time, unlike the virtual time moved by Step. An upload that never
        // ends fails the expectation below after 60 seconds instead of hanging the run.
        QDeadlineTimer deadline(60000);
        while (!upload.IsCompleted() && !deadline.hasExpired()) {
            // The callback runs only when a virtual timer is pending, and before Step moves time
            // on, so what it changes is in place when the upload wakes. It is called in every such
            // round, so a callback that must act once needs its own flag.
            if (whileWaiting && Time->PendingCount() > 0)
                whileWaiting();
            Step();
        }
        EXPECT_TRUE(upload.IsCompleted());
        // What the manager was told arrives through the UI thread.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // An unfinished upload gives an empty string, just as a failed one does; the expectation
        // above is what tells them apart.
        return upload.IsCompleted() ? Answer(upload) : QString();
    }
    QJsonArray OwnDocuments() const { return StoredDocuments(); }
    // Lists plain files and not folders, and reads the disk anew on each call, so it can be polled
    // until the deletions are done.
    QStringList TempFiles() const { return QDir(Files.filePath(QStringLiteral("temp"))).entryList(QDir::Files); }

    // Declared ahead of UI, which is given its address: members are built in this order and
    // destroyed in reverse, so Context outlasts the fixture's own hold on UI.
    QObject Context;
    std::shared_ptr<Services::UIThreadService> UI = std::make_shared<Services::UIThreadService>(&Context);
    std::shared_ptr<GzRefusingFolder> Temp;
    std::shared_ptr<DocumentManagement::DocumentOperations> Operations;
    // Made once per fixture object and not renewed by SetUp. A requested stop cannot be taken
    // back, so a test that repeats SetUp must not cancel in between.
    std::shared_ptr<std::stop_source> Stop = std::make_shared<std::stop_source>();
    std::shared_ptr<Services::DocumentOperationManager> Manager;
    std::shared_ptr<QStringList> Texts;
    Shared::Types::Framework::EventConnection Subscription;
};

TEST_F(DocumentUploadOperationTest, ALocalPdfBecomesACloudDocumentHoldingTheWorkingCopy)
{
    const auto upload = Start(PdfFile(QStringLiteral("three.pdf"), 3));
    const QString id = Drive(upload);
    // The id has the 32 characters that the route patterns in the later tests expect, without
    // separators. A failed upload would stop the test here, before the id is used for lookups.
    ASSERT_EQ(id.size(), 32);
    EXPECT_TRUE(Manager->IsOperationSucceeded());
    EXPECT_FALSE(Manager->IsFurtherAction());
    // The whole list is compared, so a missing, extra or reordered step fails. On a mismatch the
    // recorded texts are printed as one line.
    EXPECT_EQ(*Texts, (QStringList{QStringLiteral("Optimizing"), QStringLiteral("Compressing"), QStringLiteral("Queued"),
                                   QStringLiteral("Uploading"), QStringLiteral("Syncing")}))
        << Texts->join(QLatin1Char(',')).toStdString();
    const QJsonObject stored = StoredDocument(id);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value(QStringLiteral("upload")).toObject().value(QStringLiteral("contentEncoding")).toString(),
              QStringLiteral("gzip"));
    // One stored page for each of the three pages the file was made with.
    EXPECT_EQ(stored.value(QStringLiteral("pages")).toArray().size(), 3);

    // The service unpacked what the cache keeps: the uploaded working copy.
    auto downloading = Documents->DownloadPdf(id);
    // Answer is read only once the task has settled; the assertion ends the test if it does not.
    ASSERT_TRUE(Settles(downloading));
    const QByteArray served = Answer(downloading)->ReadAll();
    auto cached = Repository->GetPdf(id);
    ASSERT_TRUE(Settles(cached));
    ASSERT_TRUE(Answer(cached).has_value());
    // Both sides must hold the same bytes, and the next check shows that these are a plain PDF.
    // Gzip was thus used for the transfer alone and reached neither the cache nor a later
    // download.
    EXPECT_EQ(served, *Answer(cached));
    EXPECT_TRUE(served.startsWith("%PDF-"));

    // The id is marked as uploading during the run and must be unmarked at the end. Likewise each
    // download registration must have been released, so the two counts agree whatever their
    // number.
    EXPECT_EQ(Cloud->UploadingCount(), 0);
    EXPECT_EQ(Downloads->Releases.load(), Downloads->Registrations.load());
    // No tab took the working copy: nothing of the upload stays in the temporary folder.
    EXPECT_TRUE(::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return TempFiles().isEmpty(); }))
        << TempFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(DocumentUploadOperationTest, ACompressionFailureSendsThePdfUncompressed)
{
    // Set before Start, as compression happens early in the upload. The final true asks for the
    // document to be opened afterwards.
    Temp->Refuse = true;
    const QString id = Drive(Start(PdfFile(QStringLiteral("plain.pdf"), 1), true));
    ASSERT_FALSE(id.isEmpty());
    // Reading a missing JSON value as a string gives an empty one, so this holds whether the field
    // is absent or empty.
    EXPECT_EQ(StoredDocument(id).value(QStringLiteral("upload")).toObject().value(QStringLiteral("contentEncoding")).toString(),
              QString());
    // The failed compression is logged once and the upload still delivers an id: it is a fallback
    // and not a failure of the operation.
    EXPECT_EQ(Logged(QStringLiteral("Error compressing document")).size(), 1u);
    // Asked for, an open action is offered.
    EXPECT_TRUE(Manager->IsFurtherAction());
    EXPECT_EQ(Manager->FurtherActionText(), QStringLiteral("Open"));
}

// A PDF whose two annotations carry names, so the upload sends them at version 1.
std::string NamedAnnotationsPdf()
{
    // The objects are numbered from 1 in the order of this list. The square is object 4 and the
    // note is object 5, which is what the page's Annots entry refers to, so moving a line means
    // renumbering the references.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Annots [4 0 R 5 0 R] >>",
        "<< /Type /Annot /Subtype /Square /NM (square-1) /Rect [120 20 180 80] >>",
        "<< /Type /Annot /Subtype /Text /NM (note-1) /Rect [20 20 40 40] >>",
    });
}

TEST_F(DocumentUploadOperationTest, APdfWithoutAnnotationsAtVersionOneIsDoneWithoutWaitingForAProcessingReport)
{
    // No hub here: nothing reports the annotations as processed, and the
    // service has no batch of this upload to answer a poll with.
    Cloud->Version = 1;
    const QString id = Drive(Start(PdfFile(QStringLiteral("bare.pdf"), 2)));
    EXPECT_EQ(id.size(), 32);
    EXPECT_TRUE(Manager->IsOperationSucceeded());
    EXPECT_TRUE(Logged(QStringLiteral("Upload Document Failed")).empty());
    // With no annotations there is no batch to send, and the missing status request shows that the
    // upload did not begin to poll either.
    EXPECT_TRUE(Data->RecordedBatches().isEmpty());
    EXPECT_TRUE(Requests(QStringLiteral("upload-annotation-status")).isEmpty());
}

// The service says the annotations are done in the message that lists the
// new document, before the upload sends them and starts to wait.
TEST_F(DocumentUploadOperationTest, AnAnnotationsDoneReportedWithTheListingEndsTheWaitThatStartsAfterIt)
{
    // The fake cloud state starts at version 0, so the version has to be raised before the upload
    // gets to its annotations.
    Cloud->Version = 1;
    // Polls are refused: only the report can end the wait.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("GET")},
                      {QStringLiteral("pathPattern"), Api1(QStringLiteral("/documents/[0-9a-f]{32}/upload-annotation-status"))},
                      {QStringLiteral("status"), 500},
                      {QStringLiteral("times"), 1000}});
    const auto upload = Start(BytesFile(QStringLiteral("named.pdf"), QByteArray::fromStdString(NamedAnnotationsPdf())));
    QString reported;
    // The callback waits for the service to store the document, since the id is not known earlier.
    // Once reported is filled, later rounds return at once, so the message is given a single time.
    const QString id = Drive(upload, [&] {
        const auto documents = OwnDocuments();
        if (!reported.isEmpty() || documents.isEmpty())
            return;
        reported = documents.first().toObject().value(QStringLiteral("id")).toString();
        // Nothing is waiting for this message yet. The state stores it before raising the event,
        // so the wait that starts later can find it among the kept reports; without that the
        // upload would run into its time limit.
        Cloud->AddAnnotationUploadStatus({reported, {}, true});
    });
    ASSERT_EQ(id.size(), 32);
    // Both ids must match, which shows that the report was given for this upload's own document.
    EXPECT_EQ(id, reported);
    EXPECT_TRUE(Manager->IsOperationSucceeded());
    ASSERT_EQ(Data->RecordedBatches().size(), 1);
    // Each batch maps a page to its number of commands. The file has one page with two
    // annotations, so the first entry of the one batch is 2.
    EXPECT_EQ(Data->RecordedBatches().first().first(), 2);
    const auto pages = StoredDocument(id).value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].toObject().value(QStringLiteral("annotations")).toArray().size(), 2);
}

// One way for an upload to fail, with what the log, the manager and the recorded batches must show
// afterwards.
struct FailureRow
{
    const char* LogMessage;
    // The failure reason's key; none for no reason shown.
    const char* ReasonKey;
    // Whether the manager must offer a further action after the failure. It is false for the quota
    // and file size rows and true for the other eight.
    bool Retry;
    // Called after the row's own SetUp, because it changes objects that SetUp builds anew. The
    // same changes made while the table is being built would land on the objects about to be
    // replaced.
    std::function<std::shared_ptr<IFile>()> Arrange;
    // The PDF's annotations reached the service before the failure.
    bool AnnotationsSent = false;
};

TEST_F(DocumentUploadOperationTest, EachFailureEndsAsItsTableLineSays)
{
    // Quota reasons carry their limit; the others are their text as it stands.
    const QList<FailureRow> rows = {
        {"Save Required", "SpecificUploadErrorSaveRequired", true,
         [this] {
             auto file = PdfFile(QStringLiteral("open.pdf"), 1);
             // Registering a host under the file's path makes the file count as open, and the save
             // prompt is then answered with no.
             Hosts->ByPath.insert(file->Path(), std::make_shared<Services::DashboardHost>(nullptr));
             Saves->Answer = false;
             return file;
         }},
        {"Login required", "SpecificUploadErrorLoginRequired", true,
         [this] {
             Cloud->SetUserId(QString());
             return PdfFile(QStringLiteral("signed-out.pdf"), 1);
         }},
        {"Document upload quota Exceeded", "SpecificUploadErrorQuotaExceeded", false,
         [this] {
             // The count equals the limit here, 3 of 3, so this row tests the boundary: one more
             // file is already too many.
             User->SetMaximumFileUploadCount(3);
             User->SetFileUploadCount(3);
             return PdfFile(QStringLiteral("one-too-many.pdf"), 1);
         }},
        {"Document Encrypted", "SpecificUploadErrorDocumentEncrypted", true,
         [this] {
             const auto bytes = kit_test::encrypted_pdf(4, "user", "owner");
             return BytesFile(QStringLiteral("locked.pdf"),
                                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
         }},
        {"Corrupt Document", "SpecificUploadErrorDocumentCorrupt", true,
         [this] {
             return BytesFile(QStringLiteral("noise.pdf"), QByteArray("this is no PDF at all"));
         }},
        {"File size too large", "SpecificUploadErrorFileSizeExceeded", false,
         [this] {
             // A limit of 100 is small enough for a generated two-page file to exceed, so no large
             // file is needed.
             User->SetMaximumUploadFileSize(100);
             return PdfFile(QStringLiteral("big.pdf"), 2);
         }},
        {"Failed to upload document", nullptr, true,
         [this] {
             Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                               {QStringLiteral("path"), Api1(QStringLiteral("/documents"))},
                               {QStringLiteral("status"), 400},
                               {QStringLiteral("times"), 1}});
             return PdfFile(QStringLiteral("refused.pdf"), 1);
         }},
        {"Upload failed Timed out", nullptr, true,
         [this] {
             // The refresh does nothing, so the document is created but never shows up in the
             // list. The upload waits until its time limit, which virtual time reaches quickly.
             Downloads->Silent = true;
             return PdfFile(QStringLiteral("unprocessed.pdf"), 1);
         }},
        {"We failed to upload some existing annotations", "SpecificUploadErrorFailedAnnotations", true,
         [this] {
             // Version 1 is needed for the annotations to go out in bulk. The fake records the
             // batch before refusing it, which is why this row alone expects AnnotationsSent.
             Cloud->Version = 1;
             Data->RefuseBulk = true;
             return BytesFile(QStringLiteral("named.pdf"), QByteArray::fromStdString(NamedAnnotationsPdf()));
         },
         true},
        {"We failed to upload some existing bookmarks", "SpecificUploadErrorFailedBookmarks", true,
         [this] {
             // The document's id is made during the upload: any id's bookmarks.
             Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                               {QStringLiteral("pathPattern"), Api1(QStringLiteral("/documents/[0-9a-f]{32}/data/bookmarks"))},
                               {QStringLiteral("status"), 400},
                               {QStringLiteral("times"), 1}});
             // Object 4 is the outline and object 5 its single entry, Start, which points at the
             // page. One bookmark is enough to make the upload send the request that is refused
             // above.
             return BytesFile(QStringLiteral("outlined.pdf"), QByteArray::fromStdString(kit_test::pdf_of_objects({
                                  "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>",
                                  "<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>",
                                  "<< /Title (Start) /Parent 4 0 R /Dest [3 0 R /Fit] >>",
                              })));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.LogMessage);
        // Each row on its own: a fresh operation, account and service.
        TearDown();
        // The test framework has already run SetUp once before the test body, so the first row
        // throws that state away. The framework's final TearDown then cleans up after the last
        // row.
        SetUp();
        const auto file = row.Arrange();
        const QString id = Drive(Start(file));
        EXPECT_TRUE(id.isEmpty());
        const auto entries = Logged(QStringLiteral("Upload Document Failed"));
        // Exactly one entry is expected, which depends on the log starting empty for each row. A
        // mismatch ends the whole test, so the rows after it are not run.
        ASSERT_EQ(entries.size(), 1u);
        ASSERT_TRUE(entries[0].Properties);
        EXPECT_EQ(entries[0].Properties->Value(QStringLiteral("logMessage")), QString::fromLatin1(row.LogMessage));
        EXPECT_TRUE(Manager->IsOperationFailed());
        // Only the first 12 characters of the localized text are looked for, since a quota reason
        // is shown with its limit filled in and would not match as a whole. Rows without a key
        // must show no reason at all.
        if (row.ReasonKey)
            EXPECT_TRUE(Manager->FailureReason().contains(
                Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(row.ReasonKey))
                    .left(12)));
        else
            EXPECT_FALSE(Manager->IsFailureReason());
        EXPECT_EQ(Manager->IsFurtherAction(), row.Retry);
        // Separates failures before the annotations were sent from the one that comes after: a
        // batch must have been recorded just in the row that says so.
        EXPECT_EQ(!Data->RecordedBatches().isEmpty(), row.AnnotationsSent);
        // No cloud document stays behind, and no id stays marked.
        EXPECT_TRUE(::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return OwnDocuments().isEmpty(); }));
        EXPECT_EQ(Cloud->UploadingCount(), 0);
        EXPECT_EQ(Downloads->Releases.load(), Downloads->Registrations.load());
    }
}

TEST_F(DocumentUploadOperationTest, ACancelWhileQueuedEndsQuietlyWithoutARequest)
{
    // Takes the upload turn before the real upload asks for it. The answer stays in slot until the
    // test ends, so the upload cannot leave the queue by itself.
    auto holding = Handler->QueueUpload({});
    ASSERT_TRUE(Settles(holding));
    const auto slot = Answer(holding);
    const auto upload = Start(PdfFile(QStringLiteral("queued.pdf"), 1));
    // Stopping before this text appears would cancel an earlier step and not the wait in the
    // queue.
    ASSERT_TRUE(::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return Texts->contains(QStringLiteral("Queued")); }));
    Stop->request_stop();
    EXPECT_TRUE(Drive(upload).isEmpty());
    // The stop came before the document was created, so there is nothing on the service to delete,
    // and a cancel must not be shown as a failure.
    EXPECT_TRUE(Requests(QStringLiteral("POST /api/v1/documents")).isEmpty());
    EXPECT_FALSE(Manager->IsOperationFailed());
    EXPECT_EQ(Cloud->UploadingCount(), 0);
}

TEST_F(DocumentUploadOperationTest, ACancelWhileProcessingDeletesTheNewCloudDocument)
{
    // Without a working refresh the upload stays in its wait after the document is created, which
    // leaves time to cancel there.
    Downloads->Silent = true;
    const auto upload = Start(PdfFile(QStringLiteral("processing.pdf"), 1));
    bool cancelled = false;
    const QString id = Drive(upload, [&] {
        // Cancels in the first waiting round in which the service holds the document. The flag
        // keeps it to one request and lets the test check below that the cancel took place at all.
        if (!cancelled && !OwnDocuments().isEmpty()) {
            cancelled = true;
            Stop->request_stop();
        }
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(id.isEmpty());
    // The deletion is polled for and not read once, so the check does not depend on it being
    // finished when the upload task ends.
    EXPECT_TRUE(::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return OwnDocuments().isEmpty(); }));
    EXPECT_EQ(Logged(QStringLiteral("Upload Document Cancelled")).size(), 1u);
    EXPECT_TRUE(Logged(QStringLiteral("Upload Document Failed")).empty());
}

TEST_F(DocumentUploadOperationTest, RetryRunsTheUploadAgainUnderANewCancellation)
{
    // Refused once: a create that failed is not sent again by the REST client.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), Api1(QStringLiteral("/documents"))},
                      {QStringLiteral("status"), 400},
                      {QStringLiteral("times"), 1}});
    // The first run uses up the single refusal, so the create request of the retry gets through.
    EXPECT_TRUE(Drive(Start(PdfFile(QStringLiteral("again.pdf"), 1))).isEmpty());
    ASSERT_TRUE(Manager->IsFurtherAction());
    Manager->FurtherActionCommand.Execute(QVariant());
    // The command hands back no task that Drive could follow. The condition therefore moves
    // virtual time itself, one Step per check, and watches the manager for success for up to 60
    // seconds.
    EXPECT_TRUE(::Kestrova::Cloud::Testing::WaitUntilHolds(
        [this] {
            Step();
            return Manager->IsOperationSucceeded();
        },
        60000));
    // The refused attempt left no document, so the retry's is the only one.
    EXPECT_EQ(OwnDocuments().size(), 1);
}

} // namespace DocumentUploadOperationTest
