/*
 * Declares the operations a workspace offers and the item that carries them together with its
 * observable state. One macro list produces the fields of the struct, the constructor's checks,
 * the merge for clones and the getters, so these cannot drift apart. Views read the state through
 * getters and follow the change notices; setting the page number or the full-screen mode also acts
 * on the display or the window. The item subscribes to its sources for its whole life, and
 * replaces the connections to host, model and page as the shown document changes.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
class IDisplayedDocumentModel;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
class IUIThreadService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Views::Workspace {

using WorkspaceHost = std::shared_ptr<Services::IDocumentHost>;
using WorkspaceHosts = QList<WorkspaceHost>;
using WorkspaceAnnotation = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;
using WorkspaceAction = std::function<void()>;
using WorkspaceHostAction = std::function<void(WorkspaceHost)>;
using WorkspaceHostsAction = std::function<void(WorkspaceHosts)>;
using WorkspaceCloseAction = std::function<void(WorkspaceHost, bool)>;
using WorkspaceAnnotationAction = std::function<void(WorkspaceAnnotation)>;
using WorkspaceCondition = std::function<bool()>;
using WorkspaceWarning = std::function<Shared::Types::Async::SharedTask<bool>()>;

// The 40 workspace operations, in their fixed order: type, property, and the
// constructor parameter a missing one is reported under.
#define KV_WORKSPACE_OPERATIONS(X)                                                                                   \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoActionPrerequisites, doActionPrerequisites)                   \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoCreateAccount, doCreateAccount)                               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoLogin, doLogin)                                               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoLogout, doLogout)                                             \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoManageUserProfile, doManageUserProfile)                       \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoAddDocumentHost, doAddDocumentHost)                           \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoCloseAllDocumentHosts, doCloseAllDocumentHosts)               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoReopenLastDocumentHost, doReopenLastDocumentHost)             \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoMarkReadOnlyMenuShown, doMarkReadOnlyMenuShown)               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoToggleToolbar, doToggleToolbar)                               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoShowSettings, doShowSettings)                                 \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoReportIssue, doReportIssue)                                   \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoShowWhatsNew, doShowWhatsNew)                                 \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoReportSuggestion, doReportSuggestion)                         \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoNavigateToSupportCenter, doNavigateToSupportCenter)           \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoShowKeyboardShortcuts, doShowKeyboardShortcuts)               \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoUndo, doUndo)                                                 \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoRedo, doRedo)                                                 \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoHistoryBack, doHistoryBack)                                   \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoHistoryForward, doHistoryForward)                             \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoPagePrevious, doPagePrevious)                                 \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoPageNext, doPageNext)                                         \
    X(::Kestrova::Views::Workspace::WorkspaceAction, DoShowPageManager, doShowPageManager)                           \
    X(::Kestrova::Views::Workspace::WorkspaceCloseAction, DoCloseDocumentHost, doCloseDocumentHost)                  \
    X(::Kestrova::Views::Workspace::WorkspaceHostsAction, DoCloseDocumentHosts, doCloseDocumentHosts)                \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoCloseAllButThisDocumentHost, doCloseAllButThisDocumentHost) \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoSaveDocumentHost, doSaveDocumentHost)                     \
    X(::Kestrova::Views::Workspace::WorkspaceHostsAction, DoSaveDocumentHosts, doSaveDocumentHosts)                  \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoShowDiskDocumentHostInFileExplorer, doShowDiskDocumentHostInFileExplorer) \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoUploadDocumentHost, doUploadDocumentHost)                 \
    X(::Kestrova::Views::Workspace::WorkspaceHostsAction, DoUploadDocumentHosts, doUploadDocumentHosts)              \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoShareDocumentHost, doShareDocumentHost)                   \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoUploadAndShareDocumentHost, doUploadAndShareDocumentHost) \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoExportCloudDocumentHost, doExportCloudDocumentHost)       \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoShowCloudDocumentHostInWebBrowser, doShowCloudDocumentHostInWebBrowser) \
    X(::Kestrova::Views::Workspace::WorkspaceHostAction, DoManageCollaboratorsForDocumentHost, doManageCollaboratorsForDocumentHost) \
    X(::Kestrova::Views::Workspace::WorkspaceAnnotationAction, DoSelectAnnotation, doSelectAnnotation)               \
    X(::Kestrova::Views::Workspace::WorkspaceCondition, CanUndo, canUndo)                                            \
    X(::Kestrova::Views::Workspace::WorkspaceCondition, CanRedo, canRedo)                                            \
    X(::Kestrova::Views::Workspace::WorkspaceWarning, DoWarnCancelRecordingInProgress,                               \
      doWarnCancelRecordingInProgress)

// The 40 operations as one value, in the order above. For the constructor
// every one is required; for CloneWithOverrides an empty one keeps the
// operation of the item cloned.
struct WorkspaceOperations
{
// The semicolon is part of the macro because the list puts nothing between its entries. Each field
// is a std::function that starts out empty, which is how the constructor and the clone recognise
// an operation that was not given.
#define KV_DECLARE_WORKSPACE_OPERATION(type, property, parameter) type property;
    KV_WORKSPACE_OPERATIONS(KV_DECLARE_WORKSPACE_OPERATION)
#undef KV_DECLARE_WORKSPACE_OPERATION
};

// The command surface of one window's workspace for the views around it,
// and the page and window state derived from the window's document host
// display. Lives on the window's UI thread; changes that arrive elsewhere
// are moved there.
class WorkspaceOperationsViewItem final : public Shared::Foundation::NotifyBase2
{
public:
    // The number of attempts handed to the window facade with each request to enter full-screen
    // mode.
    static constexpr int FullScreenAttempts = 5;

    // Throws ArgumentNullException naming the first missing service or
    // operation (the operations by their parameter name, "doSaveDocumentHost").
    WorkspaceOperationsViewItem(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                                std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                                std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> appModelUI,
                                std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                WorkspaceOperations operations);
    // Disconnects all event connections before the members are destroyed, so that no handler runs
    // on a half-destroyed item.
    ~WorkspaceOperationsViewItem() override;

// Each getter returns the stored function and does not run it. A caller needs a second pair of
// parentheses: DoUndo()() performs the undo, and CanUndo()() gives the answer, while CanUndo()
// alone is only the condition.
#define KV_GET_WORKSPACE_OPERATION(type, property, parameter)                                                      \
    const type& property() const { return _operations.property; }
    KV_WORKSPACE_OPERATIONS(KV_GET_WORKSPACE_OPERATION)
#undef KV_GET_WORKSPACE_OPERATION

    // A new item over the same services whose every operation is the given
    // one, or this item's where none is given.
    std::shared_ptr<WorkspaceOperationsViewItem> CloneWithOverrides(const WorkspaceOperations& overrides) const;

    // Null when the display shows no document host. The reference is to the member, which changes
    // with the shown document, so copy the pointer to keep a host across a wait.
    const WorkspaceHost& DocumentHost() const { return _documentHost; }
    // Counted from 1; 0 means that no page is active.
    int32_t ActivePageNumber() const { return _activePageNumber; }
    // Set by views (the page box): moves the display without a history entry.
    void SetActivePageNumber(int32_t value);
    // 0 while there is no document model.
    int32_t PageCount() const { return _pageCount; }
    // True from page 2 on, whatever the page count.
    bool IsPagePreviousAllowed() const { return _isPagePreviousAllowed; }
    // True while a document model exists and the active page lies below its page count: on page 2
    // of 3 it is true, on page 3 of 3 false.
    bool IsPageNextAllowed() const { return _isPageNextAllowed; }
    // Null while nothing is shown, when the active number lies beyond the page count, or when the
    // document failed to open. While a new page is being waited for it still holds the earlier
    // one, so check IsWorkspaceDocumentPageReady first.
    const std::shared_ptr<Shared::Document::IPage>& CurrentPage() const { return _currentPage; }
    // The measure of the current page's first viewport, computed again when the page is set and
    // when its viewports change; empty without a page or a viewport.
    const std::optional<Shared::Document::Data::DataMeasure>& PageDataMeasure() const { return _pageDataMeasure; }
    // False from the start of each page synchronisation until its page has been set, and it stays
    // false when there is no page to show.
    bool IsWorkspaceDocumentPageReady() const { return _isWorkspaceDocumentPageReady; }
    bool IsFullScreenMode() const { return _isFullScreenMode; }
    // A change made here is a request to the window. If the window does not manage to enter, the
    // property returns to false later, so a true value does not yet prove that the window is in
    // full-screen mode.
    void SetIsFullScreenMode(bool value);
    // Mirrors the touch annotation setting. It has no setter: change it through
    // DoToggleAnnotatingWithTouch or the setting itself.
    bool IsAnnotatingWithTouchActive() const { return _isAnnotatingWithTouchActive; }
    // Asks the operating system service on each call; the answer is not stored and has no change
    // notice.
    bool IsTouchAvailable() const;
    bool IsHistoryBackAvailable() const { return _isHistoryBackAvailable; }
    // The item does not work out the history state itself. It holds what is set here and announces
    // the change to its listeners.
    void SetIsHistoryBackAvailable(bool value);
    bool IsHistoryForwardAvailable() const { return _isHistoryForwardAvailable; }
    void SetIsHistoryForwardAvailable(bool value);
    double ViewerScale() const { return _viewerScale; }
    // Kept for the views that read it. The value is stored as given, without a range check.
    void SetViewerScale(double value);
    // The command is created in the constructor and lives as long as the item; it does the same as
    // calling DoToggleFullScreen.
    Shared::Foundation::DelegateCommand<void>& ToggleFullScreenCommand() { return *_toggleFullScreenCommand; }
    Shared::Foundation::DelegateCommand<void>& ToggleAnnotatingWithTouchCommand() { return *_toggleAnnotatingWithTouchCommand; }

    // Answers directly from the stored flag, unlike CanUndo and CanRedo, which return a condition
    // that the caller has to run.
    bool CanPageNext() const { return _isPageNextAllowed; }
    bool CanPagePrevious() const { return _isPagePreviousAllowed; }
    // The item does not watch the undo stack, so this has to be called from outside when the undo
    // state may have changed. Listeners receive the item and can run its CanUndo and CanRedo
    // conditions again.
    void FireRefreshUndoRedo();
    // Flips the property only; the request to the window follows from the change notice.
    void DoToggleFullScreen();
    void DoToggleAnnotatingWithTouch();

    // Raised when either the previous or the next flag changes. A move from page 1 to page 3 of 3
    // changes both and so raises it twice.
    Shared::Types::Framework::Event<WorkspaceOperationsViewItem*> RefreshPageNavigation;
    Shared::Types::Framework::Event<WorkspaceOperationsViewItem*> RefreshUndoRedo;

private:
    // The three handlers select by property name and ignore names they do not know, so a property
    // renamed at its source would silently stop being followed.
    void OnDisplayChanged(const QString& propertyName);
    void OnOwnPropertyChanged(const QString& propertyName);
    void OnSettingChanged(const QString& propertyName);
    void SynchroniseFullScreen();
    // Host, model and page form a chain in this order: each step reads what the one before it
    // stored, and calls the next.
    void SynchroniseDocumentHost();
    void SynchroniseDocumentModel();
    void SynchronisePageProperties();
    void SynchroniseTouchAnnotation();
    void OnUIThread(std::function<void(WorkspaceOperationsViewItem&)> work);
    // Static, with a weak token in place of this: a coroutine can still be waiting when the item
    // is destroyed, and must find that out before it touches a member.
    static Shared::Types::Async::SharedTask<void> SynchronisePagePropertiesFlow(
        std::weak_ptr<WorkspaceOperationsViewItem*> alive, uint64_t generation);
    static Shared::Types::Async::SharedTask<void> ChangeFullScreenFlow(std::weak_ptr<WorkspaceOperationsViewItem*> alive,
                                                                       bool enter);
    // The one place where the current page is replaced, so the page and its measure cannot get out
    // of step.
    void SetCurrentPage(std::shared_ptr<Shared::Document::IPage> page);
    void ComputePageDataMeasure();

    // The constructor rejects null for every service, so the methods use them without a check.
    // They are shared, and clones work on the same ones.
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _appModelUI;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    // Complete after construction: no entry is empty, and the item does not change them
    // afterwards. Other operations need a clone.
    WorkspaceOperations _operations;

    WorkspaceHost _documentHost;
    // The model of the host above, null without a host. Its page count sets the limit for the page
    // numbers.
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> _documentModel;
    // The values down to the viewer scale are what the getters show. They are changed through
    // SetValue or together with a raised notice; a direct write would leave views and the item's
    // own handler unaware.
    int32_t _activePageNumber = 0;
    int32_t _pageCount = 0;
    bool _isPagePreviousAllowed = false;
    bool _isPageNextAllowed = false;
    std::shared_ptr<Shared::Document::IPage> _currentPage;
    std::optional<Shared::Document::Data::DataMeasure> _pageDataMeasure;
    bool _isWorkspaceDocumentPageReady = false;
    bool _isFullScreenMode = false;
    bool _isAnnotatingWithTouchActive = false;
    bool _isHistoryBackAvailable = false;
    bool _isHistoryForwardAvailable = false;
    double _viewerScale = 1.0;
    // Raised while the window's own state is copied into the property, so that the change is not
    // sent back to the window as a new request.
    bool _isSynchronisingFullScreen = false;
    // Page synchronisations may overlap; only the latest may write its result.
    uint64_t _pageGeneration = 0;
    // Held by pointer because they are created in the constructor's body, after its checks. Their
    // delegates capture this, which they cannot outlive.
    std::unique_ptr<Shared::Foundation::DelegateCommand<void>> _toggleFullScreenCommand;
    std::unique_ptr<Shared::Foundation::DelegateCommand<void>> _toggleAnnotatingWithTouchCommand;

    // The first four connections are made once, in the constructor, and last as long as the item.
    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _facadeConnection;
    Shared::Types::Framework::EventConnection _settingsConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    // These three follow the shown host, its model and the current page. Each is disconnected
    // before its source is looked up again, so an old document's notices no longer reach the item.
    Shared::Types::Framework::EventConnection _hostConnection;
    Shared::Types::Framework::EventConnection _modelConnection;
    Shared::Types::Framework::EventConnection _viewportConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<WorkspaceOperationsViewItem> _uiGuard{*this};
};

} // namespace Kestrova::Views::Workspace
