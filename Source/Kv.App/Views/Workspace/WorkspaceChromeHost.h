#pragma once

#include "Kv.App/Views/Workspace/ChromeStateMachine.h"

#include <QMetaObject>

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IManagedLightDismissService;
}

namespace Kestrova::Views::Workspace {

class WorkspaceView;

// The chrome's rules over one window's workspace view: sizes from its
// layout values, states and speed into its markup, the keep-alive timer.
// What the view does not know comes from the window through the functions.
class WorkspaceChromeHost final : public IChromeHost
{
public:
    struct Window
    {
        std::function<Enumerations::ToolbarDockState()> ToolbarDockState;
        std::function<bool()> IsModalActive;
        std::function<QPointF()> PointerPosition;
        // The window's light-dismiss layer; none keeps the dismissal here.
        std::shared_ptr<Kestrova::Services::IManagedLightDismissService> LightDismiss;
    };

    // The view outlives the host.
    WorkspaceChromeHost(WorkspaceView& view, Window window);
    ~WorkspaceChromeHost() override;
    WorkspaceChromeHost(const WorkspaceChromeHost&) = delete;
    WorkspaceChromeHost& operator=(const WorkspaceChromeHost&) = delete;

    // The chrome's state group changing reaches machine, which must outlive
    // the host.
    void ConnectStateChanges(ChromeStateMachine& machine);
    // The user tapped outside the side menu.
    void LightDismiss();

    double LeftSideBarWidth() const override;
    double LastMenuWidth() const override;
    double LeftSideMenuWidth() const override;
    double WindowHeight() const override;
    Enumerations::ToolbarDockState ToolbarDockState() const override;
    bool IsModalActive() const override;
    bool IsDashboardActive() const override;
    QPointF PointerPosition() const override;
    void StartLightDismiss(std::function<void()> dismissed) override;
    void StopLightDismiss() override;
    bool IsLightDismissAwaiting() const override;
    void GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions) override;
    void SetAutoDismissSpeedRatio(double ratio) override;
    void ChromeLayoutChanged() override {}
    void RestartKeepAlive() override;

private:
    WorkspaceView& _view;
    Window _window;
    std::function<void()> _lightDismissed;
    QMetaObject::Connection _stateChanges;
};

} // namespace Kestrova::Views::Workspace
