#pragma once

#include "Kv.App/Views/Dashboard/v2/IDashboardDataService.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Cloud::Services {
class DownloadRegistration;
class IDownloadService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::Services {
class IFileSystemService;
class IRecentFilesService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Views::Dashboard::v2::Files {
class DashboardLocalFileModel;
class DashboardOnlineFileModel;
} // namespace Kestrova::Views::Dashboard::v2::Files

namespace Kestrova::Views::Dashboard::v2::Tags {
class IFileTagService;
}

namespace Kestrova::Views::Dashboard::v2 {

// Builds the list on the thread pool (locals in recent order, one row per
// file), then follows the recent-files list and the cloud document stream on
// the UI thread.
class DashboardDataService final : public IDashboardDataService,
                                   public std::enable_shared_from_this<DashboardDataService>
{
    struct PassKey
    {
    };

public:
    using LocalFactory =
        std::function<std::shared_ptr<Files::DashboardLocalFileModel>(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile>)>;
    using OnlineFactory = std::function<std::shared_ptr<Files::DashboardOnlineFileModel>(Cloud::Data::DocumentMetaDataDto)>;

    // Makes the service and starts the first load. Throws
    // ArgumentNullException naming the missing argument.
    static std::shared_ptr<DashboardDataService>
    Create(std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService,
           std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
           std::shared_ptr<Cloud::IDataRepository> dataRepository,
           std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, LocalFactory localFileViewModelFactory,
           OnlineFactory onlineFileViewModelFactory);

    DashboardDataService(PassKey, std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService,
                         std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
                         std::shared_ptr<Cloud::IDataRepository> dataRepository,
                         std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                         std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                         LocalFactory localFileViewModelFactory, OnlineFactory onlineFileViewModelFactory);
    ~DashboardDataService() override;

    // The tag service that forgets the tags of a cloud document the stream
    // removes, so the tag counts no longer count it; none forgets nothing.
    void SetTagService(std::shared_ptr<Tags::IFileTagService> tags) { _tags = std::move(tags); }

    Shared::Types::Async::SharedTask<bool> WaitForInitialization() const override { return _initialized.Task(); }
    const Shared::Types::Collections::ReadOnlyObservableCollection<FileModelPtr>& AllFiles() const override
    {
        return _allFiles;
    }

    // After a failed first load, empties the list and loads again; the next
    // WaitForInitialization is that load's. Does nothing otherwise.
    void Retry();
    // Stops following both sources; the entries stay listed.
    void Dispose();

private:
    Shared::Types::Async::SharedTask<void> LoadAsync();
    // Null when the token gives no PDF or its entry failed (logged).
    Shared::Types::Async::SharedTask<std::shared_ptr<Files::DashboardLocalFileModel>> MakeLocalEntry(QString token);
    void OnRecentFilesChanged(const QStringList& tokens);
    // Brings the local entries in line with the recent list: the held tokens
    // change at once, new entries join as they are made.
    Shared::Types::Async::SharedTask<void> Reconcile(QStringList tokens);
    void OnDocumentsEvent(const Cloud::DocumentListEvent& event);
    // A local file's row is keyed by its path with links resolved.
    static QString ResolvedPathOf(const Files::DashboardLocalFileModel& entry);
    std::shared_ptr<Files::DashboardLocalFileModel> LocalEntryOf(const QString& resolvedPath) const;
    void RemoveWhere(const std::function<bool(const FileModelPtr&)>& predicate, bool dispose);

    std::shared_ptr<::Kestrova::Services::IRecentFilesService> _recentFilesService;
    std::shared_ptr<::Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    LocalFactory _localFactory;
    OnlineFactory _onlineFactory;
    std::shared_ptr<Tags::IFileTagService> _tags;

    Shared::Types::Collections::ObservableCollection<FileModelPtr> _files;
    Shared::Types::Collections::ReadOnlyObservableCollection<FileModelPtr> _allFiles{_files};
    Shared::Types::Async::TaskCompletionSource<bool> _initialized;
    Shared::Types::Framework::EventConnection _recentFilesChanged;
    std::vector<Shared::Types::Reactive::Subscription> _subscriptions;
    std::shared_ptr<Cloud::Services::DownloadRegistration> _registration;
    bool _firstCloudEvent = true;
    // The tokens whose entries the list holds or is making, by the recent list.
    QStringList _heldTokens;

    // Changes of the recent list that came during the first load.
    std::mutex _loadLock;
    bool _loaded = false;
    bool _loadFailed = false;
    std::optional<QStringList> _pendingTokens;
    bool _disposed = false;
};

} // namespace Kestrova::Views::Dashboard::v2
