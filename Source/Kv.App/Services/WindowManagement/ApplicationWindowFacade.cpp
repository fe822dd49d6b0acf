/*
 * Wraps a platform window, and its QQuickWindow where there is one, as an application window with
 * content, full-screen and maximised state, input and closing. Platform notifications and an event
 * filter drive it: geometry and state changes refresh the two state values and then raise the
 * bounds event, while a close event is either let through or held back until the close handler has
 * answered. Closed is raised later from a queued call. Dispose cuts these connections and ends
 * pending full-screen retries. AppWindowFacade replaces the size and the maximised test for
 * further windows.
 */
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace Kestrova::Services::WindowManagement {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Keyboard::CoreVirtualKeyStates;
using Shared::Services::Keyboard::KeyRoutedEventArgs;
using Shared::Services::Keyboard::QuickWindowKeyboardInputProvider;
using Shared::Services::Keyboard::VirtualKey;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// Gives an already finished task, for methods that have a task signature but do their work before
// returning.
template <typename T>
SharedTask<T> Completed(T value)
{
    TaskCompletionSource<T> done;
    done.TrySetResult(std::move(value));
    return done.Task();
}

SharedTask<void> Completed()
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

} // namespace

// A null window is passed on as a null platform window, so the check in the other constructor
// reports it.
ApplicationWindowFacade::ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                                                 std::shared_ptr<IWindowTitleBarFacade> titleBarFacade,
                                                 bool isMainWindow, QQuickWindow* window, bool ownsWindow)
    : ApplicationWindowFacade(std::move(uiThreadService), std::move(titleBarFacade), isMainWindow,
                              window ? std::make_shared<QuickPlatformWindow>(window) : nullptr, ownsWindow)
{
}

ApplicationWindowFacade::ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                                                 std::shared_ptr<IWindowTitleBarFacade> titleBarFacade,
                                                 bool isMainWindow, std::shared_ptr<IPlatformWindow> platformWindow,
                                                 bool ownsWindow)
    : _uiThreadService(std::move(uiThreadService))
    , _titleBarFacade(std::move(titleBarFacade))
    , _isMainWindow(isMainWindow)
    , _platformWindow(std::move(platformWindow))
    , _window(_platformWindow ? _platformWindow->QuickWindow() : nullptr)
    , _ownsWindow(ownsWindow)
    , _timeWhenMatchedAsMaximised(Shared::Types::Async::TimeSource::Current()->Now())
{
    // These checks run after the member initialisers, which is why the initialiser of _window has
    // to cope with a null platform window.
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_titleBarFacade, "windowTitleBarFacade");
    Guard::IsNotNull(_platformWindow, "window");
    _platformConnections.push_back(_platformWindow->GeometryChanged.Subscribe([this] { OnVisibleBoundsChanged(); }));
    _platformConnections.push_back(_platformWindow->StatesChanged.Subscribe([this] { OnVisibleBoundsChanged(); }));
    _platformConnections.push_back(
        _platformWindow->OrientationChanged.Subscribe([this] { OnDisplayOrientationChanged(); }));
    // The subscriptions report only later changes, so a window that is already full screen must be
    // read once here.
    SynchroniseIsFullScreenMode();
    QQuickWindow* window = _window;
    // A platform window may have no QQuickWindow. It then gets no minimum size, event filter or
    // visibility tracking, and the members that use _window test it first.
    if (!window)
        return;
    // The panels' least room, unless the screen itself has less: a window
    // never has to be larger than its screen.
    QSize minimum(MinimumWidth, MinimumHeight);
    // boundedTo limits width and height separately, so a low but wide screen lowers just the
    // minimum height. An empty available size is skipped, as it would reduce the minimum to
    // nothing.
    if (const QScreen* screen = window->screen(); screen && !screen->availableSize().isEmpty())
        minimum = minimum.boundedTo(screen->availableSize());
    window->setMinimumSize(minimum);
    // Pointer moves, close requests and activation reach this class through the filter.
    window->installEventFilter(this);
    connect(window, &QWindow::visibleChanged, this, &ApplicationWindowFacade::OnVisibilityChanged);
    connect(window->contentItem(), &QQuickItem::widthChanged, this, &ApplicationWindowFacade::FitContent);
    connect(window->contentItem(), &QQuickItem::heightChanged, this, &ApplicationWindowFacade::FitContent);
}

ApplicationWindowFacade::~ApplicationWindowFacade()
{
    Dispose();
}

void ApplicationWindowFacade::SetContent(QQuickItem* content)
{
    if (_content == content)
        return;
    // The old item is only taken out of the scene; it is not deleted here.
    if (_content)
        _content->setParentItem(nullptr);
    _content = content;
    if (content && _window) {
        content->setParentItem(_window->contentItem());
        FitContent();
    }
}

void ApplicationWindowFacade::FitContent()
{
    if (_content && _window)
        _content->setSize(_window->contentItem()->size());
}

SharedTask<void> ApplicationWindowFacade::Show()
{
    // Once RaiseClosed has run, the window is not shown again through this facade.
    if (_closed)
        return Completed();
    if (_window) {
        _window->show();
        _window->raise();
        _window->requestActivate();
    }
    // A window opened maximised has no bounds change to tell it so.
    SynchroniseIsFullScreenMode();
    SynchroniseIsWindowProbablyMaximised(IsProbablyMaximisedCallerContext::WindowBoundsChanged);
    return Completed();
}

SharedTask<void> ApplicationWindowFacade::Close()
{
    if (_window && !_closed) {
        // Must be set before close(), because the close event looks at it to skip the close
        // handler. The returned task does not wait for Closed, which is raised from a queued call.
        _bypassCloseHandler = true;
        _window->close();
    }
    return Completed();
}

void ApplicationWindowFacade::RegisterCloseWindowHandler(CloseWindowHandler closeWindowHandler)
{
    _closeWindowHandler = std::move(closeWindowHandler);
}

SharedTask<bool> ApplicationWindowFacade::TryEnterFullScreenMode(int maxAttempts)
{
    // Tested before the attempt count and the disposed flag, so a window already in full screen
    // gives true even with maxAttempts 0.
    if (_platformWindow && _platformWindow->States().testFlag(Qt::WindowFullScreen))
        return Completed(true);
    if (maxAttempts <= 0 || _disposed)
        return Completed(false);
    return RetryFullScreen(maxAttempts);
}

SharedTask<bool> ApplicationWindowFacade::RetryFullScreen(int maxAttempts)
{
    // The coroutine keeps its own reference to the flag, since the facade may be destroyed during
    // a wait. Nothing of this object may be used after the co_await until the flag has been read
    // again; the wait time is fetched beforehand for that reason.
    auto alive = _alive;
    const auto wait = FullScreenRetryWait();
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        if (!*alive)
            co_return false;
        if (RequestFullScreen()) {
            SynchroniseIsFullScreenMode();
            co_return true;
        }
        // The wait also follows the last refusal: with maxAttempts 3 and no success there are
        // three requests and three waits before the result is false.
        if (wait.count() > 0) {
            auto waiting = Shared::Types::Async::Delay(wait);
            co_await std::move(waiting);
        }
    }
    co_return false;
}

bool ApplicationWindowFacade::RequestFullScreen()
{
    return _platformWindow->RequestFullScreen();
}

void ApplicationWindowFacade::ExitFullScreenMode()
{
    // The request is made only from full screen, so calling this on a window in another state
    // leaves it as it is.
    if (_platformWindow && _platformWindow->States().testFlag(Qt::WindowFullScreen))
        _platformWindow->RequestNormal();
}

QRectF ApplicationWindowFacade::Size() const
{
    return _platformWindow ? QRectF(_platformWindow->Bounds()) : QRectF();
}

QString ApplicationWindowFacade::Title() const
{
    return _platformWindow ? _platformWindow->Title() : QString();
}

void ApplicationWindowFacade::SetTitle(const QString& title)
{
    if (_platformWindow)
        _platformWindow->SetTitle(title);
}

void ApplicationWindowFacade::OnContentPointerMoved(QPointF scenePosition)
{
    // Subscribers get content coordinates, or the scene position while there is no content.
    _lastPosition = _content ? _content->mapFromScene(scenePosition) : scenePosition;
    OnPointerMoved.Raise(this, _lastPosition);
}

void ApplicationWindowFacade::SynchroniseIsFullScreenMode()
{
    // A closed window counts as not full screen, whatever state flags the platform still reports.
    _isFullScreenMode.SetValue(_platformWindow && !_closed && _platformWindow->States().testFlag(Qt::WindowFullScreen));
}

void ApplicationWindowFacade::SynchroniseIsWindowProbablyMaximised(IsProbablyMaximisedCallerContext callerContext)
{
    if (_disposed || !_platformWindow)
        return;
    _isWindowProbablyMaximised.SetValue(IsCurrentWindowMaximised(callerContext));
}

void ApplicationWindowFacade::OnVisibleBoundsChanged()
{
    // Both states are refreshed before the event is raised, so its handlers read values that fit
    // the new bounds.
    SynchroniseIsFullScreenMode();
    SynchroniseIsWindowProbablyMaximised(IsProbablyMaximisedCallerContext::WindowBoundsChanged);
    RaiseVisibleBoundsChanged();
}

void ApplicationWindowFacade::OnDisplayOrientationChanged()
{
    SynchroniseIsWindowProbablyMaximised(IsProbablyMaximisedCallerContext::OrientationChanged);
}

void ApplicationWindowFacade::RaiseVisibleBoundsChanged()
{
    try {
        VisibleBoundsChanged.Raise(this);
    } catch (...) {
        // Logged and dropped here, so a failing handler does not break the platform notification
        // that led to it.
        Logger::Write(std::current_exception(), true, QStringLiteral("A visible bounds handler failed"));
    }
}

double ApplicationWindowFacade::SystemTitleBarHeight() const
{
    return _titleBarFacade->IsOperatingSystemTitleBarVisible() ? _titleBarFacade->Height() : 0;
}

// Goes from the surest sign to the weakest: the maximised flag, then a plain no where the
// platform's state is authoritative, then both side edges of the display, then a recent match, and
// last a comparison with each display's work area.
bool ApplicationWindowFacade::IsCurrentWindowMaximised(IsProbablyMaximisedCallerContext callerContext)
{
    const IPlatformWindow& window = *_platformWindow;
    const Qt::WindowStates states = window.States();
    if (states.testFlag(Qt::WindowMaximized))
        return true;
    if (window.IsStateAuthoritative())
        return false;
    if (!window.IsAdjacentToLeftDisplayEdge() || !window.IsAdjacentToRightDisplayEdge())
        return false;

    const double scale = window.Scale();
    const int orientation = static_cast<int>(window.Orientation());
    const QRect bounds = window.Bounds();
    const auto now = Shared::Types::Async::TimeSource::Current()->Now();
    // Holds a match for a short time while bounds are still settling. Either the same orientation
    // or the same width is enough, and the match stores a real value for one of them and 0 for the
    // other. This early return does not renew the time, so the period runs from the last full
    // comparison.
    if (_hasMatchedAsMaximised && now - _timeWhenMatchedAsMaximised < MillisecondsToIgnoreAfterMaximisedWindowMatch) {
        if (orientation == _displayOrientationWhenMatchedAsMaximised
            || bounds.width() == _windowWidthWhenMatchedAsMaximised)
            return true;
    }

    const double titleBarHeight = SystemTitleBarHeight();
    // Rounded to the nearest whole pixel, ties to even.
    const double width = std::nearbyint(bounds.width() * scale);
    // The title bar is added back before scaling. For bounds of 1280x688 at (0, 32), a 32 high
    // title bar and scale 1.5, the result is 1920x1080 at (0, 0), which matches a work area of
    // that size and place.
    const double height = std::nearbyint((bounds.height() + titleBarHeight) * scale);
    const double left = std::nearbyint(bounds.x() * scale);
    const double top = std::nearbyint((bounds.y() - titleBarHeight) * scale);
    for (const auto& display : window.Displays()) {
        const QRect& work = display.WorkArea;
        // The limits are exclusive: a size that is off by 15 pixels matches and one off by 16 does
        // not; for the position the border lies between 19 and 20.
        if (std::abs(width - work.width()) < 16 && std::abs(height - work.height()) < 16
            && std::abs(left - work.x()) < 20 && std::abs(top - work.y()) < 20) {
            _hasMatchedAsMaximised = true;
            _timeWhenMatchedAsMaximised = now;
            // The caller decides what must stay the same for the match to hold: the width after a
            // bounds change, the orientation after a rotation.
            if (callerContext == IsProbablyMaximisedCallerContext::WindowBoundsChanged) {
                _windowWidthWhenMatchedAsMaximised = bounds.width();
                _displayOrientationWhenMatchedAsMaximised = 0;
            } else {
                _windowWidthWhenMatchedAsMaximised = 0;
                _displayOrientationWhenMatchedAsMaximised = orientation;
            }
            return true;
        }
    }
    return false;
}

void ApplicationWindowFacade::ConfigureInput()
{
    // Later calls keep the first provider, so the key events are not forwarded twice. Before the
    // first call there is no focused element and every key state is None.
    if (_keyboard || !_window)
        return;
    _keyboard = std::make_unique<QuickWindowKeyboardInputProvider>(_window);
    _keyDown = _keyboard->KeyDown.Subscribe([this](QObject*, KeyRoutedEventArgs& e) { KeyDown.Raise(this, e); });
    _keyUp = _keyboard->KeyUp.Subscribe([this](QObject*, KeyRoutedEventArgs& e) { KeyUp.Raise(this, e); });
}

bool ApplicationWindowFacade::TryGetFocusedElement(QObject*& element) const
{
    // On this path element is left as the caller set it.
    if (!_keyboard)
        return false;
    return _keyboard->TryGetFocusedElement(element);
}

CoreVirtualKeyStates ApplicationWindowFacade::GetKeyState(VirtualKey key) const
{
    return _keyboard ? _keyboard->GetKeyState(key) : CoreVirtualKeyStates::None;
}

void ApplicationWindowFacade::Dispose()
{
    if (_disposed)
        return;
    // Set first, so a second call, such as the one from the destructor, does nothing.
    _disposed = true;
    *_alive = false;
    // The subscriptions capture this and the platform window is shared, so they have to be cut
    // before the facade goes away.
    for (auto& connection : _platformConnections)
        connection.Disconnect();
    _platformConnections.clear();
    // Disconnected before the provider that raises these events is destroyed.
    _keyDown.Disconnect();
    _keyUp.Disconnect();
    _keyboard.reset();
    _closeWindowHandler = nullptr;
    if (_window) {
        _window->removeEventFilter(this);
        disconnect(_window, nullptr, this, nullptr);
        disconnect(_window->contentItem(), nullptr, this, nullptr);
        // The deletion is left to the event loop, because Dispose may be running inside one of the
        // window's own events.
        if (_ownsWindow)
            _window->deleteLater();
    }
}

// Returning true keeps an event from the window and false lets it continue. Only a close that has
// to wait for the handler is kept back.
bool ApplicationWindowFacade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        OnContentPointerMoved(static_cast<QMouseEvent*>(event)->scenePosition());
        return false;
    case QEvent::HoverMove:
        OnContentPointerMoved(static_cast<QHoverEvent*>(event)->scenePosition());
        return false;
    case QEvent::Close:
        if (_bypassCloseHandler || !_closeWindowHandler) {
            // Closed is raised once the close has gone through.
            QMetaObject::invokeMethod(this, &ApplicationWindowFacade::RaiseClosed, Qt::QueuedConnection);
            return false;
        }
        event->ignore();
        // While one question is open, further close requests are refused without asking again.
        if (!_askingCloseHandler) {
            auto asking = AskCloseHandler();
            Q_UNUSED(asking);
        }
        return true;
    case QEvent::WindowActivate:
        try {
            Activated.Raise(this);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("A window activation handler failed"));
        }
        return false;
    default:
        return false;
    }
}

SharedTask<void> ApplicationWindowFacade::AskCloseHandler()
{
    // The handler may take long enough for the facade to be destroyed. The QPointer lives in the
    // coroutine and is checked before the first member is used after the await.
    QPointer<ApplicationWindowFacade> self = this;
    _askingCloseHandler = true;
    bool mayClose = false;
    try {
        auto asking = _closeWindowHandler();
        mayClose = co_await std::move(asking);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The close handler of a window failed"));
        // A handler that fails counts as a no, and the window stays open.
        mayClose = false;
    }
    if (!self)
        co_return;
    _askingCloseHandler = false;
    if (mayClose && _window && !_closed) {
        // Lets the close event that follows pass the filter instead of asking a second time.
        _bypassCloseHandler = true;
        // Posted: a handler that answered at once is still inside the refused close.
        QMetaObject::invokeMethod(_window, &QWindow::close, Qt::QueuedConnection);
    }
}

void ApplicationWindowFacade::RaiseClosed()
{
    // A window that is still visible did not really close, so nothing is reported. Several queued
    // calls still raise Closed once, because the first sets _closed.
    if (_closed || (_window && _window->isVisible()))
        return;
    // Set before the handlers run, so a Show or Close called from one of them has no effect.
    _closed = true;
    _isFullScreenMode.SetValue(false);
    OnWindowClosed();
    try {
        Closed.Raise(this);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A window closed handler failed"));
    }
}

void ApplicationWindowFacade::OnVisibilityChanged(bool visible)
{
    Logger::AsVerbose(QStringLiteral("CoreWindow Visibility Changed")).WithProperty(QStringLiteral("IsVisible"), visible).Write();
    // This is only logged; the window is not hidden again.
    if (_closed && visible)
        Logger::AsCritical(QStringLiteral("Core Window visible while consolidated")).Write();
}

// Estimates the window border in pixels, with a gentler slope above scale 1.25. Scale 1 gives 8,
// 1.25 gives 10, 1.5 gives 11 and 2 gives 13. Both formulas give 10 at 1.25, so there is no jump,
// and fractions are cut off: 1.1 gives 8.8 and so 8.
int AppWindowFacade::BorderEstimate(double scale)
{
    const double border = scale <= 1.25 ? scale * 8 : ((scale - 1.5) * 0.5 + 1.375) * 8;
    return static_cast<int>(border);
}

AppWindowFacade::AppWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService, QQuickWindow* appWindow)
    : AppWindowFacade(std::move(uiThreadService), appWindow ? std::make_shared<QuickPlatformWindow>(appWindow) : nullptr)
{
}

// Without a title bar facade one is made over the same window. appWindow is copied, not moved,
// because it is used in two arguments whose order of evaluation is not fixed.
AppWindowFacade::AppWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                                 std::shared_ptr<IPlatformWindow> appWindow,
                                 std::shared_ptr<IWindowTitleBarFacade> titleBarFacade, bool ownsWindow)
    : ApplicationWindowFacade(std::move(uiThreadService),
                              titleBarFacade ? std::move(titleBarFacade)
                                             : std::make_shared<AppWindowTitleBarFacade>(appWindow),
                              false, appWindow, ownsWindow)
{
    // A new further window counts as maximised until its first placement test.
    SetIsWindowProbablyMaximised(true);
}

void AppWindowFacade::ExitFullScreenMode()
{
    if (PlatformWindow())
        PlatformWindow()->RequestNormal();
}

// Unlike the base class, this is the size of the content with its origin at (0, 0), and it is
// empty while no content is set.
QRectF AppWindowFacade::Size() const
{
    const QQuickItem* content = Content();
    return content ? QRectF(0, 0, content->width(), content->height()) : QRectF();
}

void AppWindowFacade::OnAppWindowChanged(bool sizeOrPresentationChanged, bool frameOrDisplaysChanged)
{
    SynchroniseIsFullScreenMode();
    if (sizeOrPresentationChanged) {
        // The event comes before the maximised test here, the reverse of the base class, so its
        // handlers run ahead of this update. With both flags set the test runs twice.
        RaiseVisibleBoundsChanged();
        SynchronizeIsWindowProbablyMaximised();
    }
    if (frameOrDisplaysChanged)
        SynchronizeIsWindowProbablyMaximised();
}

void AppWindowFacade::SynchronizeIsWindowProbablyMaximised()
{
    if (!PlatformWindow())
        return;
    SetIsWindowProbablyMaximised(IsCurrentWindowMaximised(IsProbablyMaximisedCallerContext::WindowBoundsChanged));
}

// Needs no memory of earlier matches and ignores the caller's context: it compares the window's
// placement, less the estimated border, with each work area.
bool AppWindowFacade::IsCurrentWindowMaximised(IsProbablyMaximisedCallerContext)
{
    ++_placementTests;
    const IPlatformWindow& window = *PlatformWindow();
    if (window.States().testFlag(Qt::WindowMaximized))
        return true;
    if (window.IsStateAuthoritative())
        return false;
    const QRect placement = window.Placement();
    const int t = BorderEstimate(window.Scale());
    // Rectangles from a centre, a width and a height, as the work areas are.
    const QPointF centre(placement.x() + t, placement.y() + t);
    // At scale 1 the border is 8, so a placement of 1936x1056 at (-8, -8) gives centre (0, 0) and
    // size 1920x1040, with edges -960, -520, 960 and 520. A 1920x1040 work area at (0, 0) yields
    // the same edges and matches.
    const double width = placement.width() - 2.0 * t;
    const double height = placement.height() - 2.0 * t;
    const QRectF own(centre.x() - width / 2, centre.y() - height / 2, width, height);
    // A difference of exactly 3 still passes. All four edges are tested, so position and size must
    // both fit.
    auto near = [](double a, double b) { return std::abs(a - b) <= 3; };
    for (const auto& display : window.Displays()) {
        const QRect& work = display.WorkArea;
        const QRectF area(work.x() - work.width() / 2.0, work.y() - work.height() / 2.0, work.width(), work.height());
        if (near(own.left(), area.left()) && near(own.top(), area.top()) && near(own.right(), area.right())
            && near(own.bottom(), area.bottom()))
            return true;
    }
    return false;
}

// instance() is null until a QCoreApplication exists, so the application has to be created first.
ApplicationFacade::ApplicationFacade() : _app(QCoreApplication::instance()) {}

} // namespace Kestrova::Services::WindowManagement
