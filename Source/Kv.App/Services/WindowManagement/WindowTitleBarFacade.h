#pragma once

#include "Kv.App/Services/WindowManagement/IPlatformWindow.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QQmlEngine;

namespace Kestrova::Services::WindowManagement {

class WindowTitleBarFacade;

// What the frame's QML binds: our caption strip and buttons, the resize
// edges, and the colours the title-bar facade was given.
class WindowFrameModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool customTitleBar READ CustomTitleBar NOTIFY frameChanged)
    Q_PROPERTY(bool ownFrame READ OwnFrame NOTIFY frameChanged)
    Q_PROPERTY(bool maximised READ Maximised NOTIFY frameChanged)
    Q_PROPERTY(bool fullScreen READ FullScreen NOTIFY frameChanged)
    Q_PROPERTY(bool active READ Active NOTIFY frameChanged)
    Q_PROPERTY(QString title READ Title NOTIFY frameChanged)
    Q_PROPERTY(QColor background READ Background NOTIFY coloursChanged)
    Q_PROPERTY(QColor foreground READ Foreground NOTIFY coloursChanged)
    Q_PROPERTY(QColor buttonBackground READ ButtonBackground NOTIFY coloursChanged)
    Q_PROPERTY(QColor buttonHover MEMBER ButtonHover NOTIFY coloursChanged)
    Q_PROPERTY(QColor buttonPressed MEMBER ButtonPressed NOTIFY coloursChanged)
    Q_PROPERTY(QColor buttonForeground READ ButtonForeground NOTIFY coloursChanged)

public:
    explicit WindowFrameModel(WindowTitleBarFacade& owner) : _owner(&owner) {}

    bool CustomTitleBar() const;
    bool OwnFrame() const;
    bool Maximised() const;
    bool FullScreen() const;
    bool Active() const;
    QString Title() const;
    QColor Background() const { return Active() ? BarBackground : BarBackgroundInactive; }
    QColor Foreground() const { return Active() ? BarForeground : BarForegroundInactive; }
    QColor ButtonBackground() const { return Active() ? ButtonNormal : ButtonInactive; }
    QColor ButtonForeground() const { return Active() ? ButtonForegroundActive : ButtonForegroundInactive; }

    Q_INVOKABLE void minimise();
    Q_INVOKABLE void toggleMaximise();
    Q_INVOKABLE void close();
    Q_INVOKABLE void startResize(int edges);
    // The strip's empty area was pressed or double-clicked.
    Q_INVOKABLE void stripPressed();
    Q_INVOKABLE void stripDoubleClicked();
    // The caption buttons' box, for the metrics.
    Q_INVOKABLE void setCaptionMetrics(double width, double height);

    void Detach() { _owner = nullptr; }

    QColor BarBackground, BarBackgroundInactive, BarForeground, BarForegroundInactive;
    QColor ButtonNormal, ButtonInactive, ButtonHover, ButtonPressed;
    QColor ButtonForegroundActive, ButtonForegroundInactive;

Q_SIGNALS:
    void frameChanged();
    void coloursChanged();

private:
    WindowTitleBarFacade* _owner;
};

// The main window's title bar over our own frame. Where a client may move
// its window (xcb, Wayland) a custom title bar drops the system frame and
// shows our caption buttons top right; elsewhere, or once the window manager
// refuses a move, the system frame stays.
class WindowTitleBarFacade : public Shared::Foundation::NotifyBase2,
                             public IWindowTitleBarFacade,
                             public Shared::Types::IDisposable
{
public:
    static constexpr double DefaultWindowRightInset = 188;
    static constexpr double OperatingSystemTitleBarHeight = 32;
    // The frameless window's edges that resize it.
    static constexpr double ResizeEdgeWidth = 6;
    static QUrl FrameUrl();

    // Without a window the facade only answers its fallbacks.
    explicit WindowTitleBarFacade(std::shared_ptr<IPlatformWindow> window = nullptr);
    ~WindowTitleBarFacade() override;

    double Height() const override;
    double SystemOverlayRightInset() const override;
    bool IsOperatingSystemTitleBarVisible() const override { return _isOperatingSystemTitleBarVisible; }
    void SetCustomTitleBar(bool value) override;
    void SetDragElement(QQuickItem* element) override;
    void SetCaptionButtonBackgroundColour(QColor background, QColor hover, QColor pressed, QColor backgroundInactive,
                                          bool isTransparentBackground) override;
    void SetCaptionButtonForegroundColour(QColor foreground, QColor foregroundInactive) override;
    void SetBackgroundColour(QColor background, QColor inactiveBackground) override;
    void SetForegroundColour(QColor foreground, QColor inactiveForeground) override;
    void Dispose() override;

    // The window's frame item (null until a window is attached and loaded).
    QQuickItem* Frame() const { return _frame; }
    WindowFrameModel* FrameModel() const { return _model.get(); }
    const std::shared_ptr<IPlatformWindow>& PlatformWindow() const { return _window; }
    bool IsDisposed() const { return _isDisposed; }

    // Asked by the frame and the drag element.
    void BeginMove();
    void ToggleMaximise();
    void OnCaptionMetrics(double width, double height);

protected:
    // The metrics before our caption buttons are laid out, and after dispose.
    virtual double FallbackHeight() const { return OperatingSystemTitleBarHeight; }
    virtual double FallbackRightInset() const { return DefaultWindowRightInset; }
    virtual double DisposedHeight() const { return OperatingSystemTitleBarHeight; }
    virtual double DisposedRightInset() const { return DefaultWindowRightInset; }

private:
    void EnsureFrame();
    void ApplyFrame();
    void ReturnToSystemFrame();

    std::shared_ptr<IPlatformWindow> _window;
    std::unique_ptr<WindowFrameModel> _model;
    std::unique_ptr<QQmlEngine> _ownEngine;
    QPointer<QQuickItem> _frame;
    QPointer<QQuickItem> _dragElement;
    std::unique_ptr<QObject> _dragFilter;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    double _captionWidth = 0;
    double _captionHeight = 0;
    bool _customTitleBar = false;
    bool _systemFrameForced = false;
    bool _isOperatingSystemTitleBarVisible = true;
    bool _isDisposed = false;
};

// The title bar of a further window: its caption strip is the right-most
// occlusion of the title bar, 28 high until laid out and after dispose.
class AppWindowTitleBarFacade final : public WindowTitleBarFacade
{
public:
    static constexpr double DefaultHeight = 28;

    explicit AppWindowTitleBarFacade(std::shared_ptr<IPlatformWindow> appWindow = nullptr)
        : WindowTitleBarFacade(std::move(appWindow))
    {
    }

    // Not part of the contract: one colour for every state.
    void SetCaptionButtonBackground(QColor base, QColor hover, QColor pressed);
    void SetCaptionButtonForeground(QColor base);

protected:
    double FallbackHeight() const override { return DefaultHeight; }
    double FallbackRightInset() const override { return 0; }
    double DisposedHeight() const override { return DefaultHeight; }
    double DisposedRightInset() const override { return 0; }
};

} // namespace Kestrova::Services::WindowManagement
