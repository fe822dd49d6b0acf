/*
 * Presents one document host to the window chrome as cached state plus a set of commands. Getters
 * read members and commands are handed out by reference, so reading the item asks no service
 * anything. Change notices reach the private handlers through the event connections, and the
 * synchronise methods bring the cached members into line. Work that takes time runs in static
 * tasks holding a weak token instead of the item, and its results come back to the same members.
 * Dispose ends the listening; the member order settles what goes first on destruction.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::AppData::User {
// These names are declared without their headers because the class holds them only through
// shared_ptr, which accepts an incomplete type. A source file that calls into one of them has to
// include its full header.
class AppUserState;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Cloud::Services {
class IDocumentResourceService;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
class ITabPersistenceService;
class IUIBannerStackService;
class IUIThreadService;
}
namespace Kestrova::Services::Ticket {
class ITicketService;
}
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}
namespace Kestrova::Views::Parts::Document {
class IDocumentClipboard;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Workspace::Chrome {

// What the chrome offers for one document host: its sixteen actions, when
// each is enabled, and the cloud state shown beside it (owner, the other
// users' pictures, read-only, share or manage collaborators). The commands
// hand the host to the window's workspace operations. UI thread only.
class DocumentActionViewItem final : public Shared::Foundation::NotifyBase2
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using Command = Shared::Foundation::RelayCommand<>;
    // A user's picture; a null image where the user has none.
    using Pictures = Shared::Types::Collections::ObservableCollection<QImage>;

    // The permission flags of a document's context.
    struct Permissions
    {
        // A default Permissions grants neither sharing nor managing, but it also reports the
        // document as not read-only. Code that means "nothing may be edited" therefore has to set
        // IsReadOnly itself.
        bool IsShareAllowed = false;
        bool IsReadOnly = false;
        bool IsManageCollaboratorsAllowed = false;
    };
    // hasContext: the host's document is open; the rest are its context's
    // facts and whether other users share the document.
    static Permissions ComputePermissions(bool hasContext, bool hasAccess, bool isSharable, bool isReadOnly,
                                          bool isCloudDocument, bool anyCollaborators);
    // The count over the pictures: none for one, the number up to 9, "9+" above.
    static std::optional<QString> OverlayText(int collaboratorCount);
    // The owner's full name, else e-mail, else the localised unknown-user text.
    static QString OwnerName(const Cloud::CachedDocument& document);

    // Throws ArgumentNullException naming the first missing service; the
    // host may be null.
    DocumentActionViewItem(std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
                           std::shared_ptr<Cloud::IDataRepository> dataRepository,
                           std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                           std::shared_ptr<Services::ITabPersistenceService> tabPersistenceService,
                           std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                           std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
                           std::shared_ptr<Services::Ticket::ITicketService> ticketService,
                           std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                           std::shared_ptr<AppData::User::AppUserState> appModelUser, HostPtr documentHost,
                           std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations);
    ~DocumentActionViewItem() override;

    // This is a reference to the member, not a copy, so it shows the new host once SetDocumentHost
    // replaces the pointer. Copy it when the same host is needed across such a change.
    const HostPtr& DocumentHost() const { return _documentHost; }
    // The host is one end of several links. Its property notices, its cloud record and the cached
    // flags all have to follow the new host, or the item would show one document while its
    // commands act on another.
    void SetDocumentHost(HostPtr value);
    // This getter and the ones below return the last stored value. An answer is as fresh as the
    // latest synchronisation, and before the first one it is the member's initial value.
    bool IsInternetAvailable() const { return _isInternetAvailable; }
    bool IsKestrovaCloudApiAvailable() const { return _isKestrovaCloudApiAvailable; }
    bool IsAnyOtherDocumentHostsOpen() const { return _isAnyOtherDocumentHostsOpen; }
    bool IsAnyRecentlyClosedDocumentHosts() const { return _isAnyRecentlyClosedDocumentHosts; }
    bool IsCloudDocument() const { return _isCloudDocument; }
    bool IsBusy() const { return _isBusy; }
    bool IsError() const { return _isError; }
    bool IsDiskDocumentWithUnsavedChanges() const { return _isDiskDocumentWithUnsavedChanges; }
    bool IsDiskDocumentUploadAllowed() const { return _isDiskDocumentUploadAllowed; }
    bool IsEnabledCloudDocumentCloudActions() const { return _isEnabledCloudDocumentCloudActions; }
    bool IsEnabledDiskDocumentCloudActions() const { return _isEnabledDiskDocumentCloudActions; }
    bool IsCloudDocumentShareAllowed() const { return _isCloudDocumentShareAllowed; }
    bool IsCloudDocumentReadOnly() const { return _isCloudDocumentReadOnly; }
    bool IsCloudDocumentManageCollaboratorsAllowed() const { return _isCloudDocumentManageCollaboratorsAllowed; }
    // Callers get read access only; the pictures are changed inside this class. The collection
    // object stays the same for the item's whole life, so a view may keep listening to it while
    // the contents change with the document.
    const Pictures& Collaborators() const { return _collaborators; }
    const QImage& FirstCollaborator() const { return _firstCollaborator; }
    // An empty optional means that no text is drawn, which differs from an empty string. By the
    // rule of OverlayText, one picture gives no text, 4 pictures give "4" and 12 give "9+".
    const std::optional<QString>& CollaboratorsOverlayText() const { return _collaboratorsOverlayText; }
    const QString& DocumentOwner() const { return _documentOwner; }

    // The accessors dereference without a check, so the command objects must exist before the
    // first call. A returned reference must not be used after the item is gone.
    Command& CloseDocumentHostCommand() { return *_closeDocumentHostCommand; }
    Command& CloseAllOtherDocumentHostsCommand() { return *_closeAllOtherDocumentHostsCommand; }
    Command& CloseAllDocumentHostsCommand() { return *_closeAllDocumentHostsCommand; }
    Command& ReopenLastDocumentHostCommand() { return *_reopenLastDocumentHostCommand; }
    Command& SendDocumentHostToDocumentBuilderCommand() { return *_sendToDocumentBuilderCommand; }
    Command& ShowDiskDocumentHostInFileExplorerCommand() { return *_showInFileExplorerCommand; }
    Command& ShowCloudDocumentHostInWebBrowserCommand() { return *_showInWebBrowserCommand; }
    Command& SaveDocumentHostCommand() { return *_saveDocumentHostCommand; }
    Command& UploadDocumentHostCommand() { return *_uploadDocumentHostCommand; }
    Command& ShareDiskDocumentHostCommand() { return *_shareDiskDocumentHostCommand; }
    Command& ShareCloudDocumentHostCommand() { return *_shareCloudDocumentHostCommand; }
    Command& UploadAndShareDocumentHostCommand() { return *_uploadAndShareDocumentHostCommand; }
    Command& ManageCollaboratorsForDocumentHostCommand() { return *_manageCollaboratorsCommand; }
    Command& OpenInNewWindowCommand() { return *_openInNewWindowCommand; }
    Command& CopyDocumentCommand() { return *_copyDocumentCommand; }
    Command& ReportDocumentHostCommand() { return *_reportDocumentHostCommand; }

    // Clears the pictures and, for a cloud host, follows its record.
    Shared::Types::Async::SharedTask<void> Initialise();
    // Can be started apart from Initialise, so the cloud part can run again without the rest.
    Shared::Types::Async::SharedTask<void> InitialiseCloud();
    // Ends every subscription and lets the host go; a second call does nothing.
    void Dispose();

private:
    using WeakAlive = std::weak_ptr<DocumentActionViewItem*>;

    void CreateCommands();
    // The three handlers below receive only a property name, so the current value has to be read
    // from the source when the notice is handled.
    void OnOwnPropertyChanged(const QString& name);
    void OnDocumentHostPropertyChanged(const QString& name);
    void OnCloudStateChanged(const QString& name);
    // Runs work on the UI thread while this item lives.
    void OnUIThread(std::function<void(DocumentActionViewItem&)> work, bool awaitable = false);
    // The tasks below are static and take a weak token, so a running task neither has a this
    // pointer nor keeps the item alive. The token guards a pointer to the item, not the item
    // itself: locking it shows that the item still exists but does not prolong its life. Lock it
    // again after every wait, stop if that fails, and don't hold the lock across a wait.
    static Shared::Types::Async::SharedTask<void> SynchroniseActiveDocumentHost(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> InitialiseFlow(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> InitialiseCloudFlow(WeakAlive alive);
    // The document is taken by value, so the task has its own copy even if a newer record arrives
    // while it waits. The generation identifies this load: if it started as 4 and
    // _collaboratorsGeneration is 5 when the pictures are ready, a later load has taken over and
    // these pictures must not be applied.
    static Shared::Types::Async::SharedTask<void> OnDocumentChanged(WeakAlive alive, Cloud::CachedDocument document,
                                                                    uint64_t generation);
    static Shared::Types::Async::SharedTask<void> CopyDocument(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> OpenInNewWindow(WeakAlive alive);
    // Changes what the views show, so it belongs on the UI thread and after the generation check.
    void ApplyCollaborators(QList<QImage> pictures);
    // The synchronise methods take nothing and return nothing: their input is the host and the
    // services, and their result is left in the members.
    void SynchroniseDocumentActions();
    void SynchroniseDocumentActionProperties();
    void SynchroniseIsCloudDocument();
    void SynchroniseIsBusy();
    void SynchroniseIsError();
    void SynchroniseIsDiskDocumentWithUnsavedChanges();
    void SynchroniseIsInternetConnection();
    void SynchroniseIsKestrovaCloudApiAvailable();
    void SynchroniseIsAnyOtherDocumentHostsOpen();
    void SynchroniseIsAnyRecentlyClosedDocumentHosts();
    void SetFirstCollaborator(QImage value);
    void SetCollaboratorsOverlayText(std::optional<QString> value);
    // Each host command runs only with a host and its operation set.
    bool HasHost() const { return _documentHost != nullptr; }
    // A stricter test than HasHost, since a host can be present before its document is open.
    bool HasOpenDocument() const;

    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<Services::ITabPersistenceService> _tabPersistenceService;
    std::shared_ptr<Services::WindowManagement::INewWindowService> _newWindowService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Parts::Document::IDocumentClipboard> _clipboardService;
    std::shared_ptr<Services::IUIBannerStackService> _bannerStackService;
    std::shared_ptr<Services::Ticket::ITicketService> _ticketService;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    std::shared_ptr<AppData::User::AppUserState> _appModelUser;
    std::shared_ptr<WorkspaceOperationsViewItem> _workspaceOperations;

    // Both host pointers share ownership, so a host lives on while either names it. Letting a host
    // go means clearing both.
    HostPtr _documentHost;
    HostPtr _lastDocumentHost;
    // Empty while no cloud record is followed. It belongs to one document, so it must not outlive
    // a change of host.
    std::optional<Shared::Types::Reactive::Subscription> _documentSubscription;
    // Raised by every load of the pictures: a load finding it changed has
    // been overtaken and drops its result.
    uint64_t _collaboratorsGeneration = 0;
    // Lets Dispose be called again without effect, for instance once by the owner and once more on
    // destruction.
    bool _disposed = false;

    // The flags start as false, so until they are first synchronised the chrome offers less rather
    // than more. False can thus also mean "not known yet".
    bool _isInternetAvailable = false;
    bool _isKestrovaCloudApiAvailable = false;
    bool _isAnyOtherDocumentHostsOpen = false;
    bool _isAnyRecentlyClosedDocumentHosts = false;
    bool _isCloudDocument = false;
    bool _isBusy = false;
    bool _isError = false;
    bool _isDiskDocumentWithUnsavedChanges = false;
    bool _isDiskDocumentUploadAllowed = false;
    bool _isEnabledCloudDocumentCloudActions = false;
    bool _isEnabledDiskDocumentCloudActions = false;
    // These three carry the same facts as Permissions and belong together; updating one alone
    // could show a mix of two documents' rights.
    bool _isCloudDocumentShareAllowed = false;
    bool _isCloudDocumentReadOnly = false;
    bool _isCloudDocumentManageCollaboratorsAllowed = false;
    Pictures _collaborators;
    QImage _firstCollaborator;
    std::optional<QString> _collaboratorsOverlayText;
    QString _documentOwner;

    // Members are destroyed in reverse order, so the commands go before the state, host and
    // services declared above them, which their handlers may use.
    std::unique_ptr<Command> _closeDocumentHostCommand;
    std::unique_ptr<Command> _closeAllOtherDocumentHostsCommand;
    std::unique_ptr<Command> _closeAllDocumentHostsCommand;
    std::unique_ptr<Command> _reopenLastDocumentHostCommand;
    std::unique_ptr<Command> _sendToDocumentBuilderCommand;
    std::unique_ptr<Command> _showInFileExplorerCommand;
    std::unique_ptr<Command> _showInWebBrowserCommand;
    std::unique_ptr<Command> _saveDocumentHostCommand;
    std::unique_ptr<Command> _uploadDocumentHostCommand;
    std::unique_ptr<Command> _shareDiskDocumentHostCommand;
    std::unique_ptr<Command> _shareCloudDocumentHostCommand;
    std::unique_ptr<Command> _uploadAndShareDocumentHostCommand;
    std::unique_ptr<Command> _manageCollaboratorsCommand;
    std::unique_ptr<Command> _openInNewWindowCommand;
    std::unique_ptr<Command> _copyDocumentCommand;
    std::unique_ptr<Command> _reportDocumentHostCommand;

    // Declared after the commands and the state, so the connections are destroyed before anything
    // a late notice could touch. Keep new connections in this block.
    Shared::Types::Framework::EventConnection _internetConnection;
    Shared::Types::Framework::EventConnection _cloudConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    Shared::Types::Framework::EventConnection _hostsConnection;
    Shared::Types::Framework::EventConnection _recentlyClosedConnection;
    Shared::Types::Framework::EventConnection _collaboratorsConnection;
    // Tied to the current host, unlike a connection to a window-wide source, so it has to be
    // renewed whenever the host changes.
    Shared::Types::Framework::EventConnection _hostConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<DocumentActionViewItem> _uiGuard{*this};
};

} // namespace Kestrova::Views::Workspace::Chrome
