#pragma once

#include "Kv.App/Views/Workspace/ChromeStateMachine.h"
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Foundation::Qml {
class CommandBridge;
class ViewModelBridge;
}
namespace Kestrova::Services {
class ISoundRecorderView;
class ISoundPlayerView;
} // namespace Kestrova::Services
namespace Kestrova::Components {
class ToggleProtractorComponent;
class DocumentUtilitiesBinding;
class ZoomControls;
} // namespace Kestrova::Components

namespace Kestrova::Controls {
class DialInputDeviceEditPropertyMenu;
}

namespace Kestrova::Views::Workspace {

class DocumentStatusViews;
class ProtractorHost;
class RadialMenuHost;
namespace Chrome {
class TabDragBridge;
class TabMoveDetails;
} // namespace Chrome

// Which component each region of the workspace shows, by the name of the
// view model it shows ("DocumentVM", "TitleBar", ...). A region stays empty
// until its owner registers a component. One per window.
class WorkspaceRegionRegistry final : public QQmlPropertyMap
{
    Q_OBJECT

public:
    // The regions the view has, in the order the markup stacks them.
    static const QStringList& RegionNames();

    explicit WorkspaceRegionRegistry(QObject* parent = nullptr);

    // Throws ArgumentException ("regionName") for a region the view does not have.
    void Register(const QString& regionName, const QUrl& component);
    void Unregister(const QString& regionName);
};

// Keeps the fading overlay controls shown while the user works: each
// Restart shows them and counts down again; when the countdown ends they
// hide. A UI-thread timer, so both callbacks run on the UI thread.
class KeepAliveTimer final
{
public:
    // Throws ArgumentNullException ("startedCallback", "completedCallback").
    KeepAliveTimer(std::function<void()> startedCallback, std::function<void()> completedCallback, int hideDelayMs);

    void Restart();
    void Complete();
    void Suspend();
    void Resume();
    void Stop() { _timer.stop(); }
    bool IsComplete() const { return _isComplete; }
    bool IsRunning() const { return _timer.isActive(); }

private:
    QTimer _timer;
    std::function<void()> _startedCallback;
    std::function<void()> _completedCallback;
    int _countDownInterval;
    bool _isComplete = false;
    bool _isStayAlive = false;
};

// What the fading overlays read of the window each time they fade. A
// missing one neither blocks nor hides anything.
struct OverlayConditions
{
    // A context tip or a modal view is up: the overlays do not come back.
    std::function<bool()> IsBlocked;
    // The zoom, the page history and the page indicator fade only while
    // they are shown.
    std::function<bool()> IsZoomDisplayed;
    std::function<bool()> IsNavigationHistoryEnabled;
    std::function<bool()> IsPageIndicatorEnabled;
};

// The window's workspace view: makes the markup with its view model and
// layout values and keeps the overlays' keep-alive timer.
class WorkspaceView final : public QObject
{
    Q_OBJECT

public:
    static constexpr int OverlayHideDelayMs = 2000;
    static const QStringList& FadeNames();

    // Throws ArgumentNullException ("viewModel", "engine"); the markup's
    // errors throw InvalidOperationException with the component's text.
    WorkspaceView(std::shared_ptr<WorkspaceViewModel> viewModel, QQmlEngine& engine, QObject* parent = nullptr);
    ~WorkspaceView() override;

    QQuickItem* Root() const { return _root; }
    WorkspaceRegionRegistry& Regions() { return *_regions; }
    const std::shared_ptr<WorkspaceViewModel>& ViewModel() const { return _viewModel; }
    const std::shared_ptr<WorkspaceLayoutModel>& Layout() const { return _layout; }
    // The document layer measures afresh, logging why.
    void ForceCanvasMeasure(const QString& reason);
    KeepAliveTimer& KeepAlive() { return *_keepAlive; }
    // The records a tab dragged out of this window carries (the window's
    // container makes them); without it no tab leaves the window.
    void SetTabMoveDetailsFactory(
        std::function<std::shared_ptr<Chrome::TabMoveDetails>(std::shared_ptr<Services::IDocumentHost>)> factory);
    Chrome::TabDragBridge* TabDrag() const { return _tabDrag; }
    // Shows the view model's protractor over the document; null without one.
    ProtractorHost* Protractor() const { return _protractorHost.get(); }
    // The floating radial tool menu and where it rests.
    RadialMenuHost* RadialMenu() const { return _radialMenuHost.get(); }

    // The named state groups of the chrome. A name the group does not have
    // leaves it as it is.
    void SetChromeState(const QString& name);
    void SetSystemAppIconState(const QString& name);
    void SetExpanderState(const QString& name);
    // The three groups at once; without transitions the new states apply
    // at once.
    void GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions);
    // Divides the chrome's transition durations (1.0 is normal speed).
    void SetAutoDismissSpeedRatio(double ratio);

    // Both move to the view's thread when called elsewhere; each does
    // nothing when the overlays already are that way, and show nothing
    // while the conditions block it.
    void ShowOverlayControls();
    void HideOverlayControls();
    bool IsShowingOverlay() const { return _isShowingOverlay; }
    void SetOverlayConditions(OverlayConditions conditions) { _overlayConditions = std::move(conditions); }
    // The window's rules over the keep-alive timer; they end before the view.
    void SetKeepAliveRules(std::unique_ptr<QObject> rules);

signals:
    // The chrome's state group is about to change.
    void chromeStatesChanging();
    // The expander asks the chrome to move on to its next state.
    void chromeExpanderClicked();
    // A fading control was used, after the countdown restarted.
    void fadingUIInteracted();

public slots:
    // A fading control was used: keep the overlays up.
    void OnFadingUIInteracted();

private slots:
    // The side menu's heights, for the window's height and the title bar.
    void UpdateMenuHeights();

private:
    std::shared_ptr<WorkspaceViewModel> _viewModel;
    std::shared_ptr<WorkspaceLayoutModel> _layout = std::make_shared<WorkspaceLayoutModel>();
    QPointer<WorkspaceRegionRegistry> _regions;
    QPointer<Shared::Foundation::Qml::ViewModelBridge> _bridge;
    QPointer<Shared::Foundation::Qml::ViewModelBridge> _layoutBridge;
    QPointer<QQuickItem> _root;
    std::unique_ptr<DocumentStatusViews> _statusViews;
    std::unique_ptr<ProtractorHost> _protractorHost;
    std::unique_ptr<RadialMenuHost> _radialMenuHost;
    // A child of the view.
    Chrome::TabDragBridge* _tabDrag = nullptr;
    Shared::Types::Framework::EventConnection _protractorViewModelChanged;
    Shared::Types::Framework::EventConnection _protractorUnitChanged;
    QMetaObject::Connection _protractorWindowChanged;
    void MakeProtractorHost();
    // The view model's sound recorder and player, in their containers.
    void SynchroniseRecordingSoundControl();
    void SynchroniseSoundPlayer();
    std::shared_ptr<Services::ISoundRecorderView> _soundRecorder;
    std::shared_ptr<Services::ISoundPlayerView> _soundPlayer;
    Shared::Types::Framework::EventConnection _soundChanged;
    void SynchroniseProtractorPage();
    std::unique_ptr<KeepAliveTimer> _keepAlive;
    bool _isShowingOverlay = true;
    OverlayConditions _overlayConditions;
    std::unique_ptr<QObject> _keepAliveRules;
    void FadeOverlayControls(const char* method);
    // Marks regions the window keeps transparent while the diagnostics ask.
    void SynchroniseDebugShowTransparentRegion();
    Shared::Types::Framework::EventConnection _diagnosticsChanged;

    // The floating zoom controls, the zoom drawer's toggle, page settings
    // and background act on the displayed document.
    void SynchroniseDocumentControls();
    QPointer<Components::DocumentUtilitiesBinding> _utilities;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    void MakeProtractorToggle();
    std::shared_ptr<Components::ToggleProtractorComponent> _protractorToggle;

    // The dial's property read-outs over the document; its delegate is the
    // shown document.
    void MakeDialPropertyMenu();
    QPointer<Controls::DialInputDeviceEditPropertyMenu> _dialPropertyMenu;
    Shared::Types::Framework::EventConnection _dialDocumentChanged;
};

} // namespace Kestrova::Views::Workspace
