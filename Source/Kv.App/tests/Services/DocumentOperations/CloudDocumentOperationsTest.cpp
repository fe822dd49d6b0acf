// Opening, downloading and exporting cloud documents against the reference
// cloud service on 127.0.0.1, through the real cache and download service.
#include "AppStrings.h"
#include "Views/Dashboard/v2/DashboardServerFixture.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"
#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"
#include "Kv.App/Services/Metrics/MetricsService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <mutex>

namespace CloudDocumentOperationsTest {

using namespace ::Kestrova;
using ::Kestrova::DocumentManagement::DocumentOperations;
using ::Kestrova::Services::DocumentHost;
using ::Kestrova::Services::DocumentOperationManager;
using ::Kestrova::Services::DocumentOperationType;
using ::Kestrova::Services::IDocumentHost;
using Shared::Types::Async::SharedTask;
using HostPtr = std::shared_ptr<IDocumentHost>;

// Expected captions are looked up by key, as the tests compare with the text in the loaded
// resources and not with wording of their own.
QString Text(const char* key)
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
}

// The real service's refreshes, counted while they run.
class CountingDownloads final : public Cloud::Services::IDownloadService
{
public:
    explicit CountingDownloads(std::shared_ptr<Cloud::Services::IDownloadService> inner) : _inner(std::move(inner)) {}

    // Registrations pass straight through and are not counted; the figures below concern refreshes
    // alone.
    SharedTask<std::shared_ptr<Cloud::Services::DownloadRegistration>> Register(Cloud::Services::CloudResource resource) override
    {
        return _inner->Register(std::move(resource));
    }
    SharedTask<void> Refresh(Cloud::Services::CloudResource resource) override
    {
        // The increment returns the new value in one atomic step, so two refreshes starting
        // together cannot both read the same count.
        const int now = ++_inFlight;
        int seen = MostInFlight.load();
        // Raises the high-water mark without losing a higher one from another thread. A failed
        // exchange reloads seen: with now 4 and seen 3, if another thread has just stored 5, seen
        // becomes 5 and the loop ends with 5 kept.
        while (now > seen && !MostInFlight.compare_exchange_weak(seen, now)) {
        }
        ++Started;
        // Called before the real refresh starts, so a test can act, for example request a stop,
        // while this refresh already counts as in flight.
        if (OnStart)
            OnStart(resource);
        // The error is held back until the count has gone down. Otherwise a failed refresh would
        // stay counted as in flight and push up the mark for those after it.
        std::exception_ptr error;
        try {
            auto refreshing = _inner->Refresh(std::move(resource));
            co_await refreshing;
        } catch (...) {
            error = std::current_exception();
        }
        --_inFlight;
        if (error)
            std::rethrow_exception(error);
    }

    // The highest number of refreshes that ran at the same time, never lowered during a test.
    std::atomic<int> MostInFlight = 0;
    std::atomic<int> Started = 0;
    std::function<void(const Cloud::Services::CloudResource&)> OnStart;

private:
    std::shared_ptr<Cloud::Services::IDownloadService> _inner;
    std::atomic<int> _inFlight = 0;
};

// The window's tabs: those the test puts there and the placeholders made.
class Tabs final : public ::Kestrova::Services::IDocumentHostService,
                   public ::Kestrova::Services::IWorkspaceService,
                   public Shared::Foundation::NotifyBase2
{
public:
    // A placeholder has a name, a cloud id and a manager but no document. The count lets a test
    // tell a newly made tab from a reused one.
    HostPtr CreateWithoutDocument(QString displayName, QString cloudId,
                                  std::shared_ptr<DocumentOperationManager> manager) override
    {
        auto host = ::Kestrova::Services::MakeHost(nullptr, displayName, cloudId, nullptr);
        host->SetOperationManager(std::move(manager));
        Hosts.append(host);
        ++Placeholders;
        return host;
    }
    // Throws so that a call no test expects shows up as an error and does not pass as an empty
    // tab.
    HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc>) override { throw std::logic_error("unused"); }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<IDocumentHost::ContextDocStub>) override
    {
        throw std::logic_error("unused");
    }
    // Removal does nothing, so a tab stays in Hosts once it is there and the tests can still look
    // at it.
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    // Hosts are compared by pointer, so two tabs with the same cloud id would both be kept.
    void AddDocumentHostIfUnique(const HostPtr& host) override
    {
        if (!Hosts.contains(host))
            Hosts.append(host);
    }
    QList<HostPtr> GetLoadedDocuments() const override { return Hosts; }
    SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }

    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    // Only records the choice; whether the host is among Hosts is not checked.
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>& host) override { Selected = host; }
    // Returns the index of the first tab with this document id and selects it. With no id or no
    // match it returns -1 and leaves Selected as it was.
    int32_t SetDocumentHostById(std::optional<QUuid> docId) override
    {
        for (int i = 0; i < Hosts.size(); ++i)
            if (docId && Hosts[i]->DocId() == *docId) {
                Selected = Hosts[i];
                return i;
            }
        return -1;
    }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>&) override {}
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }

    // Public because the tests read it and TabQuery searches it; both roles of this class work on
    // this one list.
    QList<HostPtr> Hosts;
    HostPtr Selected;
    int Placeholders = 0;
};

// The same tabs, looked up.
class TabQuery final : public ::Kestrova::Services::IDocumentHostQueryService
{
public:
    explicit TabQuery(std::shared_ptr<Tabs> tabs) : _tabs(std::move(tabs)) {}

    ::Kestrova::Services::LazySequence<HostPtr> GetLoadedDocuments() const override
    {
        // The lambda holds the tabs by shared pointer, so the sequence may outlive this query
        // object, and it reads Hosts when it is run, not when the sequence is made.
        return ::Kestrova::Services::LazySequence<HostPtr>([tabs = _tabs] { return tabs->Hosts; });
    }
    // Only the search by cloud id is answered from the tabs. The searches by document id, access
    // token and path find nothing, whatever is in the list.
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    // Takes the first match in tab order. Null means that there is no tab for this cloud id yet.
    HostPtr GetLoadedDocumentByCloudId(const QString& cloudId) const override
    {
        for (const auto& host : _tabs->Hosts)
            if (host->CloudId() == cloudId)
                return host;
        return nullptr;
    }
    bool Contains(const HostPtr& host) const override { return _tabs->Hosts.contains(host); }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return None(); }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override { return None(); }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override
    {
        return None();
    }
    QList<HostPtr> GetPersistableDocuments() const override { return _tabs->Hosts; }

private:
    // The tabs here belong to no window, so each window search shares this empty answer.
    static ::Kestrova::Services::LazySequence<WindowPtr> None()
    {
        return ::Kestrova::Services::LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; });
    }
    std::shared_ptr<Tabs> _tabs;
};

// The workspace: opens answer Response and are recorded by file path.
class Main final : public Views::Workspace::IMain
{
public:
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>>&
    DefaultPresentationMode() const override
    {
        return _layout;
    }
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>>&
    DefaultPageViewMode() const override
    {
        return _fit;
    }
    const std::vector<Shared::Document::PaperSize>& GetPageSizes() const override { return _sizes; }
    const std::vector<Data::ColorOption>& GetColorOptions() const override { return _colours; }
    Shared::Foundation::ICommand& GetCommandShowWorkspace() override { return _none; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return _none; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return _none; }
    std::function<void()> GetShowHelp() const override { return {}; }
    // The path is recorded before the answer is given, so an open that ends as Failed still shows
    // up in Opened.
    SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile> file, bool) override
    {
        Opened.append(file->File()->Path());
        co_return OpenResponse::Create(Response);
    }
    SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId) override
    {
        // One entry joins the cloud id and the bare file name, so a document abc cached as abc.pdf
        // reads "abc abc.pdf". The folder is left out.
        OpenedOnline.append(cloudId + u' ' + QFileInfo(file->File()->Path()).fileName());
        co_return OpenResponse::Create(Response);
    }
    SharedTask<bool> Save(QUuid) override { co_return false; }
    SharedTask<bool> SaveAs(QUuid) override { co_return false; }
    SharedTask<bool> SaveAsAdvanced(QUuid) override { co_return false; }
    SharedTask<void> SaveAndCloseDocument(QUuid) override { co_return; }
    SharedTask<bool> ShowPrintDialog(QUuid) override { co_return false; }
    SharedTask<void> ShareDoc(QUuid) override { co_return; }
    SharedTask<void> ExportUserMarkup(QUuid) override { co_return; }
    SharedTask<Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap() override { throw std::logic_error("unused"); }
    SharedTask<void> Paste(Shared::Types::Geometry::Point2D, std::shared_ptr<Shared::Document::IPage>) override { co_return; }
    SharedTask<void> FlattenAnnots(QUuid) override { co_return; }
    SharedTask<void> ClearAnnots(QUuid) override { co_return; }
    SharedTask<void> ImportXfdf(QUuid) override { co_return; }
    SharedTask<void> ExportXfdf(QUuid) override { co_return; }

    // Failed unless a test sets it otherwise. An open therefore hands over its file and still ends
    // as a failed operation, which gives the tests a failed tab to reuse.
    Controllers::ContextResponseType Response = Controllers::ContextResponseType::Failed;
    QStringList Opened;
    QStringList OpenedOnline;

private:
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>> _layout;
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>> _fit;
    std::vector<Shared::Document::PaperSize> _sizes;
    std::vector<Data::ColorOption> _colours;
    // One command that does nothing serves three getters. They return a reference, so it has to
    // live as long as this object.
    Shared::Foundation::RelayCommand<> _none{[] {}};
};

// The PDF itself stands for its cloud document: its pages hold no cloud
// annotations to wait for.
class PlainOnlineDocuments final : public ::Kestrova::Services::IOnlineDocumentFactory
{
public:
    SharedTask<std::shared_ptr<Shared::Document::IDocument>> CreateOnlineDocument(
        QString, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId) override
    {
        // Records for which user each document was asked, then hands back the same PDF object that
        // came in.
        ExpectedUsers.append(expectedUserId);
        co_return pdf;
    }
    QStringList ExpectedUsers;
};

// The upload steps, which no test here reaches.
class NoUploads final : public DocumentManagement::IUploadHandler
{
public:
    // The answers in this class are the refusing or empty ones: no quota, not logged in, no slot,
    // no response. A test that did reach an upload step would get nothing it could take for a
    // finished upload.
    std::int32_t UploadQuota() const override { return 0; }
    std::int32_t FileSizeQuota() const override { return 0; }
    void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain>) override {}
    Task<bool> EnsureLoggedIn() override { co_return false; }
    bool HasQuota() const override { return false; }
    Task<bool> HasFileSizeQuota(std::shared_ptr<IFile>) override { co_return false; }
    Task<bool> EnsureFileIsSaved(std::shared_ptr<IFile>) override { co_return false; }
    Task<QString> GetRecentFileKey(std::shared_ptr<IFile>) override { co_return QString(); }
    Task<std::shared_ptr<DocumentManagement::UploadSlot>> QueueUpload(std::stop_token) override { co_return nullptr; }
    Task<> RemoveRecentFiles(QString) override { co_return; }
    Task<> MakeTabCloud(std::shared_ptr<IFile>, std::shared_ptr<IFile>, QString,
                        std::shared_ptr<::Kestrova::Services::IDocumentHost>) override
    {
        co_return;
    }
    DocumentManagement::UploadData GetUploadDataFromDocument(const std::shared_ptr<Shared::Document::IDocument>&,
                                                             const ProgressSink&, std::stop_token) override
    {
        return {};
    }
    Task<std::optional<Cloud::Data::UploadPdfResponseDto>>
    UploadDocument(std::shared_ptr<IFile>, Enumerations::FileCompressionType, QString, Cloud::Data::UploadPdfDto, QString,
                   ProgressSink, std::stop_token) override
    {
        co_return std::nullopt;
    }
    Task<std::pair<bool, QString>> WaitForUpload(QString, std::int32_t, std::stop_token) override
    {
        co_return std::pair{false, QString()};
    }
    Task<bool> UploadAnnotations(QString, DocumentManagement::PageAnnotationCommands, QString, std::stop_token) override
    {
        co_return false;
    }
    Task<bool> WaitForAnnotationsProcessed(QString, std::int32_t, ProgressSink, QString, std::stop_token) override
    {
        co_return false;
    }
    Task<bool> UploadBookmarks(QString, QList<Cloud::Data::BookmarkCommandDto>, QString, std::stop_token) override
    {
        co_return false;
    }
};

class CloudDocumentOperationsTest : public Testing::Dashboard::DashboardServerFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the wrapper and the operations below are built from services
        // that it sets up.
        DashboardServerFixture::SetUp();
        Testing::UseAppStrings();
        ASSERT_TRUE(Workspace.isValid());
        // Two separate folders: Temp takes the working copies, Chosen plays the place a user
        // picked. Keeping them apart lets a test list each one and find a file left in the wrong
        // place.
        QDir(Workspace.path()).mkpath(QStringLiteral("Temp"));
        QDir(Workspace.path()).mkpath(QStringLiteral("Chosen"));
        Files->Folders->Temp = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            Workspace.filePath(QStringLiteral("Temp")), Shared::Services::Storage::StorageType::LocalState);
        // Wraps the fixture's own download service, so the requests are real and only the counting
        // is added.
        Counting = std::make_shared<CountingDownloads>(Downloads);
        // TabList goes in twice, once as the tab service and once as the workspace, and TabQuery
        // reads the same object. A placeholder made by an open is therefore found by the next
        // search and can be selected.
        Operations = std::make_shared<DocumentOperations>(
            Documents, Factory, Counting, std::make_shared<NoUploads>(), TabList, std::make_shared<TabQuery>(TabList),
            Repository, std::make_shared<::Kestrova::Services::PdfTron::PdfFileService>(), Files,
            std::make_shared<::Kestrova::Services::Metrics::MetricsService>(
                std::vector<std::shared_ptr<::Kestrova::Services::IMetricsPlatform>>{}),
            TabList, UI, Online);
        // The workspace is handed over in a second step. Without it the operations would have
        // nowhere to send an opened file.
        Operations->FinalizeConstruction(Workspace_);
    }

    std::shared_ptr<DocumentOperationManager> Manager(DocumentOperationType type = DocumentOperationType::Exporting,
                                                      std::shared_ptr<std::stop_source> stop = {})
    {
        auto manager = std::make_shared<DocumentOperationManager>(UI, type, QStringLiteral("Plan"), std::move(stop));
        // Starts a fresh recording, so Progress holds the values of the manager made last and not
        // those of an earlier row.
        Progress.clear();
        // The lambda is kept by the manager's own event. A shared pointer in it would make the
        // manager hold itself and never be freed, hence the weak one.
        Connections.push_back(manager->PropertyChanged.Subscribe([this, weak = std::weak_ptr(manager)](const QString& name) {
            if (auto current = weak.lock(); current && name == u"Progress")
                Progress.append(current->Progress());
        }));
        return manager;
    }
    // A target the user chose that already holds a file of theirs.
    std::shared_ptr<Shared::Services::Storage::IFile> ExistingTarget()
    {
        // TargetBytes() reads this same path, so the two have to be changed together.
        const QString path = Workspace.filePath(QStringLiteral("Chosen/plan.pdf"));
        QFile file(path);
        // Truncating puts the same bytes back for each row of a test, whatever the row before left
        // there.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(UsersOwnBytes);
        // Closing writes the buffered bytes out before the target is handed over.
        file.close();
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
    }
    // A missing file reads as a marker text and not as empty bytes, so a failed comparison tells a
    // deleted file from an emptied one.
    QByteArray TargetBytes() const
    {
        QFile file(Workspace.filePath(QStringLiteral("Chosen/plan.pdf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, since a working file left beside the target might have a name
    // that a plain listing skips.
    QStringList ChosenFolder() const
    {
        return QDir(Workspace.filePath(QStringLiteral("Chosen"))).entryList(QDir::Files | QDir::Hidden);
    }
    // The page ids are given apart from the PDF and are not checked against it, which is how the
    // corrupt case can name three pages for a file that has none to read.
    QString SeedPdfDocument(const QByteArray& pdf, const QStringList& pages, const QJsonObject& users = {})
    {
        QJsonArray pageArray;
        for (const auto& page : pages)
            pageArray.append(page);
        return SeedDocument({{QStringLiteral("pdfBase64"), QString::fromLatin1(pdf.toBase64())},
                             {QStringLiteral("pages"), pageArray},
                             {QStringLiteral("users"), users}});
    }
    static QByteArray Pdf(int pages) { return QByteArray::fromStdString(kit_test::simple_pdf(pages)); }
    // Polls, because an outcome is queued for the UI thread and may arrive after the operation's
    // own task has finished.
    bool Completed(const std::shared_ptr<DocumentOperationManager>& manager)
    {
        return Cloud::Testing::WaitUntilHolds([&] { return manager->IsOperationComplete(); });
    }

    // The text does not begin with "%PDF", so a look at the first bytes tells the user's file from
    // an exported one.
    const QByteArray UsersOwnBytes = QByteArrayLiteral("the user's own file, not to be lost");
    // The folder on disk, deleted with its contents when the fixture goes. Workspace_ below is the
    // object that opens files, so the underscore matters.
    QTemporaryDir Workspace;
    std::shared_ptr<PlainOnlineDocuments> Factory = std::make_shared<PlainOnlineDocuments>();
    std::shared_ptr<Tabs> TabList = std::make_shared<Tabs>();
    std::shared_ptr<Main> Workspace_ = std::make_shared<Main>();
    std::shared_ptr<CountingDownloads> Counting;
    std::shared_ptr<DocumentOperations> Operations;
    QList<int> Progress;
    // Keeps the subscriptions made in Manager() for as long as the fixture lives.
    std::vector<Shared::Types::Framework::EventConnection> Connections;
};

TEST_F(CloudDocumentOperationsTest, DownloadAllKeepsAtMostSixRefreshesInFlightAndProgressOnlyRises)
{
    // Three pages and two users: 2 x 3 + 3 + 2 = 11 tasks, the record first.
    const QString id = SeedPdfDocument(Pdf(3), {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")},
                                       {{BobId(), QStringLiteral("Reader")}});
    const auto manager = Manager(DocumentOperationType::Retrieving);

    const bool complete = Wait(Operations->DownloadAllDocumentData(id, manager, {}));

    ASSERT_TRUE(complete);
    // The last value goes through the UI thread and may come after the task has ended, so it is
    // waited for before the whole list is compared.
    ASSERT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return manager->Progress() == 100; }));
    // The record, a batch of six and a batch of four: 1 + 6 + 4 = 11 refreshes.
    EXPECT_EQ(Counting->Started.load(), 11);
    // An upper bound and not an exact number, as quick refreshes may finish before all six of a
    // batch have started.
    EXPECT_LE(Counting->MostInFlight.load(), 6);
    // 10, 20, then the first batch of six (7 of 11 done) and the last four.
    EXPECT_EQ(Progress, (QList<int>{10, 20, 70, 100}));
    EXPECT_EQ(manager->ProgressText(), Operations->ProgressTextDownloading);
    // The PDF has to be in the local store afterwards; the progress alone would not prove that.
    EXPECT_TRUE(Wait(Repository->HasPdf(id)));
}

TEST_F(CloudDocumentOperationsTest, ExportWritesTheDocumentAndOffersToOpenIt)
{
    const QString id = SeedPdfDocument(Pdf(2), {QStringLiteral("p1"), QStringLiteral("p2")});
    const auto manager = Manager();
    // The target already exists, so a successful export also has to replace what is there.
    const auto target = ExistingTarget();

    Wait(Operations->ExportDocument(id, target, manager, {}));

    ASSERT_TRUE(Completed(manager));
    EXPECT_TRUE(manager->IsOperationSucceeded());
    EXPECT_TRUE(TargetBytes().startsWith("%PDF"));
    EXPECT_EQ(ChosenFolder(), QStringList{QStringLiteral("plan.pdf")}) << "no working file stays beside the target";
    // One entry means that the online document was made once, and for this user.
    EXPECT_EQ(Factory->ExpectedUsers, QStringList{AdaId()});
    EXPECT_EQ(manager->FurtherActionText(), Text("Open Export"));

    // The follow-up gives back no task, so its effects are waited for one by one.
    manager->FurtherActionCommand.Execute(QVariant());
    ASSERT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return !Workspace_->Opened.isEmpty(); }));
    // The file opened is the target the user chose, not a working copy from Temp.
    EXPECT_EQ(Workspace_->Opened, QStringList{target->Path()});
    // The manager is flagged even though the workspace answers Failed here, so this does not
    // depend on the open succeeding.
    EXPECT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return manager->IsFlaggedForRemoval(); }));
}

// However an export ends early, the file the user chose keeps every byte.
TEST_F(CloudDocumentOperationsTest, AFailedOrCancelledExportLeavesTheChosenFileAsItWas)
{
    struct Row
    {
        const char* Name;
        // Picks what goes wrong in the row; the loop reads it to set the connection, the PDF bytes
        // and the moment of the stop.
        enum { Offline, Corrupt, CancelledWhileDownloading } Case;
        bool Failed;
        const char* Reason; // resource key, or empty
    };
    // A cancel ends as aborted without being a failure, so that row has no reason and no retry to
    // check.
    const Row rows[] = {
        {"offline", Row::Offline, true, "SpecificExportErrorNoInternet"},
        {"corrupt", Row::Corrupt, true, "SpecificExportErrorCorrupt"},
        {"cancelled while downloading", Row::CancelledWhileDownloading, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Set for each row, which also brings the connection back after the offline one.
        Online->SetOnline(row.Case != Row::Offline);
        // A new document for each row, so a PDF cached by one cannot serve the next. The corrupt
        // one has a PDF header and no body, so a check of the first bytes alone would accept it.
        const QString id = SeedPdfDocument(row.Case == Row::Corrupt ? QByteArrayLiteral("%PDF-1.7 nothing more")
                                                                    : Pdf(3),
                                           {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        auto stop = std::make_shared<std::stop_source>();
        // The stop is requested when the first annotation refresh starts, which puts the cancel in
        // the middle of the download and not before it.
        Counting->OnStart = [&](const Cloud::Services::CloudResource& resource) {
            if (row.Case == Row::CancelledWhileDownloading &&
                resource.Type == Cloud::Enumerations::CloudResourceType::Annotation)
                stop->request_stop();
        };
        const auto manager = Manager(DocumentOperationType::Exporting, stop);
        const auto target = ExistingTarget();

        // The token comes from the same stop source that the manager holds, so the work and the
        // manager see one and the same cancel.
        Wait(Operations->ExportDocument(id, target, manager, stop->get_token()));

        ASSERT_TRUE(Completed(manager));
        EXPECT_EQ(manager->IsOperationFailed(), row.Failed);
        // True for all the rows, since a failure reads as aborted as well; the line above is the
        // one that tells the two apart.
        EXPECT_TRUE(manager->IsOperationAborted());
        EXPECT_FALSE(manager->IsOperationSucceeded());
        if (row.Failed) {
            EXPECT_EQ(manager->FailureReason(), Text(row.Reason));
            EXPECT_EQ(manager->FurtherActionText(), Text("Retry"));
        }
        // The whole content is compared, so a target that was cut short or partly written fails
        // here too.
        EXPECT_EQ(TargetBytes(), UsersOwnBytes);
        // No second file may remain in the folder either, whichever way the export ended.
        EXPECT_EQ(ChosenFolder(), QStringList{QStringLiteral("plan.pdf")});
        // The callback holds this row's stop source by reference, so it must not stay in place
        // once the row is over.
        Counting->OnStart = nullptr;
    }
    Online->SetOnline(true);
}

TEST_F(CloudDocumentOperationsTest, OpenSelectsAHealthyTabReusesAFailedOneAndOffersRetry)
{
    const QString id = SeedPdfDocument(Pdf(1), {QStringLiteral("p1")});

    // No tab yet: a placeholder shows the download; the workspace does not
    // open the file, so the tab is not reported as opened.
    Wait(Operations->OpenCloudDocument(id, QStringLiteral("Plan")));
    // ASSERT and not EXPECT, because the next lines take the first host and an empty list has
    // none.
    ASSERT_EQ(TabList->Hosts.size(), 1);
    const auto host = std::dynamic_pointer_cast<DocumentHost>(TabList->Hosts.first());
    ASSERT_TRUE(host);
    EXPECT_EQ(TabList->Selected, TabList->Hosts.first());
    EXPECT_EQ(Workspace_->OpenedOnline, QStringList{id + QStringLiteral(" ") + id + QStringLiteral(".pdf")});
    // Kept for the comparison further down. Holding the pointer also keeps the old manager alive,
    // so a new one cannot turn up at the same address and pass for it.
    const auto failed = host->OperationManager();
    ASSERT_TRUE(failed);
    ASSERT_TRUE(Completed(failed));
    EXPECT_TRUE(failed->IsOperationFailed());
    // An open runs as a retrieval, so its failure is shown under the download heading and not the
    // export one.
    EXPECT_EQ(failed->Type(), DocumentOperationType::Retrieving);
    EXPECT_EQ(failed->FurtherActionText(), Text("Retry"));

    // The failed tab is reused with a new manager; nothing new is made.
    TabList->Selected = nullptr;
    Wait(Operations->OpenCloudDocument(id, QStringLiteral("Plan")));
    // The count stands at 1 from the first open, so the second one made no tab of its own.
    EXPECT_EQ(TabList->Placeholders, 1);
    EXPECT_EQ(TabList->Selected, TabList->Hosts.first());
    ASSERT_TRUE(host->OperationManager());
    // The operation that has ended is not started again; the tab gets a new manager for the new
    // attempt.
    EXPECT_NE(host->OperationManager(), failed);

    // A healthy tab is only selected: no download, no open.
    host->ClearOperationManager();
    // Emptied again, so that the selection seen below must come from this call and not from the
    // one before.
    TabList->Selected = nullptr;
    // The counts from the earlier opens are remembered, as only a rise from here on would show a
    // needless download or open.
    const int refreshes = Counting->Started.load();
    const int opens = Workspace_->OpenedOnline.size();
    Wait(Operations->OpenCloudDocument(id, QStringLiteral("Plan")));
    EXPECT_EQ(TabList->Selected, TabList->Hosts.first());
    EXPECT_EQ(Counting->Started.load(), refreshes);
    EXPECT_EQ(Workspace_->OpenedOnline.size(), opens);
    // A tab that is only selected must not get a manager either, or it would look busy with no
    // work behind it.
    EXPECT_FALSE(host->OperationManager());
}

// A refused download throws out of the fetch; the tab must not stay
// retrieving for ever.
TEST_F(CloudDocumentOperationsTest, AnOpenWhoseDownloadTheServiceRefusesEndsFailedWithARetryThatFetchesAgain)
{
    const QString id = SeedPdfDocument(Pdf(1), {QStringLiteral("p1")});
    // Every attempt of the one request, retries included.
    Server->AddFault({{QStringLiteral("method"), QStringLiteral("GET")},
                      {QStringLiteral("path"), QStringLiteral("/api/v1/documents/%1/uri").arg(id)},
                      {QStringLiteral("status"), 500},
                      {QStringLiteral("times"), 4}});

    // The call itself returns normally: the refusal has to end up on the tab's manager and not be
    // thrown at the caller.
    Wait(Operations->OpenCloudDocument(id, QStringLiteral("Plan")));

    ASSERT_EQ(TabList->Hosts.size(), 1);
    const auto failed = TabList->Hosts.first()->OperationManager();
    ASSERT_TRUE(failed);
    ASSERT_TRUE(Completed(failed));
    EXPECT_TRUE(failed->IsOperationFailed());
    EXPECT_EQ(failed->FailureReason(), Text("Failed to download document"));
    EXPECT_EQ(failed->FurtherActionText(), Text("Retry"));
    // Without a PDF there is nothing to open, so the workspace must not be called.
    EXPECT_TRUE(Workspace_->OpenedOnline.isEmpty());

    // The four faults are used up by now, so this fetch gets through.
    failed->FurtherActionCommand.Execute(QVariant());
    ASSERT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return Workspace_->OpenedOnline.size() == 1; }))
        << "the retry fetched the PDF and handed it to the workspace";
    EXPECT_EQ(TabList->Placeholders, 1) << "the failed tab is reused";
    EXPECT_NE(TabList->Hosts.first()->OperationManager(), failed);
}

TEST_F(CloudDocumentOperationsTest, OpenOfAnIdThatIsNoFileNameFetchesNothing)
{
    // Used as a file name, this id would lead out of the cache folder, so it has to be refused
    // before a path is built from it.
    Wait(Operations->OpenCloudDocument(QStringLiteral("../../escape"), QStringLiteral("Plan")));

    // The user still gets a tab; it carries the failure and is not left out.
    ASSERT_EQ(TabList->Hosts.size(), 1);
    const auto manager = TabList->Hosts.first()->OperationManager();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(Completed(manager));
    EXPECT_TRUE(manager->IsOperationFailed());
    // Zero refreshes: the id is turned down before any request, not after a failed one.
    EXPECT_EQ(Counting->Started.load(), 0);
    EXPECT_TRUE(Workspace_->OpenedOnline.isEmpty());
    EXPECT_TRUE(QDir(Workspace.filePath(QStringLiteral("Temp"))).entryList(QDir::Files).isEmpty());
}

TEST_F(CloudDocumentOperationsTest, AFetchWhileOfflineWaitsThirtySecondsForTheConnection)
{
    const QString id = SeedPdfDocument(Pdf(1), {QStringLiteral("p1")});
    Online->SetOnline(false);
    auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // The clock is set for the whole process, so the previous one is kept and put back below.
    const auto previous = Shared::Types::Async::TimeSource::SetCurrent(time);

    auto fetching = Operations->GetPdfFile(id, {});
    // The clock may move only once the fetch has set its timer. Advanced earlier, the 30 seconds
    // would count from a later start and the steps below would miss the end.
    ASSERT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return time->PendingCount() > 0; }));
    // One millisecond short of 30 seconds the fetch must still wait; the next step makes it 29999
    // + 1 = 30000 and ends it.
    time->Advance(std::chrono::milliseconds(29999));
    EXPECT_FALSE(fetching.IsCompleted());
    time->Advance(std::chrono::milliseconds(1));
    const auto none = Wait(fetching);
    // A connection that does not come back gives an empty result and no exception.
    EXPECT_FALSE(none);
    // No refresh was tried while offline; the whole time went into waiting.
    EXPECT_EQ(Counting->Started.load(), 0);

    // The connection coming back ends the wait at once.
    auto again = Operations->GetPdfFile(id, {});
    ASSERT_TRUE(Cloud::Testing::WaitUntilHolds([&] { return time->PendingCount() > 0; }));
    // The clock is not advanced this time, so the time limit cannot be what ends the wait.
    Online->SetOnline(true);
    const auto file = Wait(again);
    // Put back before the next ASSERT, which leaves the test at once on failure and would let the
    // virtual clock run on into others.
    Shared::Types::Async::TimeSource::SetCurrent(previous);
    ASSERT_TRUE(file);
    EXPECT_EQ(QFileInfo(file->Path()).fileName(), id + QStringLiteral(".pdf"));
    // Only the first four characters are compared, enough to show that a PDF arrived and not an
    // error page.
    EXPECT_EQ(Wait(file->ReadText()).toLatin1().left(4), QByteArray("%PDF"));

    // Cached now: no connection needed.
    Online->SetOnline(false);
    EXPECT_TRUE(Wait(Operations->GetPdfFile(id, {})));
}

} // namespace CloudDocumentOperationsTest
