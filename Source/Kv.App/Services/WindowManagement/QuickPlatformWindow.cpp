/*
 * Adapts a Qt Quick window to the platform window interface. Qt's change signals are passed on as
 * the interface's events, and queries read the window's current state, with no copy kept here.
 * Members that use the window test it first, so without one they give empty or default values and
 * ignore requests. Questions about what the platform can do are answered from the name of the Qt
 * platform plugin alone.
 */
#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Kestrova::Services::WindowManagement {

namespace {

// A prefix test, because Qt also has plugin names such as wayland-egl.
bool IsWaylandPlatform() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Rounds each of the four values by itself, halves away from zero, so the far edge can be a pixel
// off the scaled edge: at scale 1.5, x 1 and width 1 become 2 and 2, ending at 4, while the edge
// at 2 scales to 3.
QRect ToRaw(const QRect& rect, double scale)
{
    return QRect(static_cast<int>(std::lround(rect.x() * scale)), static_cast<int>(std::lround(rect.y() * scale)),
                 static_cast<int>(std::lround(rect.width() * scale)), static_cast<int>(std::lround(rect.height() * scale)));
}

} // namespace

QuickPlatformWindow::QuickPlatformWindow(QQuickWindow* window) : _window(window)
{
    if (!window)
        return;
    auto geometry = [this] { GeometryChanged.Raise(); };
    _connections.push_back(QObject::connect(window, &QWindow::xChanged, window, geometry));
    _connections.push_back(QObject::connect(window, &QWindow::yChanged, window, geometry));
    _connections.push_back(QObject::connect(window, &QWindow::widthChanged, window, geometry));
    _connections.push_back(QObject::connect(window, &QWindow::heightChanged, window, geometry));
    _connections.push_back(
        QObject::connect(window, &QWindow::windowStateChanged, window, [this](Qt::WindowState) { StatesChanged.Raise(); }));
    _connections.push_back(
        QObject::connect(window, &QWindow::activeChanged, window, [this] { ActiveChanged.Raise(_window && _window->isActive()); }));
    // The orientation signal belongs to the screen, so it must be hooked up again on the new one.
    // Geometry is raised too, since scale and work area may differ there even if the size stays
    // the same.
    _connections.push_back(QObject::connect(window, &QWindow::screenChanged, window, [this](QScreen*) {
        WatchScreen();
        GeometryChanged.Raise();
    }));
    WatchScreen();
}

QuickPlatformWindow::~QuickPlatformWindow()
{
    // The handlers capture this, but their context object is the window, so Qt would not drop them
    // when this object goes. Without the disconnect a window that lives longer would call into a
    // destroyed object.
    for (const auto& connection : _connections)
        QObject::disconnect(connection);
    QObject::disconnect(_orientation);
}

void QuickPlatformWindow::WatchScreen()
{
    // The old screen is let go first; otherwise each screen the window had been on would still
    // raise OrientationChanged.
    QObject::disconnect(_orientation);
    if (_window && _window->screen()) {
        _orientation = QObject::connect(_window->screen(), &QScreen::orientationChanged, _window,
                                        [this](Qt::ScreenOrientation) { OrientationChanged.Raise(); });
    }
}

QRect QuickPlatformWindow::Bounds() const { return _window ? _window->geometry() : QRect(); }

QRect QuickPlatformWindow::Placement() const { return _window ? ToRaw(_window->frameGeometry(), Scale()) : QRect(); }

double QuickPlatformWindow::Scale() const { return _window ? _window->devicePixelRatio() : 1.0; }

Qt::ScreenOrientation QuickPlatformWindow::Orientation() const
{
    return _window && _window->screen() ? _window->screen()->orientation() : Qt::PrimaryOrientation;
}

std::vector<IPlatformWindow::Display> QuickPlatformWindow::Displays() const
{
    std::vector<Display> displays;
    for (QScreen* screen : QGuiApplication::screens()) {
        // Each display uses its own scale, not the window's: a 1920 by 1040 work area at 1.5
        // becomes 2880 by 1560.
        const double scale = screen->devicePixelRatio();
        displays.push_back({ToRaw(screen->geometry(), scale), ToRaw(screen->availableGeometry(), scale)});
    }
    return displays;
}

bool QuickPlatformWindow::IsAdjacentToLeftDisplayEdge() const
{
    if (!_window || !_window->screen())
        return false;
    // Measured against the work area, so a docked panel counts as the edge: if the area starts at
    // 48, a frame at 48 or 40 is adjacent and one at 49 is not.
    return _window->frameGeometry().left() <= _window->screen()->availableGeometry().left();
}

bool QuickPlatformWindow::IsAdjacentToRightDisplayEdge() const
{
    if (!_window || !_window->screen())
        return false;
    // QRect's right is left plus width minus one on both sides, so the two compare evenly.
    return _window->frameGeometry().right() >= _window->screen()->availableGeometry().right();
}

Qt::WindowStates QuickPlatformWindow::States() const { return _window ? _window->windowStates() : Qt::WindowNoState; }

// Other plugins, such as offscreen, answer false.
bool QuickPlatformWindow::ReportsMaximisedState() const
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || IsWaylandPlatform() || platform == QLatin1String("windows")
        || platform == QLatin1String("cocoa");
}

// Wayland does not tell a client its position on the screen, so bounds could not be used to infer
// a maximised window there.
bool QuickPlatformWindow::IsStateAuthoritative() const { return IsWaylandPlatform(); }

bool QuickPlatformWindow::RequestFullScreen()
{
    if (!_window)
        return false;
    _window->showFullScreen();
    // showFullScreen returns nothing, so the answer is read from the window's states.
    return _window->windowStates().testFlag(Qt::WindowFullScreen);
}

void QuickPlatformWindow::RequestNormal()
{
    if (_window)
        _window->showNormal();
}

void QuickPlatformWindow::Minimise()
{
    if (_window)
        _window->showMinimized();
}

void QuickPlatformWindow::ToggleMaximised()
{
    if (!_window)
        return;
    // The states are flags that can be combined, so the one flag is tested instead of comparing
    // the whole value.
    if (_window->windowStates().testFlag(Qt::WindowMaximized))
        _window->showNormal();
    else
        _window->showMaximized();
}

bool QuickPlatformWindow::SupportsClientMove() const
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || IsWaylandPlatform();
}

bool QuickPlatformWindow::StartSystemMove() { return _window && _window->startSystemMove(); }

bool QuickPlatformWindow::StartSystemResize(Qt::Edges edges) { return _window && _window->startSystemResize(edges); }

bool QuickPlatformWindow::IsFrameless() const { return _window && _window->flags().testFlag(Qt::FramelessWindowHint); }

void QuickPlatformWindow::SetFrameless(bool frameless)
{
    // An unchanged value is skipped so that the platform is not asked to apply the window flags
    // again.
    if (_window && IsFrameless() != frameless)
        _window->setFlag(Qt::FramelessWindowHint, frameless);
}

QString QuickPlatformWindow::Title() const { return _window ? _window->title() : QString(); }

void QuickPlatformWindow::SetTitle(const QString& title)
{
    if (_window)
        _window->setTitle(title);
}

void QuickPlatformWindow::RequestClose()
{
    if (_window)
        _window->close();
}

} // namespace Kestrova::Services::WindowManagement
