/*
 * Builds the side bar's item from its markup and keeps it in step with the window's full screen
 * state, the theme, the chrome state and the view model. Changes arrive through subscriptions made
 * in the constructor and end in an animation found by name in the markup or in a call on the view
 * model. Full screen runs both ways between window and view model, and _isIgnoreEvents keeps one
 * direction from setting off the other. The view model's hooks are set when the item enters a
 * window and taken back in the destructor.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/ResourceHelper.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Workspace::Chrome {

namespace {
using Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

// DoAnimateIsMenuDrawerOpen picks from this by position: open light, open dark, close light, close
// dark. Reordering the names means changing the indexes there.
constexpr const char* DrawerStoryboards[] = {"openDrawerLightModeStoryboard", "openDrawerDarkModeStoryboard",
                                             "closeDrawerLightModeStoryboard", "closeDrawerDarkModeStoryboard"};

// Keeps red, green and blue, so blending between a drawer's open and closed colour changes the
// alpha alone.
QColor Transparent(QColor colour)
{
    colour.setAlpha(0);
    return colour;
}

// The view waits for the bar's own request to the window; meanwhile the
// window's notifications are not copied back.
Shared::Types::Async::SharedTask<void> HoldWhileRequesting(std::weak_ptr<LeftSideBarView*> alive, bool* ignore,
                                                           Shared::Types::Async::SharedTask<void> request)
{
    *ignore = true;
    try {
        co_await std::move(request);
    } catch (...) {
        // The flag is a member of the view, which may be destroyed during the wait. It is written
        // only while the view's token still lives.
        if (!alive.expired())
            *ignore = false;
        throw;
    }
    if (!alive.expired())
        *ignore = false;
}
} // namespace

LeftSideBarView::LeftSideBarView(std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                                 std::shared_ptr<ThemeApplicator> themeApplicator,
                                 std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                 std::shared_ptr<LeftSideBarViewModel> viewModel)
    : _windowFacade(std::move(windowFacade)), _alive(std::make_shared<LeftSideBarView*>(this))
{
    using Shared::Diagnostics::Guard;
    // Both registrations come before the component is loaded, since markup can use only the types
    // already registered at that point.
    Controls::RegisterControlTypes();
    Themes::KvTheme::Register();
    // 1. The markup.
    auto* bridge = viewModel ? new Shared::Foundation::Qml::ViewModelBridge(viewModel) : nullptr;
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), ViewUrl());
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("host"), QVariant::fromValue<QObject*>(this)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    // Covers markup that did not load as well as a root object that is no QQuickItem. Neither the
    // root nor the bridge has an owner yet, so both are deleted by hand.
    if (!_item) {
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    if (bridge)
        bridge->setParent(_item);
    // Keeps the QML engine's garbage collector away from the item; the destructor retires it
    // instead.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // 2.-3.
    Guard::IsNotNull(viewModel, "viewModel");
    _viewModel = std::move(viewModel);
    Guard::IsNotNull(_windowFacade, "windowFacade");
    Guard::IsNotNull(themeApplicator, "themeApplicator");
    _themeApplicator = std::move(themeApplicator);
    // 4.
    _themeApplicator->Register(_item, ThemeSystemElementThemePalette::Dark);
    // 5.
    Guard::IsNotNull(appModelChrome, "appModelChrome");
    _appModelChrome = std::move(appModelChrome);

    // 6.
    std::weak_ptr<LeftSideBarView*> alive = _alive;
    // The handlers test the weak token before they touch this, so a notification that comes after
    // the view is gone does nothing.
    _connections.push_back(_windowFacade->IsFullScreenMode().PropertyChanged.Subscribe([this, alive](const QString&) {
        if (!alive.expired())
            SynchroniseFullScreenToggle();
    }));
    // A new theme needs the other storyboard of the light and dark pair, even though the drawer's
    // open state is unchanged.
    _connections.push_back(_themeApplicator->ThemeChangeCompleted.Subscribe([this, alive](auto*, auto) {
        if (!alive.expired())
            DoAnimateIsMenuDrawerOpen();
    }));
    _connections.push_back(_appModelChrome->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (!alive.expired() && name == u"LeftSideMenuType")
            DoAnimateMenuDrawerOverlay();
    }));
    _connections.push_back(_viewModel->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (alive.expired())
            return;
        if (name == u"IsFullScreenMode")
            DriveFullScreen();
        else if (name == u"IsMenuDrawerOpen")
            DoAnimateIsMenuDrawerOpen();
    }));
    if (auto* theme = Themes::KvTheme::For(_item)) {
        connect(theme, &Themes::KvThemeAttached::requestedThemeChanged, this, [this] { SynchroniseThemeFlags(); });
        connect(theme, &Themes::KvThemeAttached::darkChanged, this, [this] { SynchroniseThemeFlags(); });
    }
    // Each time the bar enters a window it loads.
    connect(_item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        // windowChanged also fires with null when the item leaves its window; the hooks then stay
        // as they are.
        if (window)
            onLoaded();
    });
    // 7.-9.
    InitialiseStoryboards();
    // The subscriptions report later changes only, so the state the window and the theme already
    // have is read once here.
    SynchroniseFullScreenToggle();
    SynchroniseThemeFlags();
}

// The view model is shared and can outlive the view, so its hooks and its pointer to a flyout of
// this item are cleared. The connections go first, so these last writes do not call back into the
// view.
LeftSideBarView::~LeftSideBarView()
{
    *_alive = nullptr;
    _connections.clear();
    if (_viewModel) {
        _viewModel->DoDismissLearningHubMenu = {};
        _viewModel->DoDismissUploadAndShareMenu = {};
        _viewModel->DoShowReadOnlyFlyout = {};
        _viewModel->SetActiveFlyoutBase(nullptr);
    }
    Shared::Services::Controls::RetireItem(_item);
}

QUrl LeftSideBarView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/LeftSideBarView.qml"));
}

// findChild looks at descendants only, so the root's own name is compared first. Gives null when
// the item is gone or the name is unknown.
QObject* LeftSideBarView::Named(const QString& name) const
{
    if (!_item)
        return nullptr;
    if (_item->objectName() == name)
        return _item;
    return _item->findChild<QObject*>(name);
}

void LeftSideBarView::InitialiseStoryboards()
{
    // The drawer's colours are read once: a later change of the palettes
    // shows in the next window.
    const auto resources = Helpers::ResourceHelper::ThemePaletteResources();
    const auto dictionaries = Helpers::ResourceHelper::GetLocalThemeDictionariesFrom(&resources);
    const QString key = QStringLiteral("Brush.MenuDrawer.Background");
    if (!dictionaries || !dictionaries->value(QStringLiteral("Light")).contains(key) ||
        !dictionaries->value(QStringLiteral("Dark")).contains(key))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The menu drawer has no background colour"));
    const QColor light = dictionaries->value(QStringLiteral("Light")).value(key);
    const QColor dark = dictionaries->value(QStringLiteral("Dark")).value(key);
    _item->setProperty("drawerLightColour", light);
    _item->setProperty("drawerDarkColour", dark);
    _item->setProperty("drawerLightClosedColour", Transparent(light));
    _item->setProperty("drawerDarkClosedColour", Transparent(dark));
}

// An item without a theme counts as not light, so the dark storyboards and flags are the fallback.
bool LeftSideBarView::IsRequestedLight() const
{
    const auto* theme = Themes::KvTheme::Find(_item);
    return theme && theme->RequestedTheme() == ElementTheme::Light;
}

void LeftSideBarView::SynchroniseThemeFlags()
{
    _isDarkMode = !IsRequestedLight();
    _isLightMode = !_isDarkMode;
    Q_EMIT themeFlagsChanged();
}

// Stops come before the restart, so the storyboard to run may itself be in the stopping list, as
// it is for the drawer. Names missing from the markup are skipped.
void LeftSideBarView::Begin(const char* storyboard, std::initializer_list<const char*> stopping)
{
    for (const char* other : stopping) {
        if (auto* animation = Named(QString::fromLatin1(other)))
            QMetaObject::invokeMethod(animation, "stop");
    }
    if (auto* animation = Named(QString::fromLatin1(storyboard)))
        QMetaObject::invokeMethod(animation, "restart");
}

void LeftSideBarView::DoAnimateIsMenuDrawerOpen()
{
    const bool open = _viewModel->IsMenuDrawerOpen();
    // With the dark theme and a closed drawer this gives index 3, closeDrawerDarkModeStoryboard.
    const char* storyboard = IsRequestedLight() ? (open ? DrawerStoryboards[0] : DrawerStoryboards[2])
                                                : (open ? DrawerStoryboards[1] : DrawerStoryboards[3]);
    Begin(storyboard, {DrawerStoryboards[0], DrawerStoryboards[1], DrawerStoryboards[2], DrawerStoryboards[3]});
    DoAnimateMenuDrawerOverlay();
}

void LeftSideBarView::DoAnimateMenuDrawerOverlay()
{
    using Enumerations::LeftSideMenuType;
    const auto type = _appModelChrome->LeftSideMenuType();
    // With Search chosen and the drawer closed the overlay shows; opening the drawer, or choosing
    // Pages, hides it.
    const bool inDrawer = type == LeftSideMenuType::Bookmarks || type == LeftSideMenuType::Markup ||
                          type == LeftSideMenuType::Search;
    if (inDrawer && !_viewModel->IsMenuDrawerOpen())
        Begin("showMenuDrawerOverlayStoryboard", {"hideMenuDrawerOverlayStoryboard"});
    else
        Begin("hideMenuDrawerOverlayStoryboard", {"showMenuDrawerOverlayStoryboard"});
}

void LeftSideBarView::SynchroniseFullScreenToggle()
{
    if (_isIgnoreEvents)
        return;
    // Mirroring can change the view model's IsFullScreenMode, which comes back here as a call to
    // DriveFullScreen. The raised flag makes that call return. It is lowered on an exception too,
    // or the view would ignore full screen changes from then on.
    _isIgnoreEvents = true;
    try {
        _viewModel->MirrorFullScreenMode(_windowFacade->IsFullScreenMode().Value());
    } catch (...) {
        _isIgnoreEvents = false;
        throw;
    }
    _isIgnoreEvents = false;
}

void LeftSideBarView::DriveFullScreen()
{
    // The view's own copy, or a change the window made, asks nothing.
    if (_isIgnoreEvents)
        return;
    auto request = _viewModel->FullScreenRequest();
    // Without a request, or with one already finished, there is nothing to wait for. The view
    // model has made the request itself; the view only holds its flag up until it ends.
    if (!request.IsValid() || request.IsCompleted())
        return;
    Shared::Types::Async::FireAndForget(HoldWhileRequesting(_alive, &_isIgnoreEvents, std::move(request)),
                                        QStringLiteral("Unable to change the full screen mode"));
}

void LeftSideBarView::onLoaded()
{
    // 1. The two actions are made once and kept.
    if (!_dismissUploadAndShare) {
        // The hooks hold a guarded pointer to the item and not to the view, so a call after the
        // item is deleted does nothing.
        QPointer<QQuickItem> item = _item;
        _dismissUploadAndShare = [item] {
            if (auto* flyout = item ? item->findChild<QObject*>(QStringLiteral("uploadAndShareFlyout")) : nullptr)
                QMetaObject::invokeMethod(flyout, "close");
        };
        _showReadOnly = [item] {
            if (auto* flyout = item ? item->findChild<QObject*>(QStringLiteral("readOnlyFlyout")) : nullptr)
                QMetaObject::invokeMethod(flyout, "open");
        };
    }
    QPointer<QQuickItem> item = _item;
    _viewModel->DoDismissLearningHubMenu = [item] {
        if (auto* flyout = item ? item->findChild<QObject*>(QStringLiteral("LearningHubFlyout")) : nullptr)
            QMetaObject::invokeMethod(flyout, "close");
    };
    _viewModel->DoDismissUploadAndShareMenu = _dismissUploadAndShare;
    _viewModel->DoShowReadOnlyFlyout = _showReadOnly;
    // 2.
    DoAnimateIsMenuDrawerOpen();
}

void LeftSideBarView::onFlyoutOpened(const QString& flyout)
{
    QObject* source = Named(flyout);
    if (flyout == u"readOnlyFlyout") {
        _viewModel->SetIsReadOnlyFlyoutOpen(true);
        _viewModel->SetActiveFlyoutBase(source);
        return;
    }
    // The active flyout goes in before the open flag, because the flag's change passes that flyout
    // on to the flyout manager.
    _viewModel->SetActiveFlyoutBase(source);
    if (flyout == u"uploadAndShareFlyout")
        _viewModel->SetIsUploadAndShareOpen(true);
    else if (flyout == u"LearningHubFlyout")
        _viewModel->SetIsLearningHubOpen(true);
    else if (flyout == u"contextMenuFlyout")
        _viewModel->SetIsContextMenuFlyoutOpen(true);
}

// The active flyout is left set, so the close that the flag reports to the flyout manager still
// names one. Other flyout names are ignored.
void LeftSideBarView::onFlyoutClosed(const QString& flyout)
{
    if (flyout == u"readOnlyFlyout")
        _viewModel->SetIsReadOnlyFlyoutOpen(false);
    else if (flyout == u"uploadAndShareFlyout")
        _viewModel->SetIsUploadAndShareOpen(false);
    else if (flyout == u"LearningHubFlyout")
        _viewModel->SetIsLearningHubOpen(false);
    else if (flyout == u"contextMenuFlyout")
        _viewModel->SetIsContextMenuFlyoutOpen(false);
}

} // namespace Kestrova::Views::Workspace::Chrome
