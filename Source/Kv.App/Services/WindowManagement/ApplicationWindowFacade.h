#pragma once

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.App/Services/WindowManagement/IPlatformWindow.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"

#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <memory>

namespace Kestrova::Services::WindowManagement {

// The facade of a Qt Quick window: its content, its close with the close
// handler, full-screen mode, whether it is probably maximised, activation,
// pointer and key input. The window is at least 500 by 500. A facade that
// owns its window deletes it on Dispose.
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
    // A positive maximised match is trusted this long for the same width or orientation.
    static constexpr std::chrono::milliseconds MillisecondsToIgnoreAfterMaximisedWindowMatch{1200};
    // Between refused full-screen requests.
    static constexpr std::chrono::milliseconds FullScreenRetryDelay{15};

    enum class IsProbablyMaximisedCallerContext : int32_t
    {
        WindowBoundsChanged = 0,
        OrientationChanged = 1,
    };

    ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                            std::shared_ptr<IWindowTitleBarFacade> titleBarFacade, bool isMainWindow,
                            QQuickWindow* window, bool ownsWindow = false);
    ApplicationWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService,
                            std::shared_ptr<IWindowTitleBarFacade> titleBarFacade, bool isMainWindow,
                            std::shared_ptr<IPlatformWindow> platformWindow, bool ownsWindow = false);
    ~ApplicationWindowFacade() override;

    QQuickWindow* Window() const { return _window; }
    const std::shared_ptr<IPlatformWindow>& PlatformWindow() const { return _platformWindow; }
    const std::shared_ptr<IWindowTitleBarFacade>& TitleBarFacade() const { return _titleBarFacade; }
    bool IsMainWindow() const { return _isMainWindow; }

    QQuickItem* Content() const override { return _content; }
    void SetContent(QQuickItem* content) override;
    Shared::Types::Async::SharedTask<void> Show() override;
    Shared::Types::Async::SharedTask<void> Close() override;
    void RegisterCloseWindowHandler(CloseWindowHandler closeWindowHandler) override;
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _isFullScreenMode; }
    Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int maxAttempts) override;
    void ExitFullScreenMode() override;
    const Shared::Foundation::Observable<bool>& IsWindowProbablyMaximised() const override
    {
        return _isWindowProbablyMaximised;
    }
    QRectF Size() const override;
    QString Title() const override;
    void SetTitle(const QString& title) override;
    QPointF GetPointerPosition() const override { return _lastPosition; }

    // Starts reading the window's keys.
    void ConfigureInput();
    bool TryGetFocusedElement(QObject*& element) const override;
    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey key) const override;

    // The pointer moved to scenePosition (window coordinates).
    void OnContentPointerMoved(QPointF scenePosition);
    void SynchroniseIsFullScreenMode();
    void SynchroniseIsWindowProbablyMaximised(IsProbablyMaximisedCallerContext callerContext);
    // The maximised test: the reported state where there is one, else
    // inferred from the bounds and the displays' work areas.
    virtual bool IsCurrentWindowMaximised(IsProbablyMaximisedCallerContext callerContext);

    void Dispose() override;

protected:
    // Asks for full-screen mode once; true when the window is in it.
    virtual bool RequestFullScreen();
    virtual std::chrono::milliseconds FullScreenRetryWait() const { return FullScreenRetryDelay; }
    virtual void OnVisibleBoundsChanged();
    virtual void OnDisplayOrientationChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetIsWindowProbablyMaximised(bool value) { _isWindowProbablyMaximised.SetValue(value); }
    void RaiseVisibleBoundsChanged();
    // The window has closed, just before Closed is raised.
    virtual void OnWindowClosed() {}
    void ForgetContent() { _content = nullptr; }

private:
    Shared::Types::Async::SharedTask<void> AskCloseHandler();
    Shared::Types::Async::SharedTask<bool> RetryFullScreen(int maxAttempts);
    void FitContent();
    void RaiseClosed();
    void OnVisibilityChanged(bool visible);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<IWindowTitleBarFacade> _titleBarFacade;
    bool _isMainWindow;
    std::shared_ptr<IPlatformWindow> _platformWindow;
    QPointer<QQuickWindow> _window;
    bool _ownsWindow;
    QPointer<QQuickItem> _content;
    CloseWindowHandler _closeWindowHandler;
    bool _bypassCloseHandler = false;
    bool _askingCloseHandler = false;
    bool _closed = false;
    bool _disposed = false;
    QPointF _lastPosition;
    Shared::Types::Async::ITimeSource::Clock::time_point _timeWhenMatchedAsMaximised;
    bool _hasMatchedAsMaximised = false;
    double _windowWidthWhenMatchedAsMaximised = 0;
    int _displayOrientationWhenMatchedAsMaximised = 0;
    Shared::Foundation::Observable<bool> _isFullScreenMode{false};
    Shared::Foundation::Observable<bool> _isWindowProbablyMaximised{false};
    std::unique_ptr<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider> _keyboard;
    Shared::Types::Framework::EventConnection _keyDown;
    Shared::Types::Framework::EventConnection _keyUp;
    std::vector<Shared::Types::Framework::EventConnection> _platformConnections;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

protected:
    // The title bar's height when the system draws it, else 0.
    double SystemTitleBarHeight() const;
};

// The facade of a further window, which it owns: it starts "maximised",
// retries full screen without delay, leaves full screen unconditionally and
// measures its size from the content.
class AppWindowFacade final : public ApplicationWindowFacade
{
    Q_OBJECT

public:
    // The window's system border, truncated: 8, 10, 11 and 13 at scale 1, 1.25, 1.5 and 2.
    static int BorderEstimate(double scale);

    AppWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService, QQuickWindow* appWindow);
    AppWindowFacade(std::shared_ptr<IUIThreadService> uiThreadService, std::shared_ptr<IPlatformWindow> appWindow,
                    std::shared_ptr<IWindowTitleBarFacade> titleBarFacade = nullptr, bool ownsWindow = true);

    // Both replace the close handler.
    void RegisterCloseRequested(CloseWindowHandler closeRequested) { RegisterCloseWindowHandler(std::move(closeRequested)); }
    void ExitFullScreenMode() override;
    QRectF Size() const override;
    bool IsCurrentWindowMaximised(IsProbablyMaximisedCallerContext callerContext) override;
    // The platform reported a change: of size or presentation, of the frame or the displays.
    void OnAppWindowChanged(bool sizeOrPresentationChanged, bool frameOrDisplaysChanged);
    int PlacementTests() const { return _placementTests; }

protected:
    std::chrono::milliseconds FullScreenRetryWait() const override { return std::chrono::milliseconds(0); }
    void OnVisibleBoundsChanged() override { OnAppWindowChanged(true, true); }
    void OnDisplayOrientationChanged() override { OnAppWindowChanged(false, true); }
    // A closed further window holds no content, so it measures nothing.
    void OnWindowClosed() override { ForgetContent(); }

private:
    void SynchronizeIsWindowProbablyMaximised();
    int _placementTests = 0;
};

// The application object.
class ApplicationFacade final : public IApplicationFacade
{
public:
    ApplicationFacade();

private:
    QObject* _app;
};

} // namespace Kestrova::Services::WindowManagement
