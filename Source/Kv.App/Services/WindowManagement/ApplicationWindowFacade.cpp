#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCloseEvent>
#include <QEvent>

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

ApplicationWindowFacade::ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                                                 std::shared_ptr<IWindowTitleBarFacade> titleBarFacade,
                                                 bool isMainWindow, QQuickWindow* window, bool ownsWindow)
    : _uiThreadService(std::move(uiThreadService))
    , _titleBarFacade(std::move(titleBarFacade))
    , _isMainWindow(isMainWindow)
    , _window(window)
    , _ownsWindow(ownsWindow)
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(window, "window");
    window->setMinimumSize(QSize(MinimumWidth, MinimumHeight));
    window->installEventFilter(this);
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        _isFullScreenMode.SetValue(state == Qt::WindowFullScreen);
    });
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
    if (_window) {
        _window->show();
        _window->raise();
        _window->requestActivate();
    }
    return Completed();
}

SharedTask<void> ApplicationWindowFacade::Close()
{
    if (_window && !_closed) {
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
    for (int attempt = 0; attempt < maxAttempts && _window; ++attempt) {
        if (RequestFullScreen())
            return Completed(true);
    }
    return Completed(false);
}

bool ApplicationWindowFacade::RequestFullScreen()
{
    _window->showFullScreen();
    return _window->windowStates().testFlag(Qt::WindowFullScreen);
}

void ApplicationWindowFacade::ExitFullScreenMode()
{
    if (_window && _window->windowStates().testFlag(Qt::WindowFullScreen))
        _window->showNormal();
}

void ApplicationWindowFacade::ConfigureInput()
{
    if (_keyboard || !_window)
        return;
    _keyboard = std::make_unique<QuickWindowKeyboardInputProvider>(_window);
    _keyDown = _keyboard->KeyDown.Subscribe([this](QObject*, KeyRoutedEventArgs& e) { KeyDown.Raise(this, e); });
    _keyUp = _keyboard->KeyUp.Subscribe([this](QObject*, KeyRoutedEventArgs& e) { KeyUp.Raise(this, e); });
}

bool ApplicationWindowFacade::TryGetFocusedElement(QObject*& element) const
{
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
    _disposed = true;
    _keyDown.Disconnect();
    _keyUp.Disconnect();
    _keyboard.reset();
    _closeWindowHandler = nullptr;
    if (_window) {
        _window->removeEventFilter(this);
        disconnect(_window, nullptr, this, nullptr);
        disconnect(_window->contentItem(), nullptr, this, nullptr);
        if (_ownsWindow)
            _window->deleteLater();
    }
}

bool ApplicationWindowFacade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (_bypassCloseHandler || !_closeWindowHandler) {
            // Closed is raised once the close has gone through.
            QMetaObject::invokeMethod(this, &ApplicationWindowFacade::RaiseClosed, Qt::QueuedConnection);
            return false;
        }
        event->ignore();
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
    QPointer<ApplicationWindowFacade> self = this;
    _askingCloseHandler = true;
    bool mayClose = false;
    try {
        auto asking = _closeWindowHandler();
        mayClose = co_await std::move(asking);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The close handler of a window failed"));
        mayClose = false;
    }
    if (!self)
        co_return;
    _askingCloseHandler = false;
    if (mayClose && _window && !_closed) {
        _bypassCloseHandler = true;
        // Posted: a handler that answered at once is still inside the refused close.
        QMetaObject::invokeMethod(_window, &QWindow::close, Qt::QueuedConnection);
    }
}

void ApplicationWindowFacade::RaiseClosed()
{
    if (_closed || (_window && _window->isVisible()))
        return;
    _closed = true;
    try {
        Closed.Raise(this);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A window closed handler failed"));
    }
}

} // namespace Kestrova::Services::WindowManagement
