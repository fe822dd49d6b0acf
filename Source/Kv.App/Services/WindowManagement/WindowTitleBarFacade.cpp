/*
 * Draws and drives the window's own frame where the platform lets a client move its window, and
 * falls back to the system frame elsewhere. WindowTitleBarFacade loads the frame's QML item and
 * gives it a WindowFrameModel, through which the item reads state and sends back clicks, resizes
 * and caption sizes. Changes travel the other way as frameChanged and coloursChanged signals. If
 * the system refuses a move, the facade forces the system frame back. Dispose detaches the model
 * and deletes the frame item.
 */
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"
#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>

namespace Kestrova::Services::WindowManagement {

using Shared::Diagnostics::Logging::Logger;

namespace {

// Over every layer of the window, dialogs included.
constexpr double WindowFrameZ = 2000000;

// Presses that reach the drag element itself, not its children. The move
// starts once the pressed pointer moves, so a double click still reaches us
// and maximises.
class DragElementFilter final : public QObject
{
public:
    // Holds a plain reference; the facade owns the filter and takes it off the element in Dispose.
    explicit DragElementFilter(WindowTitleBarFacade& facade) : _facade(facade) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            // Forgets the press, so that pointer movement during the double click does not also
            // start a move.
            _pressed = false;
            _facade.ToggleMaximise();
            return true;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            _pressed = true;
            // Kept in screen coordinates, the same as the position compared in MouseMove.
            _pressedAt = mouse->globalPosition();
            // Accepting the press gives the element the mouse grab, which it needs to receive the
            // moves that follow.
            event->accept();
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // With a start distance of 10, a pointer 4 across and 3 down from the press counts as
            // 7 and is ignored; 6 and 5 make 11 and start the move.
            if (!_pressed || (mouse->globalPosition() - _pressedAt).manhattanLength()
                                 < QGuiApplication::styleHints()->startDragDistance())
                return false;
            // Cleared first, so one press starts at most one move.
            _pressed = false;
            _facade.BeginMove();
            return true;
        }
        case QEvent::MouseButtonRelease:
        // When the grab is lost the release may never arrive, so this ends the press too. Both
        // events still go on to the element.
        case QEvent::UngrabMouse:
            _pressed = false;
            return false;
        default:
            return false;
        }
    }

private:
    WindowTitleBarFacade& _facade;
    bool _pressed = false;
    QPointF _pressedAt;
};

} // namespace

bool WindowFrameModel::CustomTitleBar() const { return _owner && !_owner->IsOperatingSystemTitleBarVisible(); }

bool WindowFrameModel::OwnFrame() const
{
    return _owner && _owner->PlatformWindow() && _owner->PlatformWindow()->IsFrameless();
}

bool WindowFrameModel::Maximised() const
{
    // Read from the window each time instead of being cached; frameChanged tells the QML side to
    // read again.
    return _owner && _owner->PlatformWindow() && _owner->PlatformWindow()->States().testFlag(Qt::WindowMaximized);
}

bool WindowFrameModel::FullScreen() const
{
    return _owner && _owner->PlatformWindow() && _owner->PlatformWindow()->States().testFlag(Qt::WindowFullScreen);
}

bool WindowFrameModel::Active() const
{
    auto* window = _owner && _owner->PlatformWindow() ? _owner->PlatformWindow()->QuickWindow() : nullptr;
    // A window that is missing or not yet visible counts as active, so the frame does not start
    // out in its inactive colours.
    return !window || window->isActive() || !window->isVisible();
}

QString WindowFrameModel::Title() const
{
    return _owner && _owner->PlatformWindow() ? _owner->PlatformWindow()->Title() : QString();
}

void WindowFrameModel::minimise()
{
    if (_owner && _owner->PlatformWindow())
        _owner->PlatformWindow()->Minimise();
}

void WindowFrameModel::toggleMaximise()
{
    if (_owner)
        _owner->ToggleMaximise();
}

void WindowFrameModel::close()
{
    // Through the window's close handler, as the system's close would.
    if (_owner && _owner->PlatformWindow())
        _owner->PlatformWindow()->RequestClose();
}

void WindowFrameModel::startResize(int edges)
{
    if (_owner && _owner->PlatformWindow())
        _owner->PlatformWindow()->StartSystemResize(Qt::Edges(edges));
}

void WindowFrameModel::stripPressed()
{
    // Starts the move directly, with no drag distance of its own, unlike DragElementFilter.
    if (_owner)
        _owner->BeginMove();
}

void WindowFrameModel::stripDoubleClicked()
{
    if (_owner)
        _owner->ToggleMaximise();
}

void WindowFrameModel::setCaptionMetrics(double width, double height)
{
    if (_owner)
        _owner->OnCaptionMetrics(width, height);
}

QUrl WindowTitleBarFacade::FrameUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Services/WindowManagement/WindowFrame.qml"));
}

WindowTitleBarFacade::WindowTitleBarFacade(std::shared_ptr<IPlatformWindow> window)
    : _window(std::move(window)), _model(std::make_unique<WindowFrameModel>(*this))
{
    // A null window is accepted: the facade then has no frame, and its methods test for the window
    // before using it.
    if (!_window)
        return;
    auto changed = [this] { Q_EMIT _model->frameChanged(); };
    _connections.push_back(_window->StatesChanged.Subscribe(changed));
    // Being active affects the colours as well as the frame, so both signals are sent.
    _connections.push_back(_window->ActiveChanged.Subscribe([this](bool) {
        Q_EMIT _model->frameChanged();
        Q_EMIT _model->coloursChanged();
    }));
    // Our plain strip shows the window's title as it changes.
    if (QQuickWindow* quick = _window->QuickWindow())
        QObject::connect(quick, &QWindow::windowTitleChanged, _model.get(), &WindowFrameModel::frameChanged);
}

WindowTitleBarFacade::~WindowTitleBarFacade()
{
    // Dispose returns at once if it has already run, so an earlier explicit call does no harm.
    Dispose();
}

double WindowTitleBarFacade::Height() const
{
    if (_isDisposed)
        return DisposedHeight();
    // A height the frame has reported wins. Zero or less counts as not reported, and the fallback
    // is used.
    return _captionHeight > 0 ? _captionHeight : FallbackHeight();
}

double WindowTitleBarFacade::SystemOverlayRightInset() const
{
    if (_isDisposed)
        return DisposedRightInset();
    return _captionWidth > 0 ? _captionWidth : FallbackRightInset();
}

void WindowTitleBarFacade::SetCustomTitleBar(bool value)
{
    if (_isDisposed)
        return;
    // An unchanged value is skipped only when the frame exists. The first call must get through
    // even if it repeats the initial value, because it is what loads the frame.
    if (_frame && _customTitleBar == value)
        return;
    _customTitleBar = value;
    ApplyFrame();
}

void WindowTitleBarFacade::ApplyFrame()
{
    const bool ownFrame = _window && _window->SupportsClientMove() && !_systemFrameForced;
    if (ownFrame)
        EnsureFrame();
    if (_window)
        _window->SetFrameless(ownFrame);
    // With our own frame but no custom title bar this still reports true: the frame's plain strip
    // then takes the place of the system's title bar.
    SetValue(_isOperatingSystemTitleBarVisible, !(ownFrame && _customTitleBar), "IsOperatingSystemTitleBarVisible");
    Q_EMIT _model->frameChanged();
}

void WindowTitleBarFacade::EnsureFrame()
{
    if (_frame || !_window || !_window->QuickWindow())
        return;
    QQuickWindow* window = _window->QuickWindow();
    // The window's existing QML engine is preferred: first that of the content item, then the
    // first one found among its children.
    QQmlEngine* engine = qmlEngine(window->contentItem());
    if (!engine) {
        for (QQuickItem* child : window->contentItem()->childItems()) {
            if ((engine = qmlEngine(child)))
                break;
        }
    }
    if (!engine) {
        // Kept as a member because the frame item goes on using its engine after this function
        // returns.
        _ownEngine = std::make_unique<QQmlEngine>();
        engine = _ownEngine.get();
    }
    QQmlComponent component(engine, FrameUrl());
    // The model is passed as an initial property, so it is already set when the item's bindings
    // are first evaluated.
    QObject* object = component.isReady() ? component.createWithInitialProperties(
                          {{QStringLiteral("frame"), QVariant::fromValue<QObject*>(_model.get())}})
                                          : nullptr;
    auto* frame = qobject_cast<QQuickItem*>(object);
    if (!frame) {
        // The component may have produced an object that is not an item. If it produced none,
        // deleting null does nothing.
        delete object;
        qWarning("Unable to load the window frame: %s", qPrintable(component.errorString()));
        Logger::AsError(QStringLiteral("Unable to load the window frame"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    // Both parents are needed: the QObject parent owns the item, the item parent makes it appear
    // in the scene.
    frame->setParent(window->contentItem());
    frame->setParentItem(window->contentItem());
    frame->setZ(WindowFrameZ);
    // Written as a QML property because QQuickItem has no public C++ call for anchors.
    QQmlProperty(frame, QStringLiteral("anchors.fill")).write(QVariant::fromValue(window->contentItem()));
    // Its buttons stay the window's, a dialog open or not.
    Kestrova::Themes::Behaviours::ModalFocusRule::RegisterFrame(*frame);
    _frame = frame;
}

void WindowTitleBarFacade::SetDragElement(QQuickItem* element)
{
    if (_isDisposed)
        return;
    // The filter is taken off the old element first, so only one element at a time drags the
    // window. Passing null just ends dragging.
    if (_dragElement && _dragFilter)
        _dragElement->removeEventFilter(_dragFilter.get());
    _dragElement = element;
    if (!element)
        return;
    if (!_dragFilter)
        _dragFilter = std::make_unique<DragElementFilter>(*this);
    // A plain QQuickItem accepts no mouse buttons by default, and without this presses would not
    // be delivered to it. Buttons it already accepts are kept.
    element->setAcceptedMouseButtons(element->acceptedMouseButtons() | Qt::LeftButton);
    element->installEventFilter(_dragFilter.get());
}

void WindowTitleBarFacade::BeginMove()
{
    // With the system frame in place the system handles moving, so there is nothing to do.
    if (_isDisposed || !_window || !_window->IsFrameless())
        return;
    if (_window->StartSystemMove())
        return;
    ReturnToSystemFrame();
}

void WindowTitleBarFacade::ReturnToSystemFrame()
{
    if (_systemFrameForced)
        return;
    // A window that cannot be moved must not be left without a frame.
    _systemFrameForced = true;
    // Logged once, since the flag turns later refusals away. While it is set, ApplyFrame chooses
    // the system frame even where client moves are supported.
    Logger::AsWarning(QStringLiteral("The window manager refused to move the window; the system frame is back")).Write();
    ApplyFrame();
}

void WindowTitleBarFacade::ToggleMaximise()
{
    if (!_isDisposed && _window)
        _window->ToggleMaximised();
}

void WindowTitleBarFacade::OnCaptionMetrics(double width, double height)
{
    // Repeated equal sizes are dropped, so a layout that reports its metrics again in response to
    // LayoutMetricsChanged does not loop.
    if (_isDisposed || (width == _captionWidth && height == _captionHeight))
        return;
    _captionWidth = width;
    _captionHeight = height;
    LayoutMetricsChanged.Raise();
}

void WindowTitleBarFacade::SetCaptionButtonBackgroundColour(QColor background, QColor hover, QColor pressed,
                                                            QColor backgroundInactive, bool isTransparentBackground)
{
    if (_isDisposed)
        return;
    // Transparency replaces only the two resting colours; hover and pressed keep theirs, so the
    // buttons still react to the pointer.
    _model->ButtonNormal = isTransparentBackground ? QColor(Qt::transparent) : background;
    _model->ButtonInactive = isTransparentBackground ? QColor(Qt::transparent) : backgroundInactive;
    _model->ButtonHover = hover;
    _model->ButtonPressed = pressed;
    Q_EMIT _model->coloursChanged();
}

void WindowTitleBarFacade::SetCaptionButtonForegroundColour(QColor foreground, QColor foregroundInactive)
{
    if (_isDisposed)
        return;
    _model->ButtonForegroundActive = foreground;
    _model->ButtonForegroundInactive = foregroundInactive;
    Q_EMIT _model->coloursChanged();
}

void WindowTitleBarFacade::SetBackgroundColour(QColor background, QColor inactiveBackground)
{
    if (_isDisposed)
        return;
    _model->BarBackground = background;
    _model->BarBackgroundInactive = inactiveBackground;
    Q_EMIT _model->coloursChanged();
}

void WindowTitleBarFacade::SetForegroundColour(QColor foreground, QColor inactiveForeground)
{
    if (_isDisposed)
        return;
    _model->BarForeground = foreground;
    _model->BarForegroundInactive = inactiveForeground;
    Q_EMIT _model->coloursChanged();
}

void WindowTitleBarFacade::Dispose()
{
    if (_isDisposed)
        return;
    // Set before the teardown, so that a call back into the facade meanwhile takes its disposed
    // path.
    _isDisposed = true;
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    if (_dragElement && _dragFilter)
        _dragElement->removeEventFilter(_dragFilter.get());
    _dragElement = nullptr;
    _model->Detach();
    // The item goes while the model and any engine of our own still exist, as its QML uses both.
    // The destructor keeps this order by calling Dispose before the members are destroyed.
    delete _frame.data();
    _frame = nullptr;
}

void AppWindowTitleBarFacade::SetCaptionButtonBackground(QColor base, QColor hover, QColor pressed)
{
    // The base colour serves the active and the inactive window alike, and is never replaced by
    // transparency.
    SetCaptionButtonBackgroundColour(base, hover, pressed, base, false);
}

void AppWindowTitleBarFacade::SetCaptionButtonForeground(QColor base)
{
    SetCaptionButtonForegroundColour(base, base);
}

} // namespace Kestrova::Services::WindowManagement
