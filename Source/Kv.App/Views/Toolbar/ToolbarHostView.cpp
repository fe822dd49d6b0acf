#include "Kv.App/Views/Toolbar/ToolbarHostView.h"

#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Views/Toolbar/ToolbarHostViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarView.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::Toolbar {

namespace {

using Enumerations::ChromeItemVisualState;
using Enumerations::UtilityFeaturesDisplayLocation;

QRectF AsRect(const QMarginsF& m)
{
    return QRectF(m.left(), m.top(), m.right(), m.bottom());
}

// Places a bar's view in its container, filling it.
void PlaceBar(QQuickItem* container, const ToolbarHostView::ItemFactory& factory, const char* what)
{
    if (!container || !factory)
        return;
    try {
        if (QQuickItem* bar = factory()) {
            bar->setParentItem(container);
            // The container keeps the bar's size as it changes (a drawer that
            // opens widens it), so the centred bar stays inside the window.
            const auto follow = [container, bar] {
                container->setProperty("implicitWidth", bar->implicitWidth());
                container->setProperty("implicitHeight", bar->implicitHeight());
            };
            follow();
            QObject::connect(bar, &QQuickItem::implicitWidthChanged, container, follow);
            QObject::connect(bar, &QQuickItem::implicitHeightChanged, container, follow);
        }
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("Unable to make the %1").arg(QLatin1String(what)));
    }
}

} // namespace

ToolbarHostView::ToolbarHostView(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                                 std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                                 std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> windowTitleBarFacade,
                                 std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                 std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                 std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                 std::shared_ptr<ToolbarHostViewModel> viewModel, ItemFactory utilityBarViewFactory,
                                 ItemFactory calibrationBarViewFactory, ToolbarHostLayout::ThemeNumbers theme)
    : _theme(theme)
{
    // The strip and the catalogue's icons are types of the views' QML.
    Controls::Toolbar::Toolbar::Register();
    Controls::Toolbar::ToolIcon::Register();
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(applicationWindowFacade, "applicationWindowFacade");
    Guard::IsNotNull(windowTitleBarFacade, "windowTitleBarFacade");
    Guard::IsNotNull(appModelUI, "appModelUI");
    Guard::IsNotNull(appModelChrome, "appModelChrome");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(utilityBarViewFactory, "utilityBarViewFactory");
    Guard::IsNotNull(calibrationBarViewFactory, "calibrationBarViewFactory");
    _operatingSystemInfo = std::move(operatingSystemInfo);
    _applicationWindowFacade = std::move(applicationWindowFacade);
    _windowTitleBarFacade = std::move(windowTitleBarFacade);
    _appModelUI = std::move(appModelUI);
    _appModelChrome = std::move(appModelChrome);
    _appSettings = std::move(appSettings);
    _viewModel = std::move(viewModel);
    _utilityBarViewFactory = std::move(utilityBarViewFactory);
    _calibrationBarViewFactory = std::move(calibrationBarViewFactory);

    // Fixed for the window's life: a later inset or title-bar height shows
    // in the next window.
    _margins = ToolbarHostLayout::MakeMargins(_windowTitleBarFacade->SystemOverlayRightInset(), _theme);
    if (_viewModel)
        _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);

    std::weak_ptr<bool> alive = _alive;
    _connections.push_back(_applicationWindowFacade->VisibleBoundsChanged.Subscribe([this, alive](auto*) {
        if (!alive.expired())
            SynchroniseToolbarMargin();
    }));
    _connections.push_back(_appModelUI->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (!alive.expired())
            OnAppModelChanged(name);
    }));
    _connections.push_back(_appModelChrome->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (!alive.expired())
            OnChromeChanged(name);
    }));
    if (_viewModel) {
        _connections.push_back(_viewModel->PropertyChanged.Subscribe([this, alive](const QString& name) {
            if (alive.expired() || name != QLatin1String("IsUtilityBarAvailable"))
                return;
            SynchroniseUtilityLocation();
            SynchroniseUtilityBarVisualState();
            SynchroniseExpanderMargin();
            Q_EMIT stateChanged();
        }));
    }
}

ToolbarHostView::~ToolbarHostView()
{
    *_alive = false;
    _connections.clear();
    _toolbar.reset();
}

QUrl ToolbarHostView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/ToolbarHostView.qml"));
}

void ToolbarHostView::Attach(QQuickItem* item, QQmlEngine& engine)
{
    if (!item || _item)
        return;
    _item = item;
    _dockedEdgeVisualRoot = _item->findChild<QQuickItem*>(QStringLiteral("dockedEdgeVisualRoot"));
    if (_viewModel) {
        if (auto* toolbarItem = _item->findChild<QQuickItem*>(QStringLiteral("_Toolbar")))
            _toolbar = std::make_unique<ToolbarView>(_viewModel->GetToolbarViewModel(), toolbarItem, engine);
    }
    _item->setProperty("host", QVariant::fromValue<QObject*>(this));
    if (_toolbar) {
        if (auto* proxy = _item->findChild<QQuickItem*>(QStringLiteral("toolbarDragProxy")))
            _toolbar->SetToolbarDragProxy(proxy);
    }
    OnLoaded();
}

void ToolbarHostView::StartUtilities(AppData::Settings::AppSettings& settings,
                                     Services::IOperatingSystemInfo& operatingSystemInfo,
                                     AppData::Chrome::AppChromeState& chrome)
{
    // Both settings are read before either is set: making the bar
    // available docks it and stores that, the second call restores the
    // state that was read. So a second start reads what the first left.
    const auto start = ToolbarHostLayout::StartOfUtilities(
        settings.Get(AppData::Settings::Keys::LastSessionChromeUtilityBarIsDocked),
        settings.UtilityFeaturesDisplayLocation(), operatingSystemInfo.HasTouch());
    chrome.SetUtilityDisplayLocation(start.Location);
    chrome.SetUtilityBarState(start.BarState);
}

void ToolbarHostView::SettleStartState(AppData::Settings::AppSettings& settings,
                                       Services::IOperatingSystemInfo& operatingSystemInfo,
                                       AppData::Chrome::AppChromeState& chrome, AppData::UI::AppModelUI& ui)
{
    StartUtilities(settings, operatingSystemInfo, chrome);
    const auto n = ToolbarHostLayout::Normalise(
        ui.ToolbarDockState(), ui.ActiveToolSelector(), ui.IsToolbarDragging(),
        static_cast<ToolbarDockState>(settings.Get(AppData::Settings::Keys::LastVisibleToolbarDockState)));
    ui.SetToolbarDockState(n.State);
}

void ToolbarHostView::OnLoaded()
{
    if (_isLoaded)
        return;
    _isLoaded = true;
    // 1.
    StartUtilities(*_appSettings, *_operatingSystemInfo, *_appModelChrome);
    // 2.
    PlaceBar(_item->findChild<QQuickItem*>(QStringLiteral("utilityBarContainer")), _utilityBarViewFactory,
             "utility bar");
    PlaceBar(_item->findChild<QQuickItem*>(QStringLiteral("calibrationBarContainer")), _calibrationBarViewFactory,
             "calibration bar");
    // 3.-5.
    SynchroniseUtilityLocation();
    SynchroniseUtilityBarVisualState();
    SynchroniseToolbarStateProperties();
    SynchroniseDockedProperties();
    SynchroniseToolbarMargin();
    SynchroniseToolbarVisualState();
    SynchroniseExpanderMargin();
    Q_EMIT stateChanged();
}

void ToolbarHostView::OnAppModelChanged(const QString& name)
{
    if (name == QLatin1String("IsToolbarDragging")) {
        if (_isDragging != _appModelUI->IsToolbarDragging()) {
            _isDragging = _appModelUI->IsToolbarDragging();
            OnDraggingChanged();
        }
    } else if (name == QLatin1String("ToolbarDockState")) {
        SynchroniseToolbarStateProperties();
        SynchroniseToolbarMargin();
        SynchroniseToolbarVisualState();
        SynchroniseExpanderMargin();
    } else if (name == QLatin1String("ActiveToolSelector")) {
        SynchroniseToolbarStateProperties();
    } else {
        return;
    }
    Q_EMIT stateChanged();
}

void ToolbarHostView::OnChromeChanged(const QString& name)
{
    static const QStringList names = {QStringLiteral("ChromeRevealStrategy"), QStringLiteral("TitleBarState"),
                                      QStringLiteral("LeftSideBarState"),     QStringLiteral("LeftSideMenuState"),
                                      QStringLiteral("UtilityDisplayLocation"), QStringLiteral("UtilityBarState")};
    if (!names.contains(name))
        return;
    SynchroniseUtilityLocation();
    SynchroniseUtilityBarVisualState();
    SynchroniseExpanderMargin();
    SynchroniseToolbarMargin();
    Q_EMIT stateChanged();
}

void ToolbarHostView::SynchroniseToolbarStateProperties()
{
    const auto n = ToolbarHostLayout::Normalise(
        _appModelUI->ToolbarDockState(), _appModelUI->ActiveToolSelector(), _isDragging,
        static_cast<ToolbarDockState>(_appSettings->Get(AppData::Settings::Keys::LastVisibleToolbarDockState)));
    const bool dockedChanged = _isDocked != n.IsDocked;
    _isDocked = n.IsDocked;
    if (dockedChanged)
        SynchroniseDockedProperties();
    // Also when unchanged: the state model records what it is given.
    _appModelUI->SetToolbarDockState(n.State);
}

void ToolbarHostView::SynchroniseDockedProperties()
{
    _isDockedTop = _appModelUI->ToolbarDockState() == ToolbarDockState::DockedTop;
    _isDockedBottom = _appModelUI->ToolbarDockState() == ToolbarDockState::DockedBottom;
    _isDockedLeft = _appModelUI->ToolbarDockState() == ToolbarDockState::DockedLeft;
    _isDockedRight = _appModelUI->ToolbarDockState() == ToolbarDockState::DockedRight;
    const double w = _dockedEdgeVisualRoot ? _dockedEdgeVisualRoot->width() : 0;
    const double h = _dockedEdgeVisualRoot ? _dockedEdgeVisualRoot->height() : 0;
    _frame = ToolbarHostLayout::Frame(_appModelUI->ToolbarDockState(), w, h, _theme.ToolbarShortEdgeWithBorder,
                                      _theme.FloatingDropTargetCornerRadius);
}

void ToolbarHostView::SynchroniseToolbarMargin()
{
    ToolbarHostLayout::Chrome chrome;
    chrome.TitleBar = _appModelChrome->TitleBarState();
    chrome.LeftSideBar = _appModelChrome->LeftSideBarState();
    chrome.LeftSideMenu = _appModelChrome->LeftSideMenuState();
    chrome.RevealStrategy = _appModelChrome->ChromeRevealStrategy();
    chrome.IsMaximised = _applicationWindowFacade->IsWindowProbablyMaximised().Value();
    chrome.IsOperatingSystemTitleBarVisible = _windowTitleBarFacade->IsOperatingSystemTitleBarVisible();
    const QMarginsF margin = ToolbarHostLayout::ToolbarMargin(_appModelUI->ToolbarDockState(), chrome, _margins);
    if (margin != _toolbarMargin) {
        _toolbarMargin = margin;
        Q_EMIT stateChanged();
    }
}

void ToolbarHostView::SynchroniseToolbarVisualState()
{
    _toolbarState = Services::Tools::ToolbarExtensions::ToPerpetualName(_appModelUI->ToolbarDockState());
}

void ToolbarHostView::SynchroniseExpanderMargin()
{
    if (const auto margin = ToolbarHostLayout::UtilityBarExpanderMargin(
            _appModelUI->ToolbarDockState(), _appModelChrome->UtilityDisplayLocation(), _appModelChrome->UtilityBarState(),
            _margins))
        _expanderMargin = *margin;
}

void ToolbarHostView::SynchroniseUtilityLocation()
{
    _utilityLocationState = _appModelChrome->UtilityDisplayLocation() == UtilityFeaturesDisplayLocation::UtilityBar
                                ? QStringLiteral("UtilitiesOnUtilityBar")
                                : QStringLiteral("UtilitiesFloating");
}

void ToolbarHostView::SynchroniseUtilityBarVisualState()
{
    const bool onBar = _appModelChrome->UtilityDisplayLocation() == UtilityFeaturesDisplayLocation::UtilityBar;
    const auto state = _appModelChrome->UtilityBarState();
    _utilityBarState = onBar && state == ChromeItemVisualState::Docked       ? QStringLiteral("UtilityBarDock")
                       : onBar && state == ChromeItemVisualState::Overlayed ? QStringLiteral("UtilityBarOver")
                                                                             : QStringLiteral("UtilityBarNone");
}

void ToolbarHostView::OnDraggingChanged()
{
    if (_isDragging)
        SynchroniseDockedProperties();
    else
        _previewVisible = true;
}

void ToolbarHostView::OnToolbarDropTargetDragEnter(const QString& target)
{
    _previewVisible = false;
    _appModelUI->SetToolbarDockState(ToolbarHostLayout::DockStateOfDropTarget(target));
    Q_EMIT stateChanged();
}

void ToolbarHostView::OnToolbarDropTargetDragLeave(const QString& target)
{
    _previewVisible = true;
    const auto state = ToolbarHostLayout::DockStateOfDropTarget(target);
    if (_appModelUI->ToolbarDockState() == state)
        _appModelUI->SetToolbarDockState(ToolbarDockState::Dragging);
    Q_EMIT stateChanged();
}

QRectF ToolbarHostView::ToolbarMarginRect() const
{
    return AsRect(_toolbarMargin);
}

QRectF ToolbarHostView::ExpanderMarginRect() const
{
    return AsRect(_expanderMargin);
}

QVariantMap ToolbarHostView::FrameMap() const
{
    const auto& f = _frame;
    return {
        {QStringLiteral("outerTopRight"), f.OuterTopRight},
        {QStringLiteral("outerBottomRight"), f.OuterBottomRight},
        {QStringLiteral("outerBottomLeft"), f.OuterBottomLeft},
        {QStringLiteral("topLeftBefore"), f.TopLeftBeforeCurve},
        {QStringLiteral("topLeftAfter"), f.TopLeftAfterCurve},
        {QStringLiteral("topRightBefore"), f.TopRightBeforeCurve},
        {QStringLiteral("topRightAfter"), f.TopRightAfterCurve},
        {QStringLiteral("bottomRightBefore"), f.BottomRightBeforeCurve},
        {QStringLiteral("bottomRightAfter"), f.BottomRightAfterCurve},
        {QStringLiteral("bottomLeftBefore"), f.BottomLeftBeforeCurve},
        {QStringLiteral("bottomLeftAfter"), f.BottomLeftAfterCurve},
        {QStringLiteral("topLeftCurve"), f.TopLeftCurve},
        {QStringLiteral("topRightCurve"), f.TopRightCurve},
        {QStringLiteral("bottomRightCurve"), f.BottomRightCurve},
        {QStringLiteral("bottomLeftCurve"), f.BottomLeftCurve},
    };
}

} // namespace Kestrova::Views::Toolbar
