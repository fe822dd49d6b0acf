#pragma once

#include "Kv.App/Views/ContextTip/ContextTipViewManager.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class INavigationService;
class TestingOverrides;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ITextInputUIContainer;
}
namespace Kestrova::Views::Screens {
class PopOverMessageFromRightView;
}
namespace Kestrova::Views::UnavailableToolNotification {
class UnavailableToolNotificationView;
class UnavailableToolNotificationViewModel;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// A window's non-modal overlays over its workspace: the context tips in
// "_ContextTipPlaceholder", the unavailable-tool panel faded in while a
// flag is set, and the pop-over message. A press anywhere clears the flags;
// one outside the chrome, the overlays and the text box being edited closes
// the top tip.
class WorkspaceOverlays final : public QObject
{
public:
    static constexpr std::chrono::milliseconds UnavailableToolNotificationFadeIn{300};
    static constexpr std::chrono::milliseconds UnavailableToolNotificationFadeOut{300};
    // The named regions whose presses leave a tip open; the text box being
    // edited has no fixed name and is asked of the window's text box holder.
    static const QStringList& TipKeepingRegions();
    // Whether the point of the window lies on that text box, shown there.
    static bool IsOnTextBox(const QQuickItem* box, const QQuickWindow* window, QPointF windowPoint);

    // Throws InvalidOperationException when the view lacks a region.
    WorkspaceOverlays(QQuickItem& workspaceRoot, Shared::Services::DependencyInjection::Scope& windowScope);
    ~WorkspaceOverlays() override;

    ContextTip::ContextTipViewManager& Tips() const { return *_tips; }
    UnavailableToolNotification::UnavailableToolNotificationView& UnavailableTool() const { return *_unavailableTool; }
    Screens::PopOverMessageFromRightView* PopOver() const { return _popOver.get(); }

    // What a press at the point in the window does to the overlays.
    void OnPointerPressed(QPointF windowPoint);
    // After each change of the workspace's overlay: the pop-over message
    // shows beside the explorer when its rules allow it, and goes with
    // any other overlay.
    void ManagePopOverMessageRight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowUnavailableTool();
    void WatchWindow(QQuickWindow* window);
    bool IsInTipKeepingRegion(QPointF windowPoint) const;
    bool IsPopOverShowAllowed() const;
    void ShowPopOver();
    void ClosePopOver();

    QPointer<QQuickItem> _root;
    QPointer<QQuickItem> _unavailableToolHolder;
    QPointer<QQuickItem> _popOverSlot;
    QPointer<QQuickWindow> _window;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Services::INavigationService> _navigation;
    std::unique_ptr<ContextTip::ContextTipViewManager> _tips;
    std::unique_ptr<UnavailableToolNotification::UnavailableToolNotificationView> _unavailableTool;
    std::shared_ptr<UnavailableToolNotification::UnavailableToolNotificationViewModel> _unavailableToolViewModel;
    std::unique_ptr<Screens::PopOverMessageFromRightView> _popOver;
    Shared::Types::Framework::EventConnection _screenChanged;
    std::shared_ptr<WorkspaceViewModel> _workspace;
    std::shared_ptr<Services::TestingOverrides> _overrides;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> _textInput;
    Shared::Types::Framework::EventConnection _overlayChanged;
};

} // namespace Kestrova::Views::Workspace
