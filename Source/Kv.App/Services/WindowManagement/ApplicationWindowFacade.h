#pragma once

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"

#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace Kestrova::Services::WindowManagement {

// The facade of a Qt Quick window: its content, its close with the close
// handler, full-screen mode, activation and key input. The window is at
// least 500 by 500. A facade that owns its window deletes it on Dispose.
class ApplicationWindowFacade : public QObject,
                                public IApplicationWindowFacade,
                                public IApplicationWindowPortableFacade,
                                public Shared::Services::Keyboard::IKeyboardInputProvider,
                                public Shared::Types::IDisposable
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 500;
    static constexpr int MinimumHeight = 500;

    ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                            std::shared_ptr<IWindowTitleBarFacade> titleBarFacade, bool isMainWindow,
                            QQuickWindow* window, bool ownsWindow = false);
    ~ApplicationWindowFacade() override;

    QQuickWindow* Window() const { return _window; }
    bool IsMainWindow() const { return _isMainWindow; }

    QQuickItem* Content() const override { return _content; }
    void SetContent(QQuickItem* content) override;
    Shared::Types::Async::SharedTask<void> Show() override;
    Shared::Types::Async::SharedTask<void> Close() override;
    void RegisterCloseWindowHandler(CloseWindowHandler closeWindowHandler) override;
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _isFullScreenMode; }
    Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int maxAttempts) override;
    void ExitFullScreenMode() override;

    // Starts reading the window's keys.
    void ConfigureInput();
    bool TryGetFocusedElement(QObject*& element) const override;
    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey key) const override;

    void Dispose() override;

protected:
    // Asks for full-screen mode once; true when the window is in it.
    virtual bool RequestFullScreen();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shared::Types::Async::SharedTask<void> AskCloseHandler();
    void FitContent();
    void RaiseClosed();

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<IWindowTitleBarFacade> _titleBarFacade;
    bool _isMainWindow;
    QPointer<QQuickWindow> _window;
    bool _ownsWindow;
    QPointer<QQuickItem> _content;
    CloseWindowHandler _closeWindowHandler;
    bool _bypassCloseHandler = false;
    bool _askingCloseHandler = false;
    bool _closed = false;
    bool _disposed = false;
    Shared::Foundation::Observable<bool> _isFullScreenMode{false};
    std::unique_ptr<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider> _keyboard;
    Shared::Types::Framework::EventConnection _keyDown;
    Shared::Types::Framework::EventConnection _keyUp;
};

// The facade of a further window, which it owns.
class AppWindowFacade final : public ApplicationWindowFacade
{
    Q_OBJECT

public:
    AppWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService, QQuickWindow* appWindow)
        : ApplicationWindowFacade(std::move(uiThreadService), std::make_shared<AppWindowTitleBarFacade>(), false,
                                  appWindow, true)
    {
    }
};

} // namespace Kestrova::Services::WindowManagement
