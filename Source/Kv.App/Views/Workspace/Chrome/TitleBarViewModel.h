/*
 * Declares the state and entry points a title bar view binds to: stored properties, commands, and
 * std::function hooks for work that belongs to the view. Most setters pass their value and the
 * property's name to SetValue, and OnOwnPropertyChanged takes such a name, so storing a value and
 * reacting to it are kept apart. Host, workspace and display changes have private handlers of
 * their own, next to the Synchronise methods for the derived values. The services are shared with
 * their other holders, while the commands and the projection belong to this object. Member order
 * is part of the design, since it settles what is torn down first.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentHostProjection.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

// A forward declaration is enough, because just a pointer to a QObject is stored and passed on.
class QObject;

namespace Kestrova::AppData::Settings {
// This and the declarations that follow can stay incomplete here: the class holds these types
// through shared_ptr, which takes its deleter when the object is created and not where the member
// is destroyed. A unique_ptr member of one of them would need the full type wherever the
// destructor is defined.
class AppSettings;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class ICampaign;
class IDocumentHostService;
class IFlyoutManager;
class ISoundService;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
class INewWindowService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Workspace::Chrome {

class DocumentActionViewItem;
class ProfileViewItem;
class TabMoveDetails;

// One window's title bar: a tab per document host in the window's order,
// the selected tab following the displayed host, the documents manager, the
// active document's actions and the account widget. Tabs dragged in the
// strip move their hosts; hosts moved elsewhere move their tabs; a tab
// dropped from another window is taken over. UI thread only.
class TitleBarViewModel final : public Shared::Foundation::NotifyBase2, public Shared::Types::IDisposable
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ItemPtr = std::shared_ptr<TitleBarViewItem>;
    using ViewItemCollection = Shared::Types::Collections::ObservableCollection<ItemPtr>;
    using Operations = std::shared_ptr<WorkspaceOperationsViewItem>;
    using Command = Shared::Foundation::RelayCommand<>;
    using TitleBarViewItemFactory = std::function<ItemPtr(HostPtr)>;
    using DocumentActionViewItemFactory = std::function<std::shared_ptr<DocumentActionViewItem>(HostPtr, Operations)>;
    using ProfileViewItemFactory = std::function<std::shared_ptr<Chrome::ProfileViewItem>(Operations)>;
    // The first page's thumbnail of an open document at a pixel size; an
    // empty array when there is none.
    using ThumbnailReader = std::function<Shared::Types::Async::SharedTask<QByteArray>(
        std::shared_ptr<Services::IDocumentHost::ContextDoc>, uint32_t, uint32_t)>;

    static constexpr double DocumentsManagerChromeHeight = 134;
    // The lowest int32_t rather than -1 or 0, so that it equals neither a position in the strip
    // nor the usual value for no selection. The selected index starts with it, so the first real
    // index, 0 included, differs from what is stored.
    static constexpr int32_t UnsetIndex = std::numeric_limits<int32_t>::min();

    // The documents manager's selection once an item moved from fromIndex
    // to toIndex, the selection being selectedIndex.
    static int32_t CalculateSelectionIndexAfterMoveIsComplete(int32_t fromIndex, int32_t toIndex, int32_t selectedIndex);

    // Throws ArgumentNullException naming the first missing one.
    TitleBarViewModel(std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                      std::shared_ptr<Services::IDocumentHostService> documentHostService,
                      std::shared_ptr<Services::ICampaign> campaignService,
                      std::shared_ptr<Services::IWorkspaceService> workspaceService,
                      std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                      std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
                      std::shared_ptr<Services::ISoundService> soundService,
                      std::shared_ptr<Services::IUIThreadService> uiThreadService,
                      std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                      std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                      std::shared_ptr<AppData::User::AppUserState> kestrovaAccount,
                      std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay, Operations originalActions,
                      TitleBarViewItemFactory titleBarViewItemFactory,
                      DocumentActionViewItemFactory documentActionViewItemFactory,
                      ProfileViewItemFactory profileViewItemFactory);
    ~TitleBarViewModel() override;

    // Hands out the live collection, not a copy: a caller that adds, removes or moves an item
    // changes the strip itself. The const overload below refers to the same object.
    ViewItemCollection& ViewItems() { return _viewItems; }
    const ViewItemCollection& ViewItems() const { return _viewItems; }
    const ItemPtr& SelectedViewItem() const { return _selectedViewItem; }
    // Writes the item alone and leaves SelectedViewItemIndex as it is; the two are separate fields
    // that have to be brought into step elsewhere. The quoted name is what listeners compare with,
    // so a renamed property needs its string changed too.
    void SetSelectedViewItem(ItemPtr value) { SetValue(_selectedViewItem, std::move(value), "SelectedViewItem"); }
    int32_t SelectedViewItemIndex() const { return _selectedViewItemIndex; }
    void SetSelectedViewItemIndex(int32_t value) { SetValue(_selectedViewItemIndex, value, "SelectedViewItemIndex"); }
    // From here to IsAnyDocument there are getters without setters: the view can read these flags,
    // but they change only from inside the class.
    bool IsDashboardActive() const { return _isDashboardActive; }
    bool IsDocBuilderActive() const { return _isDocBuilderActive; }
    bool IsWorkspaceActive() const { return _isWorkspaceActive; }
    bool IsDocumentSelected() const { return _isDocumentSelected; }
    bool IsAddButtonVisible() const { return _isAddButtonVisible; }
    bool IsAnyDocument() const { return _isAnyDocument; }
    // A second collection beside ViewItems, with its own order and its own selected index. A
    // change made to one does not reach the other by itself.
    ViewItemCollection& DocumentsManagerItems() { return _documentsManagerItems; }
    int32_t DocumentsManagerSelectedItemIndex() const { return _documentsManagerSelectedItemIndex; }
    void SetDocumentsManagerSelectedItemIndex(int32_t value)
    {
        SetValue(_documentsManagerSelectedItemIndex, value, "DocumentsManagerSelectedItemIndex");
    }
    bool IsDocumentsManagerAvailable() const { return _isDocumentsManagerAvailable; }
    bool IsDocumentsManagerOpen() const { return _isDocumentsManagerOpen; }
    void SetIsDocumentsManagerOpen(bool value) { SetValue(_isDocumentsManagerOpen, value, "IsDocumentsManagerOpen"); }
    const QString& DocumentsManagerTitle() const { return _documentsManagerTitle; }
    bool IsSelectedDocumentsManagerList() const { return _isSelectedDocumentsManagerList; }
    double DocumentsManagerThumbnailMaxWidth() const { return _thumbnailMaxWidth; }
    // Plain assignment without SetValue, as for the height below: storing a new limit raises no
    // notification, so code that depends on the size has to read it again.
    void SetDocumentsManagerThumbnailMaxWidth(double value) { _thumbnailMaxWidth = value; }
    double DocumentsManagerThumbnailMaxHeight() const { return _thumbnailMaxHeight; }
    void SetDocumentsManagerThumbnailMaxHeight(double value) { _thumbnailMaxHeight = value; }
    double DocumentsManagerMaxHeight() const { return _documentsManagerMaxHeight; }
    bool DocumentsManagerInitialising() const { return _documentsManagerInitialising; }
    // Returns a reference to the member pointer. A caller that needs the item after the active
    // document may have changed must copy the shared_ptr, or it will see the replacement.
    const std::shared_ptr<DocumentActionViewItem>& ActiveDocumentActionViewItem() const
    {
        return _activeDocumentActionViewItem;
    }
    // Inside the class this getter's name hides the type of the same name, which is why the type
    // is written Chrome::ProfileViewItem wherever the class mentions it.
    const std::shared_ptr<Chrome::ProfileViewItem>& ProfileViewItem() const { return _profileViewItem; }
    bool IsAvailableDocumentActions() const { return _isAvailableDocumentActions; }
    bool IsUploadAndShareOpen() const { return _isUploadAndShareOpen; }
    void SetIsUploadAndShareOpen(bool value) { SetValue(_isUploadAndShareOpen, value, "IsUploadAndShareOpen"); }
    bool IsReadOnlyFlyoutOpen() const { return _isReadOnlyFlyoutOpen; }
    void SetIsReadOnlyFlyoutOpen(bool value) { SetValue(_isReadOnlyFlyoutOpen, value, "IsReadOnlyFlyoutOpen"); }
    // The stored pointer is a strong one, so a closed item stays alive after it has left
    // ViewItems, until another item or null is set here.
    const ItemPtr& LastViewItemClosedByTabViewTabUI() const { return _lastViewItemClosedByTabViewTabUI; }
    void SetLastViewItemClosedByTabViewTabUI(ItemPtr value)
    {
        SetValue(_lastViewItemClosedByTabViewTabUI, std::move(value), "LastViewItemClosedByTabViewTabUI");
    }
    bool IsRemovingItemClosedByTabViewUI() const { return _isRemovingItemClosedByTabViewUI; }
    void SetIsRemovingItemClosedByTabViewUI(bool value)
    {
        SetValue(_isRemovingItemClosedByTabViewUI, value, "IsRemovingItemClosedByTabViewUI");
    }
    bool IsRemovingAndCouldBeTabDragReorder() const { return _isRemovingAndCouldBeTabDragReorder; }
    void SetIsRemovingAndCouldBeTabDragReorder(bool value)
    {
        SetValue(_isRemovingAndCouldBeTabDragReorder, value, "IsRemovingAndCouldBeTabDragReorder");
    }
    bool IsFullScreenMode() const { return _isFullScreenMode; }
    void SetIsFullScreenMode(bool value) { SetValue(_isFullScreenMode, value, "IsFullScreenMode"); }
    QObject* ActiveFlyoutBase() const { return _activeFlyoutBase; }
    // Held as a bare pointer, neither owned nor watched for destruction here, and stored without a
    // notification. Null, the starting value, means that there is none.
    void SetActiveFlyoutBase(QObject* value) { _activeFlyoutBase = value; }

    // The command accessors dereference their unique_ptr without a test, so the constructor has to
    // have created the commands before a view binds to them. The references last as long as this
    // view model.
    Command& AddDocumentCommand() { return *_addDocumentCommand; }
    Command& CreateAccountCommand() { return *_createAccountCommand; }
    Command& DocumentsManagerOpenedCommand() { return *_documentsManagerOpenedCommand; }
    Command& NewWindowCommand() { return *_newWindowCommand; }
    Command& UploadAndShareActiveDocumentCommand() { return *_uploadAndShareActiveDocumentCommand; }
    Command& UploadActiveDocumentCommand() { return *_uploadActiveDocumentCommand; }
    Command& DocumentsManagerSelectListViewCommand() { return *_selectListViewCommand; }
    Command& DocumentsManagerSelectGridViewCommand() { return *_selectGridViewCommand; }
    Command& CloseAllDocumentsCommand() { return *_closeAllDocumentsCommand; }
    Command& ToggleFullScreenCommand() { return *_toggleFullScreenCommand; }
    Command& ToggleDocBuilderCommand() { return *_toggleDocBuilderCommand; }

    // Set here: close with the save prompt, and the recording warning.
    std::function<void(HostPtr)> DoCloseDocumentHostWithSavePrompt;
    // The answer comes as a task, so the caller has to wait for it before it acts on the bool; the
    // hook's return alone decides nothing.
    std::function<Shared::Types::Async::SharedTask<bool>()> DoWarnCancelRecordingInProgress;
    // Set by the view when it loads; empty ones are skipped.
    std::function<void()> DoDismissDocumentManagerMenu;
    std::function<void()> DoDismissUploadAndShareMenu;
    // Save as for the document shown: what the read-only notice offers.
    std::function<void()> DoSaveActiveDocumentAs;
    std::function<void()> DoScrollIntoViewDocumentsManagerList;
    std::function<void()> DoScrollIntoViewDocumentsManagerThickList;
    std::function<void()> DoShowReadOnlyFlyout;

    // Opens the read-only notice once the current notification is over.
    Shared::Types::Async::SharedTask<void> ShowIsReadOnlyPopup();
    void DoReorderDocumentsManagerItems(int32_t fromIndex, int32_t toIndex);
    void DoCloseSoundRecorder();
    // Takes over a tab dropped from another window; failures are logged.
    void MoveDocumentHost(std::shared_ptr<TabMoveDetails> details);
    // Where the documents manager's thumbnails come from; the document's own
    // thumbnail cache unless set.
    void SetThumbnailReader(ThumbnailReader reader) { _thumbnailReader = std::move(reader); }
    // Ends the subscriptions and disposes the tabs; a second call does nothing.
    void Dispose() override;

private:
    using WeakAlive = std::weak_ptr<TitleBarViewModel*>;

    // The work receives the view model as an argument, here and in PostToUIThread, so a callback
    // does not need to capture this and keep a pointer that may outlive the object.
    void OnUIThread(std::function<void(TitleBarViewModel&)> work);
    void PostToUIThread(std::function<void(TitleBarViewModel&)> work);
    // The setters above do no more than store and notify, so what has to follow from a new
    // selection or an opened menu belongs here, chosen by the name given to SetValue.
    void OnOwnPropertyChanged(const QString& name);
    void OnWorkspacePropertyChanged(const QString& name);
    void OnDisplayPropertyChanged(const QString& name);
    // The change comes by const reference and is sure to exist just for the length of the
    // notification. Work put off until later must carry its own copy.
    void OnDocumentHostsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change);
    void ApplyDocumentHostsChange(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change);
    void OnViewItemsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<ItemPtr>& change);
    void OnViewItemInserted(const ItemPtr& item, int index);
    void SelectFromWorkspace();
    void SynchroniseSelectedViewItemIndex();
    void SynchroniseDocumentProperties();
    void SynchroniseIsDashboardActive();
    void SynchroniseIsDocBuilderActive();
    void SynchroniseIsWorkspaceActive();
    void SynchroniseIsAddButtonVisible();
    void SynchroniseIsAvailableDocumentActions();
    void SynchroniseActiveDocumentHost();
    void SynchroniseActiveDocumentActionViewItem();
    void SynchroniseDocumentsManagerTitle();
    void SynchroniseDocumentsManagerSize();
    void SynchroniseDocumentsManagerIndex();
    void TrackDashboardData();
    void DoDocumentsManagerOpened();
    void SelectDocumentsManagerLayout(bool isList);
    void DoUploadDocumentHost(const HostPtr& host);
    void DoShareDocumentHost(const HostPtr& host);
    void DoUploadAndShareDocumentHost(const HostPtr& host);
    // The active-document item lets go of a host that left this window.
    void ReleaseActiveHost(const HostPtr& host);
    // Private and taken by value: the new host is held by the parameter, so it stays alive even if
    // replacing the old one releases other references to it.
    void SetActiveDocumentHost(HostPtr host);
    // Static, with a weak handle in place of this, because the task can still be pending when the
    // view model goes. The handle has to be locked again after each wait, and a failed lock means
    // that the flow must stop. The same holds for DoRefreshTabThumbnails.
    static Shared::Types::Async::SharedTask<void> MoveDocumentHostFlow(WeakAlive alive, std::shared_ptr<TabMoveDetails> details);
    static Shared::Types::Async::SharedTask<void> DoRefreshTabThumbnails(WeakAlive alive);
    static void Run(const std::function<void()>& hook);
    HostPtr HostOf(const ItemPtr& item) const;
    int32_t IndexOfHostInWindow(const HostPtr& host) const;

    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::ICampaign> _campaignService;
    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::WindowManagement::INewWindowService> _newWindowService;
    std::shared_ptr<Services::ISoundService> _soundService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    std::shared_ptr<AppData::User::AppUserState> _kestrovaAccount;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    Operations _originalActions;
    // Kept apart from _originalActions, which comes in through the constructor, so the operations
    // used for the active host can change without losing the ones the window started with.
    Operations _activeDocumentHostActions;
    TitleBarViewItemFactory _titleBarViewItemFactory;
    DocumentActionViewItemFactory _documentActionViewItemFactory;
    ThumbnailReader _thumbnailReader;

    // A strong reference: a host that has left the window's list stays alive for as long as it is
    // set here, which is why leaving hosts have to be released explicitly.
    HostPtr _activeDocumentHost;
    HostPtr _moveActionDocumentHost;
    // A bool and not a counter, so a single reset clears it however often it was set. Nested users
    // would end each other's scope.
    bool _isIgnoreEventsFromReorder = false;
    // Read by the test given to _uiGuard at the end of the class: once this is true, the guard
    // sees the view model as gone although its memory is still there.
    bool _disposed = false;

    ViewItemCollection _viewItems;
    // Declared after _viewItems and therefore destroyed before it, so the collection is still
    // there while the projection is torn down.
    std::unique_ptr<DocumentHostProjection<TitleBarViewItem>> _projection;
    ItemPtr _selectedViewItem;
    int32_t _selectedViewItemIndex = UnsetIndex;
    bool _isDashboardActive = false;
    bool _isDocBuilderActive = false;
    bool _isWorkspaceActive = false;
    bool _isDocumentSelected = false;
    bool _isAddButtonVisible = false;
    bool _isAnyDocument = false;
    ViewItemCollection _documentsManagerItems;
    // Starts at 0 and not at UnsetIndex, so the first item counts as the selected one until
    // something else is set.
    int32_t _documentsManagerSelectedItemIndex = 0;
    bool _isDocumentsManagerAvailable = false;
    bool _isDocumentsManagerOpen = false;
    QString _documentsManagerTitle;
    // True from the start, so the documents manager reports the list layout until another one is
    // chosen.
    bool _isSelectedDocumentsManagerList = true;
    double _thumbnailMaxWidth = 0;
    double _thumbnailMaxHeight = 0;
    double _documentsManagerMaxHeight = 0;
    bool _documentsManagerInitialising = false;
    std::shared_ptr<DocumentActionViewItem> _activeDocumentActionViewItem;
    std::shared_ptr<Chrome::ProfileViewItem> _profileViewItem;
    bool _isAvailableDocumentActions = false;
    bool _isUploadAndShareOpen = false;
    bool _isReadOnlyFlyoutOpen = false;
    ItemPtr _lastViewItemClosedByTabViewTabUI;
    bool _isRemovingItemClosedByTabViewUI = false;
    bool _isRemovingAndCouldBeTabDragReorder = false;
    bool _isFullScreenMode = false;
    QObject* _activeFlyoutBase = nullptr;

    // The commands sit behind unique_ptr, which keeps their addresses stable for views that hold
    // the references. They come after the state and the services, so they are destroyed before
    // anything their handlers may use.
    std::unique_ptr<Command> _addDocumentCommand;
    std::unique_ptr<Command> _createAccountCommand;
    std::unique_ptr<Command> _documentsManagerOpenedCommand;
    std::unique_ptr<Command> _newWindowCommand;
    std::unique_ptr<Command> _uploadAndShareActiveDocumentCommand;
    std::unique_ptr<Command> _uploadActiveDocumentCommand;
    std::unique_ptr<Command> _selectListViewCommand;
    std::unique_ptr<Command> _selectGridViewCommand;
    std::unique_ptr<Command> _closeAllDocumentsCommand;
    std::unique_ptr<Command> _toggleFullScreenCommand;
    std::unique_ptr<Command> _toggleDocBuilderCommand;

    // The connections are declared below the services, state and commands, so they are destroyed
    // earlier than the objects they listen to and the fields their handlers touch. A new
    // connection belongs in this group, and new state above it.
    Shared::Types::Framework::EventConnection _boundsConnection;
    Shared::Types::Framework::EventConnection _hostsConnection;
    Shared::Types::Framework::EventConnection _accountConnection;
    Shared::Types::Framework::EventConnection _workspaceConnection;
    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _profileConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    Shared::Types::Framework::EventConnection _viewItemsConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<TitleBarViewModel> _uiGuard{
        *this, [](const TitleBarViewModel& self) { return !self._disposed; }};
};

} // namespace Kestrova::Views::Workspace::Chrome
