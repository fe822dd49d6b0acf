/*
 * Keeps the context tips, the unavailable-tool panel and the pop-over message in step with the
 * window's state objects, and reacts to presses. The constructor finds the regions, resolves the
 * services, subscribes to property changes and then applies the present state once, since a
 * subscription reports only later changes. The screen state drives the tips and the panel, while
 * the workspace's OverlayVM drives the pop-over. Presses come in through an event filter on the
 * window and clear flags in that same screen state, so the panel follows the change notice and is
 * not touched by the press code. Teardown cuts subscriptions and filter before the views go.
 */
#include "Kv.App/Views/Workspace/WorkspaceOverlays.h"

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.App/Behaviors/OpacityFade.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Views/Screens/PopOverMessageFromRightView.h"
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationView.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QMouseEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QTouchEvent>

#include <algorithm>

namespace Kestrova::Views::Workspace {

using Behaviors::OpacityFade;

namespace {

QQuickItem* RequireOverlayRegion(QQuickItem& root, const QString& name)
{
    // The root is compared first because findChild looks only at descendants.
    auto* region = root.objectName() == name ? &root : root.findChild<QQuickItem*>(name);
    // Throwing here ends the construction, so the code after a call can use the region without a
    // null check.
    if (!region)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace has no region ") + name);
    return region;
}

// The topmost item under the point that draws or takes presses; plain
// containers let the point through to what lies below them.
QQuickItem* OverlayHitItem(QQuickItem* item, QPointF scenePoint)
{
    // A hidden or disabled item rules out its whole subtree, not just itself.
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    auto children = item->childItems();
    // The sort is stable so that siblings of equal z keep their order, and the walk below runs
    // backwards to meet the one drawn last first. Children A (z 0), B (z 1) and C (z 0) sort to A,
    // C, B and are tried as B, C, A.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    // Children are asked before this item's own bounds are looked at, so a child reaching outside
    // its parent is still found.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto* hit = OverlayHitItem(*it, scenePoint))
            return hit;
    }
    const bool takesPoint = item->flags().testFlag(QQuickItem::ItemHasContents)
                            || item->acceptedMouseButtons() != Qt::NoButton;
    // contains() takes the item's own coordinates, hence the mapping from the scene.
    return takesPoint && item->contains(item->mapFromScene(scenePoint)) ? item : nullptr;
}

} // namespace

const QStringList& WorkspaceOverlays::TipKeepingRegions()
{
    // Names are matched exactly, case included, against objectName() of the hit item and its
    // ancestors. A region renamed in the view must be renamed here too, or presses on it start
    // closing the tip.
    static const QStringList regions{
        QStringLiteral("titleBarContainer"),     QStringLiteral("TabStrip"),
        QStringLiteral("leftSideBarContainer"),  QStringLiteral("leftSideMenuContainer"),
        QStringLiteral("toolbarHostContainer"),  QStringLiteral("PageIndicator"),
        QStringLiteral("Zoom"),                  QStringLiteral("ZoomDrawer"),
        QStringLiteral("_ContextTipPlaceholder"), QStringLiteral("_ModalViewPlaceholder"),
        QStringLiteral("_LegacyModalDialog")};
    return regions;
}

// By the box's own bounds: the document's right-button area lies over the
// pages and is what a walk for the item under the point finds first.
bool WorkspaceOverlays::IsOnTextBox(const QQuickItem* box, const QQuickWindow* window, QPointF windowPoint)
{
    // The point is in the given window's coordinates, so a box that sits in another window is
    // refused before any mapping. A null box, meaning no box to test, gives false.
    return box && window && box->window() == window && box->isVisible()
           && box->contains(box->mapFromScene(windowPoint));
}

WorkspaceOverlays::WorkspaceOverlays(QQuickItem& workspaceRoot, Shared::Services::DependencyInjection::Scope& windowScope)
    : _root(&workspaceRoot)
{
    // The regions come first: if one is missing, the constructor throws before anything is
    // subscribed.
    auto* placeholder = RequireOverlayRegion(workspaceRoot, QStringLiteral("_ContextTipPlaceholder"));
    _unavailableToolHolder = RequireOverlayRegion(workspaceRoot, QStringLiteral("UnavailableToolNotification"));
    _popOverSlot = RequireOverlayRegion(workspaceRoot, QStringLiteral("PopOverMessageSlot"));
    _screen = windowScope.Resolve<AppData::UI::ActiveScreenState>();
    _settings = windowScope.Resolve<AppData::Settings::AppSettings>();
    _navigation = windowScope.Resolve<Services::INavigationService>();
    _tips = std::make_unique<ContextTip::ContextTipViewManager>(
        windowScope.Resolve<Services::IUIThreadService>(), _settings, windowScope.Resolve<AppData::UI::AppModelUI>(),
        windowScope.Resolve<Services::IAnalytics>(), windowScope.Resolve<Services::KeyboardShortcutManager>(),
        placeholder);
    _unavailableTool = std::make_unique<UnavailableToolNotification::UnavailableToolNotificationView>();
    // Only resolved here; FollowUnavailableTool hands it to the view when a flag is first set.
    _unavailableToolViewModel = windowScope.Resolve<UnavailableToolNotification::UnavailableToolNotificationViewModel>();
    // The handler captures the bare this, which holds because the destructor disconnects it before
    // the members it uses are destroyed.
    _screenChanged = _screen->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"ActiveContextTip")
            _tips->ShowContextTip(_screen->ActiveContextTip());
        else if (name == u"UnavailableToolUsed" || name == u"UnavailableToolEditUsed")
            FollowUnavailableTool();
    });
    // A tip or flag asked for before the workspace was there shows now.
    _tips->ShowContextTip(_screen->ActiveContextTip());
    FollowUnavailableTool();
    _overrides = windowScope.Resolve<Services::TestingOverrides>();
    // _workspace, _overrides and _settings must all be set before the first
    // ManagePopOverMessageRight below, which reads them through IsPopOverShowAllowed.
    _workspace = windowScope.Resolve<WorkspaceViewModel>();
    _textInput = windowScope.Resolve<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>();
    _overlayChanged = _workspace->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"OverlayVM")
            ManagePopOverMessageRight();
    });
    // The explorer may already be the overlay, in which case no change notice would come for it.
    ManagePopOverMessageRight();
    // The root may not be in a window yet. WatchWindow accepts null, and windowChanged brings the
    // window later.
    WatchWindow(workspaceRoot.window());
    connect(&workspaceRoot, &QQuickItem::windowChanged, this, &WorkspaceOverlays::WatchWindow);
}

WorkspaceOverlays::~WorkspaceOverlays()
{
    // Both connections go before the views, since their handlers reach into _tips,
    // _unavailableTool and _popOver.
    _screenChanged.Disconnect();
    _overlayChanged.Disconnect();
    // _window is a QPointer, so it reads null when the window was destroyed first.
    if (_window)
        _window->removeEventFilter(this);
    _popOver.reset();
    _unavailableTool.reset();
    _tips.reset();
}

void WorkspaceOverlays::WatchWindow(QQuickWindow* window)
{
    // The filter leaves the old window before the new one is stored, so presses in a window the
    // workspace has left no longer reach this object.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

bool WorkspaceOverlays::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin: {
        // Mouse, tablet and touch events all derive from QPointerEvent, which makes this cast
        // valid for the three cases above; another event type added there must do so too.
        const auto* pointer = static_cast<QPointerEvent*>(event);
        // Of a touch that begins with several fingers, only the first point decides.
        if (!pointer->points().isEmpty())
            OnPointerPressed(pointer->points().first().scenePosition());
        break;
    }
    default:
        break;
    }
    // The press is observed, not consumed: the base class returns false, so the event goes on to
    // its target.
    return QObject::eventFilter(watched, event);
}

void WorkspaceOverlays::OnPointerPressed(QPointF windowPoint)
{
    // The flags are cleared wherever the press lands, even inside a region that keeps the tips
    // open.
    _screen->SetUnavailableToolUsed(std::nullopt);
    _screen->SetUnavailableToolEditUsed(std::nullopt);
    // The tip count is checked first, so the item tree is walked only when there is a tip to
    // close.
    if (_tips->OpenTipCount() > 0 && !IsInTipKeepingRegion(windowPoint))
        _tips->CloseAnyActiveTip();
}

bool WorkspaceOverlays::IsInTipKeepingRegion(QPointF windowPoint) const
{
    // Without a window nothing can be under the point; the answer false lets the caller close the
    // tip.
    if (!_root || !_root->window())
        return false;
    // The edited text box is asked for separately because it has no name that the walk below could
    // match.
    if (_textInput && IsOnTextBox(_textInput->TextInputEditTextBox(), _root->window(), windowPoint))
        return true;
    // The hit is usually a small item deep inside a region, so its ancestors are checked as well:
    // a press on a button within "TabStrip" climbs to that name and returns true. With no hit the
    // loop does not run and the result is false.
    for (auto* item = OverlayHitItem(_root->window()->contentItem(), windowPoint); item; item = item->parentItem()) {
        if (TipKeepingRegions().contains(item->objectName()))
            return true;
    }
    return false;
}

void WorkspaceOverlays::FollowUnavailableTool()
{
    // A flag counts as soon as it holds a value. With both set, clearing one keeps the target
    // opacity at 1; only when both are empty does it become 0.
    const bool show = _screen->UnavailableToolUsed() || _screen->UnavailableToolEditUsed();
    // The panel's face is made when first needed: not on the way to the first page.
    if (show && !_unavailableTool->ViewModel()) {
        // A view model already set marks the panel as prepared, so this block runs for the first
        // flag and later flags only fade.
        _unavailableTool->SetViewModel(_unavailableToolViewModel);
        if (auto* panel = _unavailableTool->Item())
            panel->setParentItem(_unavailableToolHolder);
    }
    // The fade is not awaited; this method returns while it is still running.
    Shared::Types::Async::FireAndForget(OpacityFade::FadeTo(_unavailableToolHolder, show ? 1 : 0,
                                      show ? UnavailableToolNotificationFadeIn : UnavailableToolNotificationFadeOut),
                  QStringLiteral("Unable to fade the unavailable tool panel"));
}

void WorkspaceOverlays::ManagePopOverMessageRight()
{
    // With no overlay the cast gives null, which counts as not the explorer and closes the
    // message.
    const bool isExplorer =
        std::dynamic_pointer_cast<Screens::Explorer::ExplorerViewModel>(_workspace->OverlayVM()) != nullptr;
    // The rules are asked again at each overlay change, so a message still open is closed if they
    // no longer allow it.
    if (isExplorer && IsPopOverShowAllowed())
        ShowPopOver();
    else
        ClosePopOver();
}

bool WorkspaceOverlays::IsPopOverShowAllowed() const
{
    namespace Keys = AppData::Settings::Keys;
    WorkspaceViewInteraction::PopOverState state;
    // Without overrides, or with overrides that carry no values, nothing is forced.
    state.IsForcedToShow = _overrides && _overrides->Values && _overrides->Values->PopOverMessageFromRight.IsForcedToShow;
    // The time comes from the context tips' Now(), so both features read the same clock.
    state.Now = ContextTip::ContextTipViewFactory::Now();
    state.CampaignEnd = Screens::PopOverMessageFromRightViewModel::CampaignEndDate();
    state.NeverShowAgain = _settings->Get(Keys::PopOverMessageNeverShowAgainJoinBetaPromo);
    state.LastShown = _settings->Get(Keys::PopOverMessageFromRightLastShownJoinBetaPromo);
    state.WasInteractedWith = _settings->Get(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo);
    return WorkspaceViewInteraction::IsPopOverShowAllowed(state);
}

void WorkspaceOverlays::ShowPopOver()
{
    // One message at a time in the slot.
    if (!_popOverSlot || _popOver)
        return;
    // The callback outlives this call and may run after this object is gone, so it holds a
    // QPointer, checked both when called and again on the queued turn.
    QPointer<WorkspaceOverlays> self(this);
    auto viewModel = std::make_shared<Screens::PopOverMessageFromRightViewModel>(
        _navigation,
        [self] {
            // After the slide-out: the view goes on the next turn, not inside its own handler.
            if (self)
                QMetaObject::invokeMethod(self, [self] {
                    if (self)
                        self->ClosePopOver();
                }, Qt::QueuedConnection);
        },
        _settings);
    _popOver = std::make_unique<Screens::PopOverMessageFromRightView>(std::move(viewModel));
    if (auto* item = _popOver->Item()) {
        item->setParentItem(_popOverSlot);
        // The width is copied at this moment, not bound to the slot.
        item->setWidth(_popOverSlot->width());
    }
}

void WorkspaceOverlays::ClosePopOver()
{
    // Resetting an empty pointer does nothing, so this may be called for an overlay change with no
    // message open.
    _popOver.reset();
}

} // namespace Kestrova::Views::Workspace
