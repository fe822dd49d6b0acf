#pragma once

#include "Kv.App/Views/Workspace/ChromeStateMachine.h"
#include "Kv.App/Views/Workspace/WorkspaceChromeHost.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Views::Workspace::Chrome {

// One window's chrome rules at work: the machine over the workspace view,
// fed the window's pointer moves, taps outside the side menu while it waits
// for one, the displayed document's first render and the dashboard closing;
// keeps the view's canvas offset in step with the toolbar and utility bar.
// A child of the view; it touches neither view nor window when destroyed.
class ChromeStateMachineHost final : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<AppData::Chrome::AppChromeState> ChromeState;
        std::shared_ptr<AppData::Settings::AppSettings> Settings;
        std::shared_ptr<AppData::UI::DocumentHostDisplay> Display;
        // Null takes the current time source.
        std::shared_ptr<Shared::Types::Async::ITimeSource> Time;
        std::function<Enumerations::ToolbarDockState()> ToolbarDockState;
        std::function<bool()> IsModalActive;
        // Calls changed after each change of the toolbar's dock state.
        std::function<Shared::Types::Framework::EventConnection(std::function<void()> changed)>
            SubscribeToolbarDockState;
        // The window's light-dismiss layer (may be none).
        std::shared_ptr<Kestrova::Services::IManagedLightDismissService> LightDismiss;
    };

    // Throws ArgumentNullException ("ChromeState", "Settings", "Display").
    // Sets the chrome's initial state at once.
    ChromeStateMachineHost(WorkspaceView& view, QQuickWindow& window, Services services);
    ~ChromeStateMachineHost() override;

    ChromeStateMachine& Machine() { return *_machine; }
    WorkspaceChromeHost& Host() { return *_host; }
    // The last pointer position over the view, (-1, -1) before the first.
    QPointF PointerPosition() const { return _pointer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPointerMoved(QPointF scenePosition);
    void OnPressed(QPointF scenePosition);
    bool IsInsideSideMenu(QPointF scenePosition) const;
    void SynchroniseCanvasOffset();

    WorkspaceView& _view;
    QPointer<QQuickWindow> _window;
    Services _services;
    QPointF _pointer{-1, -1};
    QPointer<QQuickItem> _sideMenu;
    std::unique_ptr<WorkspaceChromeHost> _host;
    std::unique_ptr<ChromeStateMachine> _machine;
    Shared::Types::Framework::EventConnection _firstRender;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    Shared::Types::Framework::EventConnection _chromeChanged;
    Shared::Types::Framework::EventConnection _toolbarChanged;
};

// Makes the window's chrome rules from its scope (the chrome state, the
// settings, the display, the toolbar's dock state) as a child of view. The
// window's "DialogLayer" item holding a dialog counts as a modal view.
ChromeStateMachineHost* AttachChromeStateMachine(WorkspaceView& view, QQuickWindow& window,
                                                 ::Kestrova::Shared::Services::DependencyInjection::Scope& scope);

} // namespace Kestrova::Views::Workspace::Chrome
