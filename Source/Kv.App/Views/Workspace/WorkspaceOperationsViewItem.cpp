/*
 * Derives a workspace's page, full-screen and touch state from its document display, window and
 * settings. A change of document host runs down a chain from host to document model to page; the
 * last step is a coroutine that waits for the host to initialise and then sets the current page
 * and its measure. Changes to the item's own properties come back through OnOwnPropertyChanged,
 * which passes the page number to the display and the full-screen wish to the window. Coroutines
 * hold only a weak token and look the item up again after a wait, because it may be gone by then.
 */
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

namespace {

// Returns true only when the value differs, so that callers raise a change notice for real changes
// alone. Shared pointers compare by address: another page object counts as a change even if its
// content is equal.
template <typename T>
bool Assign(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

WorkspaceOperationsViewItem::WorkspaceOperationsViewItem(
    std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> appModelUI,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, WorkspaceOperations operations)
    : _operatingSystemInfo(std::move(operatingSystemInfo))
    , _display(std::move(documentHostDisplay))
    , _windowFacade(std::move(windowFacade))
    , _uiThreadService(std::move(uiThreadService))
    , _appModelUI(std::move(appModelUI))
    , _appSettings(std::move(appSettings))
    , _operations(std::move(operations))
{
    // The parameters have been moved from by now, so the checks look at the members. Nothing is
    // subscribed until every check has passed.
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_display, "documentHostDisplay");
    Guard::IsNotNull(_windowFacade, "windowFacade");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_appSettings, "appSettings");
// Expands to one check per listed operation, in list order, so the first empty one is reported:
// with only DoLogin missing, the exception names "doLogin".
#define KV_CHECK_WORKSPACE_OPERATION(type, property, parameter)                                                    \
    if (!_operations.property)                                                                                       \
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral(#parameter));
    KV_WORKSPACE_OPERATIONS(KV_CHECK_WORKSPACE_OPERATION)
#undef KV_CHECK_WORKSPACE_OPERATION

    _toggleFullScreenCommand = std::make_unique<Shared::Foundation::DelegateCommand<void>>([this] { DoToggleFullScreen(); });
    _toggleAnnotatingWithTouchCommand =
        std::make_unique<Shared::Foundation::DelegateCommand<void>>([this] { DoToggleAnnotatingWithTouch(); });

    // The handlers are connected before the first synchronisation below, so that a change arriving
    // in between is followed and not missed.
    _displayConnection = _display->PropertyChanged.Subscribe([this](const QString& name) { OnDisplayChanged(name); });
    _facadeConnection = _windowFacade->IsFullScreenMode().PropertyChanged.Subscribe([this](const QString&) {
        OnUIThread([](WorkspaceOperationsViewItem& item) { item.SynchroniseFullScreen(); });
    });
    _settingsConnection = _appSettings->PropertyChanged.Subscribe([this](const QString& name) { OnSettingChanged(name); });
    // The item listens to itself, so a value set by a view and one set by a synchronisation reach
    // the same handler.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });

    SynchroniseFullScreen();
    SynchroniseDocumentHost();
    SynchronisePageProperties();
    SynchroniseTouchAnnotation();
}

WorkspaceOperationsViewItem::~WorkspaceOperationsViewItem()
{
    // Handlers that capture a bare this post through the guard, which is the last member and so is
    // destroyed first. Disconnecting here, while all members still exist, keeps a later notice
    // from using a destroyed guard.
    for (auto* connection : {&_displayConnection, &_facadeConnection, &_settingsConnection, &_ownConnection,
                             &_hostConnection, &_modelConnection, &_viewportConnection})
        connection->Disconnect();
}

std::shared_ptr<WorkspaceOperationsViewItem> WorkspaceOperationsViewItem::CloneWithOverrides(
    const WorkspaceOperations& overrides) const
{
    // An override can replace an operation but not remove it: with only DoUndo given, the clone
    // has that DoUndo and this item's other operations. The merge leaves no gap, so the
    // constructor's checks pass. The clone makes its own subscriptions, and values set from
    // outside, such as ViewerScale, start at their defaults instead of being copied.
    WorkspaceOperations merged;
#define KV_MERGE_WORKSPACE_OPERATION(type, property, parameter)                                                    \
    merged.property = overrides.property ? overrides.property : _operations.property;
    KV_WORKSPACE_OPERATIONS(KV_MERGE_WORKSPACE_OPERATION)
#undef KV_MERGE_WORKSPACE_OPERATION
    return std::make_shared<WorkspaceOperationsViewItem>(_operatingSystemInfo, _display, _windowFacade, _uiThreadService,
                                                         _appModelUI, _appSettings, std::move(merged));
}

// Work from other threads is posted to the UI thread, and dropped when the
// item is gone by then.
void WorkspaceOperationsViewItem::OnUIThread(std::function<void(WorkspaceOperationsViewItem&)> work)
{
    // The work receives the item as its argument, so the lambdas need not capture this and cannot
    // reach the item on their own.
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

void WorkspaceOperationsViewItem::OnDisplayChanged(const QString& propertyName)
{
    // A new host redoes the whole chain down to the page; a new page number needs only the last
    // step.
    if (propertyName == QStringLiteral("DocumentHost"))
        OnUIThread([](WorkspaceOperationsViewItem& item) { item.SynchroniseDocumentHost(); });
    else if (propertyName == QStringLiteral("ActivePageNumber"))
        OnUIThread([](WorkspaceOperationsViewItem& item) { item.SynchronisePageProperties(); });
}

void WorkspaceOperationsViewItem::SynchroniseDocumentHost()
{
    // Disconnected first because there may be no new host, and then nothing below would replace
    // the connection to the old one.
    _hostConnection.Disconnect();
    // The cast gives null both when the display has no host and when its host is of another kind;
    // both count as no document.
    const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_display->DocumentHost());
    if (Assign(_documentHost, host))
        RaisePropertyChanged(u"DocumentHost");
    SynchroniseDocumentModel();
    if (_documentHost) {
        _hostConnection = _documentHost->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QStringLiteral("DocumentModel"))
                OnUIThread([](WorkspaceOperationsViewItem& item) { item.SynchroniseDocumentModel(); });
        });
    }
    SynchronisePageProperties();
}

void WorkspaceOperationsViewItem::SynchroniseDocumentModel()
{
    _modelConnection.Disconnect();
    _documentModel = _documentHost ? _documentHost->DocumentModel() : nullptr;
    if (_documentModel) {
        // The page count can grow after the page was chosen: with page 4 active and 3 pages known
        // there is no current page, and the notice of a fourth page starts the synchronisation
        // that finds it.
        _modelConnection = _documentModel->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QStringLiteral("PageCount"))
                OnUIThread([](WorkspaceOperationsViewItem& item) { item.SynchronisePageProperties(); });
        });
    }
    SynchronisePageProperties();
}

void WorkspaceOperationsViewItem::SynchronisePageProperties()
{
    // Each run takes the next generation number. If run 6 starts while run 5 still waits for its
    // host, run 5 finds 6 in the counter afterwards and leaves without writing.
    Shared::Types::Async::FireAndForget(SynchronisePagePropertiesFlow(_uiGuard.Token(), ++_pageGeneration),
                                        QStringLiteral("Unable to synchronise the workspace page"));
}

SharedTask<void> WorkspaceOperationsViewItem::SynchronisePagePropertiesFlow(std::weak_ptr<WorkspaceOperationsViewItem*> alive,
                                                                            uint64_t generation)
{
    auto item = alive.lock();
    if (!item)
        co_return;
    auto* self = *item;
    // The strong reference must not be held across the wait: it would keep the token alive after
    // the item is gone, and the lock after the wait could then succeed for a dead item.
    item.reset();

    // Lowered before anything else changes, because the numbers below are updated at once while
    // CurrentPage keeps its old value until the wait is over.
    self->SetValue(self->_isWorkspaceDocumentPageReady, false, "IsWorkspaceDocumentPageReady");
    self->_viewportConnection.Disconnect();
    const int32_t active = self->_display->ActivePageNumber();
    // A copy, so the model stays valid even if a handler of the notices below replaces the member.
    const auto model = self->_documentModel;
    const int32_t pageCount = model ? model->PageCount() : 0;
    self->SetValue(self->_activePageNumber, active, "ActivePageNumber");
    // Page numbers start at 1. On page 1 of 3 only next is allowed, on page 3 only previous, and
    // without a model the count is 0 and next is off.
    self->SetValue(self->_isPagePreviousAllowed, active >= 2, "IsPagePreviousAllowed");
    self->SetValue(self->_isPageNextAllowed, model != nullptr && active < pageCount, "IsPageNextAllowed");
    self->SetValue(self->_pageCount, pageCount, "PageCount");

    const auto host = self->_documentHost;
    if (active != 0 && active <= pageCount && host) {
        auto waiting = host->WaitForInitialization();
        std::exception_ptr failure;
        try {
            co_await std::move(waiting);
        } catch (...) {
            // Kept instead of thrown on at once, so that the failure of an outdated run is dropped
            // below and does not clear the page of a newer one.
            failure = std::current_exception();
        }
        item = alive.lock();
        // A later synchronisation started meanwhile: its result stands.
        if (!item || (*item)->_pageGeneration != generation)
            co_return;
        self = *item;
        if (failure) {
            // The tab's document did not open: no page of it is current.
            self->SetCurrentPage(nullptr);
            // Leaves before the ready flag is raised, so it stays false, and hands the failure to
            // FireAndForget.
            std::rethrow_exception(failure);
        }
        const auto doc = host->Doc();
        self->SetCurrentPage(doc ? doc->GetPage(static_cast<uint32_t>(active)) : nullptr);
        if (self->_currentPage) {
            // This handler captures the weak token instead of this, so a notice that comes after
            // the item has gone does nothing.
            std::weak_ptr<WorkspaceOperationsViewItem*> weak = alive;
            self->_viewportConnection = self->_currentPage->ViewportsChanged.Subscribe([weak](const auto&, const auto&) {
                if (const auto live = weak.lock())
                    (*live)->OnUIThread([](WorkspaceOperationsViewItem& target) { target.ComputePageDataMeasure(); });
            });
        }
    } else {
        // Nothing is shown, or the shown tab has no such page yet: the page
        // of the tab shown before must not stay current, or a calibration
        // would be written onto the other document's page.
        self->SetCurrentPage(nullptr);
    }
    self->SetValue(self->_isWorkspaceDocumentPageReady, self->_currentPage != nullptr, "IsWorkspaceDocumentPageReady");
}

void WorkspaceOperationsViewItem::SetCurrentPage(std::shared_ptr<Shared::Document::IPage> page)
{
    if (Assign(_currentPage, std::move(page)))
        RaisePropertyChanged(u"CurrentPage");
    // Computed even for an unchanged page, since its viewports may have changed while the run had
    // them disconnected.
    ComputePageDataMeasure();
}

void WorkspaceOperationsViewItem::ComputePageDataMeasure()
{
    std::optional<Shared::Document::Data::DataMeasure> measure;
    if (_currentPage) {
        // The first viewport that is not null decides: from null, A, B the measure of A is taken
        // and B is not looked at. Without a page or viewport the measure is empty.
        for (const auto& viewport : _currentPage->SearchViewports()) {
            if (viewport) {
                measure = viewport->Measurement();
                break;
            }
        }
    }
    if (Assign(_pageDataMeasure, std::move(measure)))
        RaisePropertyChanged(u"PageDataMeasure");
}

void WorkspaceOperationsViewItem::SetActivePageNumber(int32_t value)
{
    SetValue(_activePageNumber, value, "ActivePageNumber");
}

void WorkspaceOperationsViewItem::SetIsFullScreenMode(bool value)
{
    SetValue(_isFullScreenMode, value, "IsFullScreenMode");
}

void WorkspaceOperationsViewItem::SetIsHistoryBackAvailable(bool value)
{
    SetValue(_isHistoryBackAvailable, value, "IsHistoryBackAvailable");
}

void WorkspaceOperationsViewItem::SetIsHistoryForwardAvailable(bool value)
{
    SetValue(_isHistoryForwardAvailable, value, "IsHistoryForwardAvailable");
}

void WorkspaceOperationsViewItem::SetViewerScale(double value)
{
    SetValue(_viewerScale, value, "ViewerScale");
}

bool WorkspaceOperationsViewItem::IsTouchAvailable() const
{
    return _operatingSystemInfo->HasTouch();
}

void WorkspaceOperationsViewItem::FireRefreshUndoRedo()
{
    RefreshUndoRedo.Raise(this);
}

void WorkspaceOperationsViewItem::OnOwnPropertyChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("IsPagePreviousAllowed") || propertyName == QStringLiteral("IsPageNextAllowed")) {
        RefreshPageNavigation.Raise(this);
    } else if (propertyName == QStringLiteral("ActivePageNumber")) {
        // A page number that came from the display also passes here, and is handed back to it as
        // just read.
        _display->SetActivePageNumber(_activePageNumber, false);
    } else if (propertyName == QStringLiteral("IsFullScreenMode") && !_isSynchronisingFullScreen) {
        Shared::Types::Async::FireAndForget(ChangeFullScreenFlow(_uiGuard.Token(), _isFullScreenMode),
                                            QStringLiteral("Unable to change full-screen mode"));
    }
}

SharedTask<void> WorkspaceOperationsViewItem::ChangeFullScreenFlow(std::weak_ptr<WorkspaceOperationsViewItem*> alive,
                                                                   bool enter)
{
    auto item = alive.lock();
    if (!item)
        co_return;
    auto* self = *item;
    if (!enter) {
        // Leaving needs no wait and has no result to check, unlike entering.
        self->_windowFacade->ExitFullScreenMode();
        co_return;
    }
    const auto facade = self->_windowFacade;
    const auto settings = self->_appSettings;
    // The facade and the settings are held by their own references, so the code after the wait can
    // use them even when the item is gone.
    item.reset();
    auto entering = facade->TryEnterFullScreenMode(FullScreenAttempts);
    const bool entered = co_await std::move(entering);
    if (!entered) {
        // Resetting the property runs through the item's own handler again, so a failed attempt
        // also calls ExitFullScreenMode on the window.
        if (const auto live = alive.lock())
            (*live)->SetIsFullScreenMode(false);
    }
    // Counts each completed attempt to enter, successful or not; leaving is not counted.
    settings->IncrementUseCountByName(QStringLiteral("FullScreenMode"));
}

// The window's own changes (the system's full-screen controls) are copied
// without asking the window again.
void WorkspaceOperationsViewItem::SynchroniseFullScreen()
{
    _isSynchronisingFullScreen = true;
    try {
        SetIsFullScreenMode(_windowFacade->IsFullScreenMode().Value());
    } catch (...) {
        // Left raised, the flag would make the item ignore every later wish to change the mode.
        _isSynchronisingFullScreen = false;
        throw;
    }
    _isSynchronisingFullScreen = false;
}

void WorkspaceOperationsViewItem::DoToggleFullScreen()
{
    SetIsFullScreenMode(!_isFullScreenMode);
}

void WorkspaceOperationsViewItem::DoToggleAnnotatingWithTouch()
{
    // Only the setting is written here. The active flag follows through OnSettingChanged, so it
    // also tracks changes made elsewhere. Switching on is counted as a use, switching off is not.
    if (_isAnnotatingWithTouchActive) {
        _appSettings->Set(Keys::UseTouchToAnnotate, false);
    } else {
        _appSettings->Set(Keys::UseTouchToAnnotate, true);
        _appSettings->IncrementUseCountByName(QStringLiteral("TouchToAnnotation"));
    }
}

void WorkspaceOperationsViewItem::OnSettingChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String(Keys::UseTouchToAnnotate.Property))
        SynchroniseTouchAnnotation();
}

void WorkspaceOperationsViewItem::SynchroniseTouchAnnotation()
{
    SetValue(_isAnnotatingWithTouchActive, _appSettings->Get(Keys::UseTouchToAnnotate), "IsAnnotatingWithTouchActive");
}

} // namespace Kestrova::Views::Workspace
