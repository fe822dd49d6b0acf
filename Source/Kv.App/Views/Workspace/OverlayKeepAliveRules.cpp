/*
 * Ties the view's keep-alive timer to the window's state and to presses. Changes of the UI state,
 * the screen, the display, the settings and the view model arrive through subscriptions, are moved
 * to the view's thread and then drive the timer. Presses come through an event filter on the
 * window: eventFilter holds the position back, FlushPendingPress hands it on once, IsInView
 * decides whether it counts, and StartInteraction resets the toolbar, the edit mode and the
 * countdown. AttachOverlayKeepAliveRules builds the rules from the window's scope and gives them
 * to the view.
 */
#include "Kv.App/Views/Workspace/OverlayKeepAliveRules.h"

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.App/Services/IToolbarOperationService.h"
#include "Kv.App/Views/Workspace/WorkspaceOverlays.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <QEvent>
#include <QPointerEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <algorithm>

namespace Kestrova::Views::Workspace {

using EditMode = Shared::Canvas::Model::UI::State::EditMode;
using Enumerations::ChromeItemVisualState;

namespace {

// The topmost item that takes the point: one with contents or one that takes buttons.
QQuickItem* KeepAlivePressedItem(QQuickItem* item, QPointF scenePoint)
{
    // A hidden or disabled item takes its whole subtree out of the search.
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    // Children are asked from the top down, before the item's own bounds are tested, so a child
    // that reaches past its parent is still found. The sort is stable to keep the order of
    // siblings with equal z: A (0), B (1), C (0) becomes A, C, B, and read backwards B is asked
    // first, then C, then A.
    auto children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto* hit = KeepAlivePressedItem(*it, scenePoint))
            return hit;
    }
    const bool takesPoint = item->flags().testFlag(QQuickItem::ItemHasContents)
                            || item->acceptedMouseButtons() != Qt::NoButton;
    return takesPoint && item->contains(item->mapFromScene(scenePoint)) ? item : nullptr;
}

bool IsSelectionMode(EditMode mode)
{
    return mode == EditMode::PageSelection || mode == EditMode::AreaSelection;
}

} // namespace

OverlayKeepAliveRules::OverlayKeepAliveRules(WorkspaceView& view, Services services)
    : _view(view), _services(std::move(services))
{
    // Both are used without a check further down, so they are tested before anything subscribes.
    Shared::Diagnostics::Guard::IsNotNull(_services.UI, "UI");
    Shared::Diagnostics::Guard::IsNotNull(_services.Settings, "Settings");

    // The conditions are handed to the view, so they hold weak pointers and keep none of this
    // state alive. With the state gone, IsBlocked answers false and the zoom and history
    // conditions answer true; without the view model the page indicator answers false.
    const std::weak_ptr<AppData::UI::AppModelUI> ui = _services.UI;
    const std::weak_ptr<AppData::Settings::AppSettings> settings = _services.Settings;
    const std::weak_ptr<WorkspaceViewModel> viewModel = _view.ViewModel();
    OverlayConditions conditions;
    conditions.IsBlocked = [ui] {
        const auto state = ui.lock();
        const auto& screen = state ? state->Screen() : nullptr;
        return screen && (screen->ActiveContextTip() != AppData::UI::ContextTipType::None || screen->ActiveModalView());
    };
    conditions.IsZoomDisplayed = [settings] {
        const auto store = settings.lock();
        return !store || store->Get(AppData::Settings::Keys::DisplayZoom);
    };
    conditions.IsNavigationHistoryEnabled = [settings] {
        const auto store = settings.lock();
        return !store || store->Get(AppData::Settings::Keys::DisplayNavigationHistory);
    };
    // The indicator counts only while the document has pages.
    conditions.IsPageIndicatorEnabled = [settings, viewModel] {
        const auto store = settings.lock();
        const auto workspace = viewModel.lock();
        return (!store || store->Get(AppData::Settings::Keys::DisplayPageIndicator)) && workspace &&
               workspace->ActiveDocumentPageCount() > 0;
    };
    _view.SetOverlayConditions(std::move(conditions));

    // The name is filtered where the change is raised and copied into the work, which may run
    // later, when the reference is no longer valid.
    _uiChanged = _services.UI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsToolbarDragging" || name == u"ActiveEditMode")
            OnViewThread([this, name] { OnUIChanged(name); });
    });
    if (const auto& screen = _services.UI->Screen()) {
        // A tip or a modal view coming up takes the overlays away.
        _screenChanged = screen->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"ActiveContextTip" || name == u"ActiveModalView")
                OnViewThread([this] { _view.KeepAlive().Complete(); });
        });
    }
    if (const auto& display = _services.UI->Display()) {
        _displayChanged = display->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"ActivePageNumber")
                OnViewThread([this] { _view.KeepAlive().Restart(); });
        });
    }
    _settingsChanged = _services.Settings->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String(AppData::Settings::Keys::DisplayZoom.Property))
            OnViewThread([this] {
                // Read when the work runs, not when the change was raised; turning the zoom
                // display off leaves the countdown as it is.
                if (_services.Settings->Get(AppData::Settings::Keys::DisplayZoom))
                    _view.KeepAlive().Restart();
            });
    });
    _viewModelChanged = _view.ViewModel()->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsNavigationHistoryEnabled")
            OnViewThread([this] {
                if (_view.ViewModel()->IsNavigationHistoryEnabled())
                    _view.KeepAlive().Restart();
            });
    });
    _interacted = connect(&_view, &WorkspaceView::fadingUIInteracted, this, &OverlayKeepAliveRules::StartInteraction);
    if (auto* root = _view.Root()) {
        // The signal covers later moves only, so the present window is watched first.
        WatchWindow(root->window());
        _windowChanged = connect(root, &QQuickItem::windowChanged, this, &OverlayKeepAliveRules::WatchWindow);
    }
}

OverlayKeepAliveRules::~OverlayKeepAliveRules()
{
    // The callbacks hold a bare this, so every subscription ends before the members go.
    _uiChanged.Disconnect();
    _screenChanged.Disconnect();
    _displayChanged.Disconnect();
    _settingsChanged.Disconnect();
    _viewModelChanged.Disconnect();
    disconnect(_interacted);
    disconnect(_windowChanged);
    if (_window)
        _window->removeEventFilter(this);
}

void OverlayKeepAliveRules::OnViewThread(std::function<void()> work)
{
    // Queued work is posted to this object, so Qt drops it if the rules are destroyed before it
    // runs.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void OverlayKeepAliveRules::OnUIChanged(const QString& name)
{
    // The subscription lets two names through, so the other one is ActiveEditMode. Both the start
    // and the end of a toolbar drag complete the timer.
    if (name == u"IsToolbarDragging")
        _view.KeepAlive().Complete();
    else
        OnEditModeChanged();
}

void OverlayKeepAliveRules::OnEditModeChanged()
{
    auto& timer = _view.KeepAlive();
    switch (_services.UI->ActiveEditMode()) {
    // The timer stays suspended in this mode. A left side menu lying over the page is dismissed;
    // in any other state it is left alone.
    case EditMode::MicrosoftInkCanvasInUse: {
        timer.Suspend();
        const auto& chrome = _services.UI->Chrome();
        if (chrome && chrome->LeftSideMenuState() == ChromeItemVisualState::Overlayed)
            chrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
        if (_services.Toolbar)
            _services.Toolbar->ApplyDefaultState();
        _view.ShowOverlayControls();
        break;
    }
    case EditMode::None:
        timer.Resume();
        break;
    // Unlike the group below, a selection does not leave the timer suspended: the overlays are
    // shown between Suspend and Resume.
    case EditMode::PageSelection:
    case EditMode::AreaSelection:
        timer.Suspend();
        _view.ShowOverlayControls();
        timer.Resume();
        break;
    case EditMode::PageIndicator:
    case EditMode::ZoomLevel:
    case EditMode::TextAnnotationOnPage:
    case EditMode::ScreenRecording:
        // They stay until the mode goes back to none.
        timer.Suspend();
        _view.ShowOverlayControls();
        break;
    }
}

void OverlayKeepAliveRules::StartInteraction()
{
    if (_services.Toolbar)
        _services.Toolbar->ApplyDefaultState();
    // A selection under way survives the press; any other mode ends here.
    if (!IsSelectionMode(_services.UI->ActiveEditMode()))
        _services.UI->SetActiveEditMode(EditMode::None);
    // Comes last, so that the countdown starts anew after the Resume that a change to
    // EditMode::None brings when it is handled at once.
    _view.KeepAlive().Restart();
}

void OverlayKeepAliveRules::WatchWindow(QQuickWindow* window)
{
    // The old window loses the filter first, so that only one window at a time feeds presses in.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

// A press counts once it reached what lies under it, as the view hears it,
// and before anything else the pointer does: the release that opens a text
// box comes after the edit mode was ended, not before.
bool OverlayKeepAliveRules::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin: {
        // An earlier press still waiting is handled before its position is overwritten.
        FlushPendingPress();
        const auto* pointer = static_cast<QPointerEvent*>(event);
        // The position is copied because the event is gone when the queued call runs. A touch with
        // several points counts as one press, at its first point. The queued call covers a press
        // that no move or release follows; if one does come sooner, it flushes the press and the
        // queued call finds nothing left.
        if (!pointer->points().isEmpty()) {
            _pendingPress = pointer->points().first().scenePosition();
            QMetaObject::invokeMethod(this, &OverlayKeepAliveRules::FlushPendingPress, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        FlushPendingPress();
        break;
    default:
        break;
    }
    // The filter only listens: the base class returns false, so the event still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

void OverlayKeepAliveRules::FlushPendingPress()
{
    if (!_pendingPress)
        return;
    const QPointF at = *_pendingPress;
    // Cleared before OnPressed, so that an event arriving while the press is being handled cannot
    // start it a second time.
    _pendingPress.reset();
    OnPressed(at);
}

void OverlayKeepAliveRules::OnPressed(QPointF scenePosition)
{
    if (IsInView(scenePosition))
        StartInteraction();
}

// In the view and outside its chrome, the page indicator, the zoom, the
// text box being typed in and the tip and modal layers; popups and dialogs
// over the window are not the view's.
bool OverlayKeepAliveRules::IsInView(QPointF scenePosition) const
{
    QQuickItem* root = _view.Root();
    if (!root || !root->window())
        return false;
    // The search starts at the window's content item, not at the view's root, so that an item
    // lying above the view takes the press and the test below turns it down.
    QQuickItem* item = KeepAlivePressedItem(root->window()->contentItem(), scenePosition);
    if (!item || (item != root && !root->isAncestorOf(item)))
        return false;
    if (_services.TextInput
        && WorkspaceOverlays::IsOnTextBox(_services.TextInput->TextInputEditTextBox(), root->window(), scenePosition))
        return false;
    // The hit item is often a part of a larger control, so its ancestors are checked too. A press
    // on an unnamed icon inside a listed region fails at the region's object name; a press with no
    // listed name below the root counts.
    for (; item && item != root; item = item->parentItem()) {
        if (WorkspaceOverlays::TipKeepingRegions().contains(item->objectName()))
            return false;
    }
    return true;
}

void AttachOverlayKeepAliveRules(WorkspaceView& view, Shared::Services::DependencyInjection::Scope& windowScope)
{
    // UI and Settings have to resolve, as the constructor throws without them. Toolbar and
    // TextInput may be null and are tested where they are used.
    OverlayKeepAliveRules::Services services;
    services.UI = windowScope.Resolve<AppData::UI::AppModelUI>();
    services.Settings = windowScope.Resolve<AppData::Settings::AppSettings>();
    services.Toolbar = windowScope.Resolve<Kestrova::Services::IToolbarOperationService>();
    services.TextInput = windowScope.Resolve<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>();
    view.SetKeepAliveRules(std::make_unique<OverlayKeepAliveRules>(view, std::move(services)));
}

} // namespace Kestrova::Views::Workspace
