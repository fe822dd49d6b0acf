/*
 * Adapts one workspace view and a set of window functions to the interface the chrome's rules work
 * against. Sizes and states are passed straight to or from the view, and a window function that is
 * absent is replaced by a fixed answer. Light dismissal has two paths, the window's service or a
 * callback kept here, and the choice made at construction holds for the host's lifetime.
 */
#include "Kv.App/Views/Workspace/WorkspaceChromeHost.h"

#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.App/Services/IManagedLightDismissService.h"

#include <QQuickItem>

namespace Kestrova::Views::Workspace {

WorkspaceChromeHost::WorkspaceChromeHost(WorkspaceView& view, Window window) : _view(view), _window(std::move(window))
{
}

WorkspaceChromeHost::~WorkspaceChromeHost()
{
    // The connection's context is the view, which lives longer than the host, so it would
    // otherwise go on calling the machine.
    QObject::disconnect(_stateChanges);
}

void WorkspaceChromeHost::ConnectStateChanges(ChromeStateMachine& machine)
{
    // Replaces an earlier connection, so only the machine given last is called.
    QObject::disconnect(_stateChanges);
    _stateChanges = QObject::connect(&_view, &WorkspaceView::chromeStatesChanging, &_view,
                                     [&machine] { machine.OnChromeStatesChanging(); });
}

void WorkspaceChromeHost::LightDismiss()
{
    if (_window.LightDismiss) {
        _window.LightDismiss->DoLightDismiss();
        return;
    }
    // The callback is taken out before it runs, so it runs once and may itself start a new
    // dismissal without that being cleared afterwards. A moved-from std::function has an
    // unspecified value, hence the explicit null.
    auto dismissed = std::move(_lightDismissed);
    _lightDismissed = nullptr;
    if (dismissed)
        dismissed();
}

double WorkspaceChromeHost::LeftSideBarWidth() const
{
    return _view.Layout()->LeftSideBarWidth();
}

double WorkspaceChromeHost::LastMenuWidth() const
{
    return _view.Layout()->LastMenuWidth();
}

double WorkspaceChromeHost::LeftSideMenuWidth() const
{
    return _view.Layout()->LastMenuWidth();
}

double WorkspaceChromeHost::WindowHeight() const
{
    // Zero until the view has a root item.
    return _view.Root() ? _view.Root()->height() : 0.0;
}

Enumerations::ToolbarDockState WorkspaceChromeHost::ToolbarDockState() const
{
    return _window.ToolbarDockState ? _window.ToolbarDockState() : Enumerations::ToolbarDockState::FloatingTop;
}

bool WorkspaceChromeHost::IsModalActive() const
{
    return _window.IsModalActive && _window.IsModalActive();
}

bool WorkspaceChromeHost::IsDashboardActive() const
{
    return _view.ViewModel()->IsDashboardActive();
}

QPointF WorkspaceChromeHost::PointerPosition() const
{
    // Without a source the answer is a point left of and above the origin.
    return _window.PointerPosition ? _window.PointerPosition() : QPointF(-1, -1);
}

bool WorkspaceChromeHost::IsLightDismissAwaiting() const
{
    // On the local path the stored callback is itself the waiting state.
    return _window.LightDismiss ? _window.LightDismiss->IsAwaitingLightDismiss() : static_cast<bool>(_lightDismissed);
}

void WorkspaceChromeHost::StartLightDismiss(std::function<void()> dismissed)
{
    // The window's layer shows while a panel waits; a press on it dismisses.
    if (_window.LightDismiss) {
        _window.LightDismiss->StartLightDismissDetection(std::move(dismissed));
        return;
    }
    // A second start replaces the waiting callback without calling it.
    _lightDismissed = std::move(dismissed);
}

void WorkspaceChromeHost::StopLightDismiss()
{
    if (_window.LightDismiss) {
        _window.LightDismiss->StopLightDismissDetection();
        return;
    }
    // Stopping drops the callback uncalled, unlike LightDismiss.
    _lightDismissed = nullptr;
}

void WorkspaceChromeHost::GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions)
{
    _view.GoToChromeStates(names, useTransitions);
}

void WorkspaceChromeHost::SetAutoDismissSpeedRatio(double ratio)
{
    _view.SetAutoDismissSpeedRatio(ratio);
}

void WorkspaceChromeHost::RestartKeepAlive()
{
    _view.KeepAlive().Restart();
}

} // namespace Kestrova::Views::Workspace
