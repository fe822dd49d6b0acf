/*
 * Connects one window's input and model changes to the chrome state machine, and writes the canvas
 * offset back to the view's layout. Pointer positions arrive through an event filter, are mapped
 * to the view's root and stored, and the machine's host reads them back through a callback.
 * Presses go to that host instead, and matter only while it awaits a light dismissal. The host
 * must exist before the machine that refers to it, and must outlive it. The attach function at the
 * end builds the callbacks from the window's scope without owning the UI model or the window.
 */
#include "Kv.App/Views/Workspace/Chrome/ChromeStateMachineHost.h"

#include "Kv.App/Services/IManagedLightDismissService.h"

#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

namespace Kestrova::Views::Workspace::Chrome {

namespace {

// Work the machine posts may come from the thread pool after the host is
// gone: the application outlives both, and the machine checks it is alive.
void PostToUIThread(std::function<void()> work)
{
    // Queued even when called on the UI thread, so the work never runs inside the caller's own
    // stack.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace

ChromeStateMachineHost::ChromeStateMachineHost(WorkspaceView& view, QQuickWindow& window, Services services)
    : QObject(&view), _view(view), _window(&window), _services(std::move(services))
{
    // These checks come before any subscription or event filter, so a throw here leaves nothing
    // connected.
    Shared::Diagnostics::Guard::IsNotNull(_services.ChromeState, "ChromeState");
    Shared::Diagnostics::Guard::IsNotNull(_services.Settings, "Settings");
    Shared::Diagnostics::Guard::IsNotNull(_services.Display, "Display");
    if (!_services.Time)
        _services.Time = Shared::Types::Async::TimeSource::Current();
    // Looked up once. Without a root or an item of that name the pointer stays null, and every
    // press then counts as outside the menu.
    if (_view.Root())
        _sideMenu = _view.Root()->findChild<QQuickItem*>(QStringLiteral("leftSideMenuContainer"));

    WorkspaceChromeHost::Window hostWindow;
    hostWindow.ToolbarDockState = _services.ToolbarDockState;
    hostWindow.IsModalActive = _services.IsModalActive;
    // The host asks for the position when it needs it. Capturing this is fine because this object
    // owns the host.
    hostWindow.PointerPosition = [this] { return _pointer; };
    hostWindow.LightDismiss = _services.LightDismiss;
    _host = std::make_unique<WorkspaceChromeHost>(_view, std::move(hostWindow));
    _machine = std::make_unique<ChromeStateMachine>(_services.ChromeState, _services.Settings, *_host,
                                                    _services.Time, PostToUIThread);
    // Connected in a second step because the host is an argument of the machine and so has to be
    // made first.
    _host->ConnectStateChanges(*_machine);

    _firstRender = _services.Display->FirstRenderOccurred.Subscribe([this] {
        _machine->OnFirstRender(_view.ViewModel()->ActiveDocumentActivePageNumber(),
                                _services.Display->ActivePageNumber());
    });
    // The notification carries only a name, so the value is read to tell closing from opening.
    _viewModelChanged = _view.ViewModel()->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsDashboardActive" && !_view.ViewModel()->IsDashboardActive())
            _machine->OnDashboardClosed();
    });
    // The offset depends on both properties, but only the bar's state forces a measure. The offset
    // is set first so that the measure finds it up to date.
    _chromeChanged = _services.ChromeState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"UtilityBarState" || name == u"UtilityDisplayLocation")
            SynchroniseCanvasOffset();
        if (name == u"UtilityBarState")
            _view.ForceCanvasMeasure(QStringLiteral("Utility Bar State"));
    });
    if (_services.SubscribeToolbarDockState) {
        _toolbarChanged = _services.SubscribeToolbarDockState([this] {
            SynchroniseCanvasOffset();
            const auto state = _host->ToolbarDockState();
            // Puts the enum's key into the reason, for example "ToolbarDockState ==
            // 'FloatingLeft'".
            _view.ForceCanvasMeasure(QStringLiteral("ToolbarDockState == '%1'")
                                         .arg(QString::fromLatin1(QMetaEnum::fromType<decltype(state)>().valueToKey(
                                             static_cast<int>(state)))));
        });
    }
    // Installed after the machine exists, since the filter uses it without a null check.
    window.installEventFilter(this);
    _machine->SetInitialChromeState();
    // Called outright because the initial state may leave the properties unchanged and so raise no
    // notification.
    SynchroniseCanvasOffset();
}

ChromeStateMachineHost::~ChromeStateMachineHost()
{
    // The handlers use the machine, so they are cut off before it is destroyed.
    _firstRender.Disconnect();
    _viewModelChanged.Disconnect();
    _chromeChanged.Disconnect();
    _toolbarChanged.Disconnect();
    if (_window)
        _window->removeEventFilter(this);
    // The machine goes before the host it uses.
    _machine.reset();
}

// Only observes: the base implementation returns false, so the event still reaches the window.
bool ChromeStateMachineHost::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::TabletMove:
        // Mouse and tablet events share the QSinglePointEvent base, which is why one cast serves
        // both.
        OnPointerMoved(static_cast<QSinglePointEvent*>(event)->scenePosition());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
        OnPressed(static_cast<QSinglePointEvent*>(event)->scenePosition());
        break;
    case QEvent::TouchBegin: {
        // Only the first touch point counts, and it does not change the stored pointer position.
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty())
            OnPressed(touch->points().first().scenePosition());
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ChromeStateMachineHost::OnPointerMoved(QPointF scenePosition)
{
    QQuickItem* root = _view.Root();
    if (!root)
        return;
    // Stored before the machine is told, because the machine's host reads _pointer through its
    // callback and would otherwise see the previous position.
    _pointer = root->mapFromScene(scenePosition);
    _machine->OnPointerMoved(_pointer);
}

void ChromeStateMachineHost::OnPressed(QPointF scenePosition)
{
    if (_host->IsLightDismissAwaiting() && !IsInsideSideMenu(scenePosition))
        _host->LightDismiss();
}

bool ChromeStateMachineHost::IsInsideSideMenu(QPointF scenePosition) const
{
    // A hidden or zero-sized menu cannot contain a press, so the press counts as outside and may
    // dismiss.
    if (!_sideMenu || !_sideMenu->isVisible() || _sideMenu->width() <= 0 || _sideMenu->height() <= 0)
        return false;
    return _sideMenu->contains(_sideMenu->mapFromScene(scenePosition));
}

void ChromeStateMachineHost::SynchroniseCanvasOffset()
{
    // Computed afresh from all three inputs, so callers need not say which one changed and a
    // repeated call does no harm.
    _view.Layout()->SetCanvasOffsetThickness(WorkspaceLayoutModel::CanvasOffset(
        _host->ToolbarDockState(), _services.ChromeState->UtilityBarState(),
        _services.ChromeState->UtilityDisplayLocation()));
}

ChromeStateMachineHost* AttachChromeStateMachine(WorkspaceView& view, QQuickWindow& window,
                                                 ::Kestrova::Shared::Services::DependencyInjection::Scope& scope)
{
    ChromeStateMachineHost::Services services;
    services.ChromeState = scope.Resolve<AppData::Chrome::AppChromeState>();
    services.Settings = scope.Resolve<AppData::Settings::AppSettings>();
    services.Display = scope.Resolve<AppData::UI::DocumentHostDisplay>();
    services.LightDismiss = scope.Resolve<Kestrova::Services::IManagedLightDismissService>();
    // The callbacks below hold the model weakly. Once it is gone the dock state reads as
    // FloatingLeft.
    std::weak_ptr<AppData::UI::AppModelUI> ui = scope.Resolve<AppData::UI::AppModelUI>();
    services.ToolbarDockState = [ui] {
        const auto locked = ui.lock();
        return locked ? locked->ToolbarDockState() : Enumerations::ToolbarDockState::FloatingLeft;
    };
    services.SubscribeToolbarDockState = [ui](std::function<void()> changed) {
        const auto locked = ui.lock();
        // An empty connection stands for no subscription, so the caller can disconnect it like any
        // other.
        if (!locked)
            return Shared::Types::Framework::EventConnection();
        return locked->PropertyChanged.Subscribe([changed = std::move(changed)](const QString& name) {
            if (name == u"ToolbarDockState")
                changed();
        });
    };
    QPointer<QQuickWindow> weakWindow = &window;
    services.IsModalActive = [weakWindow] {
        if (!weakWindow)
            return false;
        // Searched on each call, so a layer added later is found. One without child items does not
        // count as modal.
        const auto* layer = weakWindow->contentItem()->findChild<QQuickItem*>(QStringLiteral("DialogLayer"),
                                                                               Qt::FindDirectChildrenOnly);
        return layer && !layer->childItems().isEmpty();
    };
    // The view owns the result as its QObject parent, so the caller must not keep the pointer
    // beyond the view's life.
    return new ChromeStateMachineHost(view, window, std::move(services));
}

} // namespace Kestrova::Views::Workspace::Chrome
