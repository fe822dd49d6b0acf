/*
 * Gives the dashboard's tests in-memory fakes of the services it reads from: the cloud cache,
 * recent files, file system, open tabs, thumbnails, sign-in, downloads and tags. A test sets
 * public fields to choose the answers, hands the fake over as the interface, and afterwards reads
 * the counters and lists in which calls were recorded. Some fakes can be told to fail, and a few
 * can hold a call at a gate so that a test can act while it is pending. The modal, login and
 * session fakes write into a log the test passes in, which shows the order of steps across them.
 */
#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IServiceLocator.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "KvTesting/Cloud/CloudStateStub.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"

#include <QBuffer>
#include <QHash>
#include <QSet>

#include <atomic>
#include <mutex>
#include <memory>
#include <optional>
#include <stdexcept>

// The interfaces below are wide; the dashboard's files use a few members of each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Cloud {

// The cloud cache as the dashboard reads it: the document list stream and
// which documents are on the device.
class DashboardRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    // The stream exists from construction, so a test may push before or after the dashboard
    // subscribes; in its Last mode the subject replays the latest event to a late subscriber.
    DashboardRepository()
        : Documents(Shared::Types::Reactive::ReplaySubject<DocumentListEvent>::Create(Shared::Types::Reactive::ReplayMode::Last))
    {
    }

    // The event is moved into one shared const object, so all subscribers see the same
    // unchangeable event.
    void Push(Events::DocumentMetaDataEventArgs e)
    {
        Documents->OnNext(std::make_shared<const Events::DocumentMetaDataEventArgs>(std::move(e)));
    }

    // Each call hands out the same stream, so a single Push reaches all who asked. The failure is
    // raised inside the coroutine, before any stream is given.
    Shared::Types::Async::SharedTask<CacheStream<DocumentListEvent>> GetDocuments() override
    {
        if (FailDocuments)
            throw std::runtime_error("the cache is gone");
        co_return Documents;
    }
    // Answers from Pdfs alone, while HasDocument answers from Records, so a test can describe a
    // document that is known but has no PDF on the device by filling only Records.
    Shared::Types::Async::SharedTask<bool> HasPdf(QString documentId) override { co_return Pdfs.contains(documentId); }
    Shared::Types::Async::SharedTask<bool> HasDocument(QString id) override { co_return Records.contains(id); }
    // Only notes the id. Pdfs and Records stay as they were and no event is pushed, so HasDocument
    // still answers true for a removed id unless the test changes that itself.
    Shared::Types::Async::SharedTask<void> RemoveDocument(QString documentId) override
    {
        // Thrown before the id is noted, so Removed lists only the removals that succeeded.
        if (FailRemove)
            throw std::runtime_error("the cache is locked");
        Removed.append(documentId);
        // Without a co_return the body would be no coroutine and would have to build its task by
        // hand.
        co_return;
    }
    QStringList Removed;
    bool FailRemove = false;


    CacheStream<DocumentListEvent> Documents;
    QSet<QString> Pdfs;
    QSet<QString> Records;
    bool FailDocuments = false;

};

} // namespace Kestrova::Cloud

namespace Kestrova::Services {

// The recent list by token; a test may hold the first read back.
class DashboardRecentFiles final : public IRecentFilesService
{
public:
    using SharedTaskVoid = Shared::Types::Async::SharedTask<void>;

    // Raises the change with the list as it is afterwards.
    void Change(QStringList tokens)
    {
        // Stored before the raise, so a handler that asks for the list at once gets the new one.
        Tokens = std::move(tokens);
        RecentFilesChanged.Raise(Tokens);
    }

    // Takes a copy, signals that it was asked, waits if there is a gate, and only then fails or
    // answers. If Tokens is {a} when asked and Change({b}) runs during the wait, this read still
    // returns {a}, which lets a test produce an outdated answer.
    Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensAll() override
    {
        // The list as it was asked for, whatever changes while the gate holds.
        const QStringList asked = Tokens;
        // Set after the copy and before the wait: once a test sees it, the answer is fixed and a
        // change to Tokens can no longer affect it.
        Asked = true;
        if (Gate) {
            auto waiting = Gate->Task();
            co_await std::move(waiting);
        }
        // Checked after the gate, so a test can still decide on failure while the read is held.
        if (Fail)
            throw std::runtime_error("the recent list is unreadable");
        co_return asked;
    }
    // Notes the token and raises the change even if the token was not in the list. All its
    // duplicates go, and the handlers have run before the task completes.
    SharedTaskVoid Remove(QString token) override
    {
        Removed.append(token);
        QStringList left = Tokens;
        left.removeAll(token);
        Change(left);
        co_return;
    }

    QStringList Tokens;
    QStringList Removed;
    bool Fail = false;
    // Atomic so that a test can poll it while the read runs on another thread.
    std::atomic<bool> Asked = false;
    // Null lets reads through at once. While it is set, every read waits on it, not just the
    // first.
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<bool>> Gate;

    Shared::Types::Async::SharedTask<bool> IsAny() override { co_return !Tokens.isEmpty(); }
    Shared::Types::Async::SharedTask<bool> IsAllFromTemporaryStore() override { co_return false; }
    Shared::Types::Async::SharedTask<bool> IsExists(QString token) override { co_return Tokens.contains(token); }
    // Having no co_return, the members that only throw are plain functions: the exception leaves
    // the call itself instead of travelling through a task.
    SharedTaskVoid AddOrMove(QString) override { throw std::logic_error("not used by the dashboard"); }
    SharedTaskVoid AddIfNew(QString) override { throw std::logic_error("not used by the dashboard"); }
    // Raises one change for the whole batch. With Tokens {a, b, c} and {a, c} to remove, Removed
    // gains a and c in that order and the handlers hear once, with {b}.
    SharedTaskVoid Remove(QStringList tokens) override
    {
        QStringList left = Tokens;
        for (const QString& token : tokens) {
            Removed.append(token);
            left.removeAll(token);
        }
        Change(left);
        co_return;
    }
    SharedTaskVoid Clear() override { throw std::logic_error("not used by the dashboard"); }
    Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensTakeMostRecent(int) override { throw std::logic_error("not used by the dashboard"); }
};

// The application's folders: one local folder, or none.
class DashboardFolders final : public ICommonFolders
{
public:
    uint32_t CurrentVersionVFolder() const override { return 2; }
    // Shares its folder with LocalVFolder, so whatever is written through one is found through the
    // other.
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return Local; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return Temp; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return Local; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return nullptr; }
    // Both folders are null until a test sets them; the roaming and scratch folders are null in
    // any case.
    std::shared_ptr<Shared::Services::Storage::IDirectory> Local;
    std::shared_ptr<Shared::Services::Storage::IDirectory> Temp;
};

// Tokens to files; an unknown token gives none.
class DashboardFileSystem final : public IFileSystemService
{
public:
    // Counts each call, including those for tokens it does not know, for which the hash's default
    // value gives a null file.
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override
    {
        ++Reads;
        co_return Files.value(token);
    }

    // Not guarded by a lock, so fill it before reads can start on another thread.
    QHash<QString, std::shared_ptr<IFile>> Files;
    std::atomic<int> Reads = 0;
    // AppData hands out this same object each time, so a folder set here is seen by those who
    // asked earlier as well.
    std::shared_ptr<DashboardFolders> Folders = std::make_shared<DashboardFolders>();

    QStringList SupportedImageFileTypes() const override { return {}; }
    QStringList SupportedOfficeFileTypes() const override { return {}; }
    QStringList AllFilesTypes() const override { return {}; }
    QStringList PdfFileTypes() const override { return {QStringLiteral(".pdf")}; }
    std::shared_ptr<ICommonFolders> AppData() const override { return Folders; }
    // The picks answer with the file set here, none for a cancelled picker.
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList types) override
    {
        BrowsedTypes = types;
        ++Browses;
        co_return Picked;
    }
    std::shared_ptr<IFile> Picked;
    // Holds only the types of the latest call, while Browses counts them all.
    QStringList BrowsedTypes;
    int Browses = 0;
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices, std::shared_ptr<IFile>) override { throw std::logic_error("not used by the dashboard"); }
    // The one save overload that answers: it keeps the offered choices and the suggested name for
    // the test and returns SaveTarget, which is null unless set. The other two overloads throw.
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices choices, QString name) override
    {
        SaveChoices = choices;
        SuggestedName = name;
        co_return SaveTarget;
    }
    std::shared_ptr<IFile> SaveTarget;
    IFilePickerFacade::FileTypeChoices SaveChoices;
    QString SuggestedName;
    SharedTask<std::shared_ptr<IDirectory>> BrowseForDirectory() override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem>) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<void> RemoveFutureAccess(QString) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<void> ClearFutureAccess() override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<QString> CheckFutureAccess(std::shared_ptr<IDirectoryItem>) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<QStringList> CleanseFutureAccessList(QStringList) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<std::shared_ptr<IDirectory>> GetDirectory(QString) override { throw std::logic_error("not used by the dashboard"); }
    SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString) override { throw std::logic_error("not used by the dashboard"); }
    Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>> GetItems(std::shared_ptr<IDirectory>, QStringList) override { throw std::logic_error("not used by the dashboard"); }
};

// A tab whose document context the test gives.
class DashboardHost final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // The document may be null, in which case Doc() gives null too.
    explicit DashboardHost(std::shared_ptr<ContextDoc> doc) : _doc(std::move(doc)) {}

    // Both ids are the same value, made once for each host, so it stays stable over the host's
    // life and differs between hosts.
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return {}; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    // Completes at once, as does WaitForInitialization, so the tab counts as ready from the start.
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    bool IsBusy() const override { return false; }
    bool IsUploadError() const override { return false; }
    // Fixed to true, so code that asks finds unsaved changes in each of these tabs.
    bool IsUnsavedChanges() const override { return true; }
    std::shared_ptr<DocumentOperationManager> OperationManager() const override { return nullptr; }

private:
    QUuid _id = QUuid::createUuid();
    std::shared_ptr<ContextDoc> _doc;
};

// The open tabs by the path their document came from.
class DashboardHosts final : public IDocumentHostQueryService
{
public:
    // The sequence is built from a function that returns an empty list, so walking it yields
    // nothing.
    LazySequence<HostPtr> GetLoadedDocuments() const override { return LazySequence<HostPtr>([] { return QList<HostPtr>{}; }); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    // The only lookup that can find a tab; those by id, token or cloud id give null. The path must
    // match the key in ByPath exactly, including upper and lower case, and an unknown path gives
    // null.
    HostPtr GetLoadedDocumentBySourceFilePath(const QString& path) const override { return ByPath.value(path); }
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; }); }
    LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override { return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; }); }
    LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override { return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; }); }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }

    // Filled by the test, which decides the path under which each tab is found.
    QHash<QString, HostPtr> ByPath;
};

// Avatars by document id; one thumbnail for every document.
class DashboardResources final : public Cloud::Services::IDocumentResourceService
{
public:
    // Always a null image; the pictures a test sets come only from GetUserProfiles with a document
    // id.
    Shared::Types::Async::SharedTask<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser) override { co_return QImage(); }
    // Members no test here reaches.
    Shared::Types::Async::SharedTask<QImage> GetThumbnail(Cloud::Data::DocumentMetaDataDto) override { co_return QImage(); }
    Shared::Types::Async::SharedTask<QImage> GetUserProfile(QString, Cloud::Data::DocumentUserDto) override { co_return QImage(); }
    Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(Cloud::Data::DocumentMetaDataDto) override { co_return QList<QImage>(); }
    Shared::Types::Async::SharedTask<std::optional<Cloud::Data::DocumentMetaDataDto>> GetMetaDataDto(QString) override { co_return std::nullopt; }
    Shared::Types::Async::SharedTask<std::optional<Cloud::Data::DocumentDto>> GetLatestDocumentDto(QString) override { co_return std::nullopt; }
    // The overload by id is the one that counts and answers from Pictures, with an empty list for
    // an unknown id. The overload taking the metadata neither counts nor looks there.
    Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(QString documentId) override
    {
        ++Requests;
        co_return Pictures.value(documentId);
    }

    // Thumbnail for every document, each request recorded as "id WxH".
    Shared::Types::Async::SharedTask<QImage> GetSizedThumbnail(Cloud::Data::DocumentMetaDataDto document, std::uint32_t width,
                                                               std::uint32_t height) override
    {
        // Recorded before the answer, so a request shows up even when Thumbnail is still the null
        // image it starts as. A document d1 asked for at 200 by 100 is noted as "d1 200x100".
        ThumbnailRequests.append(QStringLiteral("%1 %2x%3").arg(document.Id).arg(width).arg(height));
        co_return Thumbnail;
    }

    QHash<QString, QList<QImage>> Pictures;
    int Requests = 0;
    QImage Thumbnail;
    QStringList ThumbnailRequests;
};

// Thumbnails by key and size, made by counting renders.
class DashboardThumbnails final : public IThumbnailDumpService
{
public:
    // Gives an empty array when nothing is stored under the key and size. The unnamed number is
    // not part of the key, so two calls that differ only in it share one entry.
    Shared::Types::Async::SharedTask<QByteArray> CachedThumbnailRead(QString key, std::uint32_t, std::uint32_t width, std::uint32_t height, std::stop_token) override
    {
        // Counts misses as well as hits, and stands before the lock because the counter is atomic.
        ++CacheReads;
        // Nothing is awaited while the lock is held, so it is released on the thread that took it.
        std::lock_guard lock(_mutex);
        co_return Cache.value(Key(key, width, height));
    }
    Shared::Types::Async::SharedTask<void> CachedThumbnailWrite(QByteArray stream, QString key, std::uint32_t, std::uint32_t width, std::uint32_t height, std::stop_token) override
    {
        std::lock_guard lock(_mutex);
        // Replaces an earlier entry with the same key and size.
        Cache.insert(Key(key, width, height), stream);
        co_return;
    }
    // Makes a real PNG, so that callers can decode it. The result is not put into Cache; that
    // takes a separate CachedThumbnailWrite. The file and the stop token are ignored, so a held
    // render ends only through Release.
    Shared::Types::Async::SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile>, std::uint32_t, std::uint32_t width, std::uint32_t height, std::stop_token) override
    {
        // Counted before the wait, so a test can see that a render has begun while it is still
        // held.
        ++Renders;
        if (Release) {
            auto waiting = Release->Task();
            co_await std::move(waiting);
        }
        // Full width but half the height, so the image does not fill the size asked for: 200 by
        // 100 gives 200 by 50. The division drops the remainder, and a height below 2 gives a null
        // image and therefore empty bytes.
        QImage image(static_cast<int>(width), static_cast<int>(height) / 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes straight into bytes, which must therefore be declared before it and
        // outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        co_return bytes;
    }

    // Public and static, so a test can build the same key to seed or inspect Cache. For the key k
    // at 200 by 100 it gives "k/200x100".
    static QString Key(const QString& key, std::uint32_t width, std::uint32_t height)
    {
        return QStringLiteral("%1/%2x%3").arg(key).arg(width).arg(height);
    }

    // The mutex covers it only inside the two cached calls, so a test should touch it directly
    // only when neither can be running.
    QHash<QString, QByteArray> Cache;
    // Atomic, like CacheReads, so a test can read it while work goes on elsewhere.
    std::atomic<int> Renders = 0;
    std::atomic<int> CacheReads = 0;
    // While set, renders wait for it.
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<bool>> Release;

private:
    std::mutex _mutex;
};

// The PDF and thumbnail services the entries find through the locator.
class DashboardLocator final : public IServiceLocator
{
public:
    std::shared_ptr<IPackageService> PackageService() const override { return nullptr; }
    std::shared_ptr<IPdfFileService> PdfFileService() const override { return Pdf; }
    std::shared_ptr<IThumbnailDumpService> ThumbnailDumpService() const override { return Thumbnails; }
    std::shared_ptr<ICameraService> CameraService() const override { return nullptr; }
    std::shared_ptr<IMarkupLibraryService> MarkupLibraryService() const override { return nullptr; }
    std::shared_ptr<Services::TestingOverrides> TestingOverrides() const override { return nullptr; }
    std::shared_ptr<IOperatingSystemInfo> OperatingSystemInfo() const override { return nullptr; }

    // Null until a test provides one, whereas the thumbnail fake is there from the start.
    // Thumbnails keeps its concrete type so that tests can reach its counters and its gate.
    std::shared_ptr<IPdfFileService> Pdf;
    std::shared_ptr<DashboardThumbnails> Thumbnails = std::make_shared<DashboardThumbnails>();
};

// Writes each step into one shared log, so tests read their order.
class DashboardModals final : public Modal::IModalService
{
public:
    // The log belongs to the test and must outlive this object. Give the same list to the login
    // and session fakes to see the steps in sequence, for example session, login, show.
    explicit DashboardModals(QStringList* log) : Log(log) {}
    // Completes as soon as it has logged, without waiting for the modal to be closed. The content
    // and the flag are ignored.
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override
    {
        Log->append(QStringLiteral("show"));
        co_return;
    }
    void Close() override { Log->append(QStringLiteral("close")); }
    void GoBack() override {}
    QStringList* Log;

protected:
    // Null even after ShowModal, as the content is not kept.
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Logs the two steps that a user starts, login and create account, into the shared log. Logout and
// the automatic login complete without leaving an entry, so a test cannot see them there.
class DashboardLogin final : public ILoginService
{
public:
    explicit DashboardLogin(QStringList* log) : Log(log) {}
    Shared::Types::Async::SharedTask<void> Login() override { Log->append(QStringLiteral("login")); co_return; }
    Shared::Types::Async::SharedTask<void> CreateAccount() override { Log->append(QStringLiteral("create account")); co_return; }
    Shared::Types::Async::SharedTask<void> Logout() override { co_return; }
    Shared::Types::Async::SharedTask<void> TryAutoLogin() override { co_return; }
    QStringList* Log;
};

// Answers the session check as told, or fails it.
class DashboardSession final : public ISessionExpiredService
{
public:
    // The log is borrowed, as in the modal and login fakes, and must outlive this object.
    explicit DashboardSession(QStringList* log) : Log(log) {}
    Shared::Types::Async::SharedTask<bool> EnsureValidSession() override
    {
        // Logged before the possible throw, so a failed check still leaves its entry and a test
        // can see what came after it.
        Log->append(QStringLiteral("session"));
        if (Throws)
            throw std::runtime_error("the sign-in service is gone");
        co_return Valid;
    }
    // Follows Valid alone: it is not logged, and Throws does not affect it.
    bool IsSessionExpired() override { return !Valid; }
    QStringList* Log;
    bool Valid = true;
    // Takes precedence over Valid, since the throw comes before the answer.
    bool Throws = false;
};

} // namespace Kestrova::Services

namespace Kestrova::Cloud::Services {

// Counts registrations and their ends.
class DashboardDownloads final : public IDownloadService
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<DownloadRegistration>> Register(CloudResource resource) override
    {
        // Counts attempts: both the counter and Types are updated before the failure, so a refused
        // registration is recorded too.
        ++Registrations;
        Types.append(static_cast<int>(resource.Type));
        if (Fail)
            throw std::runtime_error("no downloads");
        // The callback given to the registration counts its end. It holds a bare pointer to this
        // fake, so the fake must outlive the registrations it hands out.
        co_return std::make_shared<DownloadRegistration>([this] { ++Releases; });
    }

    std::atomic<int> Registrations = 0;
    // As long as Fail stays off, Registrations minus Releases is the number still open; after two
    // registrations and one end it is 1.
    std::atomic<int> Releases = 0;
    // The resource types as numbers, in the order of the calls.
    QList<int> Types;
    bool Fail = false;
};

// A cloud that is never called.
class DashboardUnusedWeb final : public IWebService
{
public:
    // Throws on the call itself, so a test that reaches the web by mistake fails at that point
    // instead of waiting for a network.
    Task<QByteArray> Download(QUrl, ::Kestrova::Services::HttpProgress) override { throw std::logic_error("not used by the dashboard"); }
    Task<Stream> DownloadToStream(QUrl, ::Kestrova::Services::HttpProgress) override { throw std::logic_error("not used by the dashboard"); }
    Task<::Kestrova::Services::HttpResponseMessage> Perform(EndpointRequest, std::stop_token) override { throw std::logic_error("not used by the dashboard"); }
};

// The cloud's addresses: one base.
class DashboardAddresses final : public IApiVersionService
{
public:
    // The default lies under the reserved .invalid domain, which never resolves, so a request that
    // slipped out could reach no server.
    explicit DashboardAddresses(QString base = QStringLiteral("https://cloud.invalid/api/v1")) : _base(std::move(base)) {}
    QString GetFullUrl() const override { return _base; }
    // The socket, web and sign-in addresses are empty; only GetFullUrl gives the base.
    QUrl GetSocketUri() const override { return {}; }
    QUrl GetNoAuthSocketUri() const override { return {}; }
    QString GetWebUrl() const override { return {}; }
    QString GetIdentityServerAuthority() const override { return {}; }
    QString GetSsoUrl() const override { return {}; }
    QString GetIdentityServerClientId() const override { return {}; }

private:
    QString _base;
};

} // namespace Kestrova::Cloud::Services

namespace Kestrova::Views::Dashboard::v2::Tags {

// Records the tag sets it is handed.
class RecordingTagService final : public IFileTagService
{
public:
    // Returns a reference to the member, which stays empty, so it is valid only as long as this
    // object lives.
    const QList<TagPtr>& TagsOverview() const override { return _overview; }
    QList<TagPtr> GetAllTags() const override { return {}; }
    int GetTagCount(const QString&) const override { return 0; }
    // Add and Remove answer false and record nothing; only the tag sets passed to AddDocumentTags
    // are kept.
    QCoro::Task<bool> Add(QString, QString) override { co_return false; }
    QCoro::Task<bool> Remove(QString, QString) override { co_return false; }
    // No set at all leaves an earlier report as it was, while an empty set is stored and replaces
    // it. After {a} for d1, a call without tags keeps {a}, and a call with an empty set leaves d1
    // present with no tags.
    void AddDocumentTags(const std::optional<QSet<QString>>& tags, const QString& docId) override
    {
        if (tags)
            Reported.insert(docId, *tags);
    }
    // Drops the whole entry, so afterwards the document looks the same as one that was never
    // reported.
    void RemoveDocumentTags(const QString& docId) override { Reported.remove(docId); }

    // The latest tags by document id; test with contains to tell an empty set from no report.
    QHash<QString, QSet<QString>> Reported;

private:
    QList<TagPtr> _overview;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags

#pragma GCC diagnostic pop
