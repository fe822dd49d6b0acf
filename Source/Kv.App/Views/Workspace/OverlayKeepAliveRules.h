#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class QQuickWindow;

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IToolbarOperationService;
}
namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ITextInputUIContainer;
}

namespace Kestrova::Views::Workspace {

class WorkspaceView;

// When the workspace's fading overlays stay, go and come back: the window's
// state restarts, completes, suspends and resumes the view's keep-alive
// timer, and a press in the view outside its chrome, or a fading control
// used, starts an interaction. Every change is handled on the view's thread.
class OverlayKeepAliveRules final : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        // The canvas state, the toolbar's drag, the screen (tips, modal
        // views), the display (active page) and the chrome.
        std::shared_ptr<AppData::UI::AppModelUI> UI;
        std::shared_ptr<AppData::Settings::AppSettings> Settings;
        // Without it the toolbar keeps its state.
        std::shared_ptr<Kestrova::Services::IToolbarOperationService> Toolbar;
        // Presses in its text box belong to the text being typed.
        std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> TextInput;
    };

    // The view outlives the rules (it holds them). Throws
    // ArgumentNullException ("UI", "Settings"). Gives the view its overlay
    // conditions.
    OverlayKeepAliveRules(WorkspaceView& view, Services services);
    ~OverlayKeepAliveRules() override;

    // The toolbar back to its default state, the edit mode ended unless a
    // selection is under way, and the countdown anew.
    void StartInteraction();
    // What a press at the point of the window does, once the press has
    // reached what lies under it.
    void OnPressed(QPointF scenePosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUIChanged(const QString& name);
    void OnEditModeChanged();
    bool IsInView(QPointF scenePosition) const;
    void WatchWindow(QQuickWindow* window);
    void FlushPendingPress();
    // Runs work on the view's thread, at once when already there.
    void OnViewThread(std::function<void()> work);

    WorkspaceView& _view;
    Services _services;
    QPointer<QQuickWindow> _window;
    std::optional<QPointF> _pendingPress;
    Shared::Types::Framework::EventConnection _uiChanged;
    Shared::Types::Framework::EventConnection _screenChanged;
    Shared::Types::Framework::EventConnection _displayChanged;
    Shared::Types::Framework::EventConnection _settingsChanged;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    QMetaObject::Connection _interacted;
    QMetaObject::Connection _windowChanged;
};

// The rules over the window's state from its scope, held by the view.
void AttachOverlayKeepAliveRules(WorkspaceView& view, Shared::Services::DependencyInjection::Scope& windowScope);

} // namespace Kestrova::Views::Workspace
