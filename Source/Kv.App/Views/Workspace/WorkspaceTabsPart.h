#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IMetricEvents.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IDocumentHostQueryService;
class IDocumentHostService;
class IDocumentsController;
class IFileSystemService;
class IPackageService;
class ITabPersistenceService;
class IUIThreadService;
class IWorkspaceService;
} // namespace Kestrova::Services
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}

namespace Kestrova::Views::Workspace {

namespace Chrome {
class TabMoveDetails;
}

// The window's tabs: the one displayed (and the generation that tells an
// await it lost its tab), selecting, moving, closing and reopening them,
// files opened into new ones (placeholders while they load), the files that
// wait for the workspace to activate, the tabs' names and the previous
// user's cloud tabs closed at a change of user. Runs on the UI thread.
class WorkspaceTabsPart final : public std::enable_shared_from_this<WorkspaceTabsPart>
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ContextDoc = Services::IDocumentHost::ContextDoc;
    using UserFile = Services::IFiles::UserFile;
    using OpenResponse = Services::IFiles::ContextDocResponse;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    // All required but the metrics, which are told each open when there.
    struct TabsServices
    {
        std::shared_ptr<Services::IUIThreadService> UIThread;
        std::shared_ptr<Services::IWorkspaceService> Workspace;
        std::shared_ptr<Services::IDocumentHostService> DocumentHosts;
        std::shared_ptr<Services::IDocumentHostQueryService> DocumentHostQuery;
        std::shared_ptr<AppData::Window::AppModelWindow> Window;
        std::shared_ptr<Services::ITabPersistenceService> TabPersistence;
        std::shared_ptr<Services::IDocumentsController> DocumentsController;
        std::shared_ptr<Services::IFiles> Files;
        std::shared_ptr<Services::IDocumentSaveService> DocumentSave;
        std::shared_ptr<Services::IFileSystemService> FileSystem;
        std::shared_ptr<AppData::IAppModelApp> AppModelApp;
        std::shared_ptr<Services::WindowManagement::INewWindowService> NewWindow;
        std::shared_ptr<Services::IMetricEvents> Metrics;
    };

    // What an open reports; without the campaign nothing is.
    struct ReportingServices
    {
        std::shared_ptr<Services::ICampaign> Campaign;
        // Names the bundled samples, whose views are reported apart.
        std::shared_ptr<Services::IPackageService> Package;
        // Counts the files opened from the picker.
        std::shared_ptr<Services::IAnalytics> Analytics;
    };

    // Who is signed in, and where a cloud document opened is recorded as
    // recent; without either nothing follows the user.
    struct CloudServices
    {
        std::shared_ptr<AppData::User::IAppCloudState> CloudState;
        std::shared_ptr<::Kestrova::Cloud::Services::IDocumentService> Documents;
        // Opens a cloud document by id and name; a closed cloud tab is
        // reopened through it.
        std::function<SharedTask<void>(QString cloudId, QString displayName)> OpenCloudDocument;
    };

    // What the part asks of the workspace holding it. KeepAlive is taken at
    // the start of each flow and held to its end; Detach drops it all.
    struct Owner
    {
        std::function<std::shared_ptr<void>()> KeepAlive;
        // Files open only while the workspace is active.
        std::function<bool()> IsActive;
        // The document the workspace shows, which a close moves away from.
        std::function<std::shared_ptr<ContextDoc>()> ShownDocument;
        // A file arrived while the default application is chosen: the choice ends.
        std::function<SharedTask<void>()> EndDefaultAppChoice;
        std::function<void(Enumerations::CampaignSaveEvent)> TrackSaveEvent;
        // After the tab strip changed, its names already followed.
        std::function<void()> TabsChanged;
        std::function<void()> TabNamesChanged;
        // A placeholder tab started or ended loading.
        std::function<void()> LoadingChanged;
        // A tab was closed and its document disposed.
        std::function<void()> DocumentClosed;
    };

    // Throws ArgumentNullException naming the first required service missing.
    WorkspaceTabsPart(TabsServices services, Owner owner);

    // Once, right after construction: follows the tab strip, its tabs'
    // names and the end of the default-app choice.
    void Start();
    // The workspace is going: nothing is asked of it any more.
    void Detach();
    void SetReportingServices(ReportingServices services) { _reporting = std::move(services); }
    // Follows who is signed in from then on: when that user signs out or
    // another signs in, the cloud tabs the previous one had are closed.
    void FollowSignedInUser(CloudServices services);

    // The displayed tab.
    const HostPtr& DisplayedHost() const { return _displayedHost; }
    // False when it is already the one; else a new generation.
    bool SetDisplayedHost(HostPtr host);
    // Raised on every exchange of the displayed host or its document.
    std::uint64_t NextGeneration() { return ++_generation; }
    std::uint64_t Generation() const { return _generation; }
    bool IsCurrentGeneration(std::uint64_t generation) const { return generation == _generation; }
    // The displayed tab is a placeholder whose file is still opening.
    bool IsDisplayedHostLoading() const;
    // The tabs' names in strip order, current after renames and loads.
    const QStringList& TabNames() const { return _tabNames; }

    // Selecting and moving.
    void SelectNext();
    void SelectPrevious();
    void Select(int index);
    HostPtr TabAt(int index) const;
    bool CanAcceptTabMove(const Chrome::TabMoveDetails& details) const;
    SharedTask<bool> MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details);

    // Closing. A second close of a tab while the first runs, or after it,
    // records and disposes nothing.
    SharedTask<void> CloseDocument(QUuid docId);
    SharedTask<void> CloseWithoutSavePrompt(HostPtr documentHost);
    SharedTask<void> CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed);
    SharedTask<void> CloseDocumentHosts(QList<HostPtr> documentHosts);
    SharedTask<bool> CloseAllDocs(QList<HostPtr> except);
    SharedTask<void> CloseActiveWithPrompt();
    SharedTask<void> CloseAllDocsAndReport(QList<HostPtr> except);
    SharedTask<void> CloseActive();
    SharedTask<void> ReopenLast();
    SharedTask<bool> CreateNewWindow();

    // Opening. Before activation and while the default application is
    // chosen a file waits in the start-up queue; files queued open in
    // arrival order once the workspace is active and the choice is over.
    SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile> file, bool select);
    SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId);
    void RecordRecentCloudDocument(const QString& cloudId) const;
    SharedTask<OpenResponse> OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy);
    SharedTask<void> OpenFilesBrowser();
    SharedTask<void> DrainStartupQueue();
    int StartupQueueCount() const { return static_cast<int>(_startupQueue.size()); }

    void CloseCloudDocumentsOfAnotherUser();
    SharedTask<void> ForgetCloudDocumentHost(HostPtr documentHost);

private:
    // What a window showed before a file's placeholder tab was shown.
    struct ShownBefore
    {
        HostPtr Host;
        bool IsDashboardActive = false;
        bool IsDocBuilderActive = false;
    };
    // A placeholder whose file did not open goes, and the window shows
    // again what it showed before.
    void DropPlaceholder(const HostPtr& placeholder, const ShownBefore& before);
    const std::shared_ptr<AppData::Window::AppModelWindow::DocumentHostCollection>& Tabs() const;
    std::shared_ptr<void> HoldOwner() const { return _owner.KeepAlive ? _owner.KeepAlive() : nullptr; }
    bool IsOwnerActive() const { return _owner.IsActive && _owner.IsActive(); }
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent) const;
    void SetLoading(const HostPtr& host, bool loading);
    void SynchroniseTabNames();
    Services::IDocumentSaveService::CustomSaveAction CloseWithoutPromptAction();
    static SharedTask<void> CloseAndAnswer(std::shared_ptr<WorkspaceTabsPart> self, HostPtr host);
    SharedTask<OpenResponse> OpenFileFlow(std::shared_ptr<UserFile> file, bool select);
    // Holds the tab among the closing ones while the close runs.
    SharedTask<void> CloseOnce(HostPtr documentHost, bool recordAsClosed);

    TabsServices _services;
    Owner _owner;
    ReportingServices _reporting;
    CloudServices _cloud;

    HostPtr _displayedHost;
    // An await that finds another value has lost its tab.
    std::uint64_t _generation = 0;
    // Placeholder tabs whose file is still opening.
    QSet<const Services::IDocumentHost*> _loadingHosts;
    // Tabs being closed: a second close of one waits for nothing.
    QSet<const Services::IDocumentHost*> _closingHosts;
    // Opens of local files still running, by path.
    QHash<QString, SharedTask<OpenResponse>> _openingPaths;
    QQueue<std::shared_ptr<UserFile>> _startupQueue;
    QStringList _tabNames;
    QString _signedInUserId;

    std::vector<Shared::Types::Framework::EventConnection> _connections;
    std::vector<Shared::Types::Framework::EventConnection> _tabConnections;
    Shared::Types::Framework::EventConnection _signedInUserConnection;
};

} // namespace Kestrova::Views::Workspace
