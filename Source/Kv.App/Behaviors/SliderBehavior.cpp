#include "Kv.App/Behaviors/SliderBehavior.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QTimer>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

namespace {

QPointF SliderBehaviorPositionInContent(const QQuickItem* element)
{
    if (!element || !element->window())
        return {};
    return UIFrameworkExtensions::GetPosition(element, element->window()->contentItem());
}

} // namespace

SliderBehavior::~SliderBehavior()
{
    Detach();
}

bool SliderBehavior::Accepts(QObject* element) const { return element && element->inherits("QQuickSlider"); }

void SliderBehavior::OnAttached()
{
    QQuickItem* slider = AssociatedObject();
    _loaded.Start(slider, this, [this] { OnLoaded(); }, {});
    connect(slider, SIGNAL(valueChanged()), this, SLOT(OnValueChanged()));
    // A pointer taken from the slider (its panel hidden, a grab elsewhere)
    // reaches it as a call, never as an event the filter sees: the slider's
    // own pressed state tells.
    connect(slider, SIGNAL(pressedChanged()), this, SLOT(OnPressedChanged()));
    if (slider->window())
        OnLoaded();
}

void SliderBehavior::OnDetaching()
{
    _loaded.Stop();
    if (QQuickItem* slider = AssociatedObject()) {
        disconnect(slider, nullptr, this, nullptr);
        slider->removeEventFilter(this);
    }
    _handlersAdded = false;
    _isUserInteracting = false;
}

void SliderBehavior::OnLoaded()
{
    // Added once per slider, however often it enters a window.
    if (_handlersAdded || !AssociatedObject())
        return;
    _handlersAdded = true;
    AssociatedObject()->installEventFilter(this);
}

bool SliderBehavior::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the slider's events before the slider handles them.
    if (watched == AssociatedObject()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            OnContainerPointerPressed();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::UngrabMouse:
            OnPointerCaptureLostCanceledOrReleased();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
                // The report follows the slider's own step.
                QMetaObject::invokeMethod(this, &SliderBehavior::OnArrowKey, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
    }
    return Behavior::eventFilter(watched, event);
}

double SliderBehavior::Value() const { return AssociatedObject() ? AssociatedObject()->property("value").toDouble() : 0; }

QPointF SliderBehavior::Position() const { return SliderBehaviorPositionInContent(AssociatedObject()); }

void SliderBehavior::RaiseUserInput(double value)
{
    UserInputValueChanged.Raise(*this, value);
    Q_EMIT userInputValueChanged(value);
}

void SliderBehavior::OnContainerPointerPressed()
{
    _isUserInteracting = true;
    const double value = Value();
    DragStarted.Raise(*this, SliderDragStartedEventArgs(value, Position()));
    RaiseUserInput(value);
}

void SliderBehavior::OnValueChanged()
{
    if (!_isUserInteracting)
        return;
    const double value = Value();
    DragDelta.Raise(*this, SliderDragDeltaEventArgs(value, Position()));
    RaiseUserInput(value);
}

void SliderBehavior::OnPressedChanged()
{
    if (AssociatedObject() && !AssociatedObject()->property("pressed").toBool())
        OnPointerCaptureLostCanceledOrReleased();
}

void SliderBehavior::OnPointerCaptureLostCanceledOrReleased()
{
    if (!_isUserInteracting)
        return;
    _isUserInteracting = false;
    const double value = Value();
    DragCompleted.Raise(*this, SliderDragCompletedEventArgs(value));
    Q_EMIT dragCompleted(value);
    RaiseUserInput(value);
}

void SliderBehavior::OnArrowKey()
{
    if (AssociatedObject())
        RaiseUserInput(Value());
}

ToggleSwitchBehavior::~ToggleSwitchBehavior()
{
    Detach();
}

bool ToggleSwitchBehavior::Accepts(QObject* element) const { return element && element->inherits("QQuickSwitch"); }

void ToggleSwitchBehavior::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    _lastSize = QSizeF(0, 0);
    connect(element, &QQuickItem::widthChanged, this, &ToggleSwitchBehavior::OnSizeChanged);
    connect(element, &QQuickItem::heightChanged, this, &ToggleSwitchBehavior::OnSizeChanged);
    // Already laid out: this is its first layout for the behaviour.
    OnSizeChanged();
}

void ToggleSwitchBehavior::OnDetaching()
{
    if (QQuickItem* element = AssociatedObject())
        disconnect(element, nullptr, this, nullptr);
    _thumb = nullptr;
}

void ToggleSwitchBehavior::OnSizeChanged()
{
    QQuickItem* element = AssociatedObject();
    if (!element)
        return;
    // Width and height of the first layout arrive as two signals: the
    // layout is done once both are set.
    if (element->width() <= 0 || element->height() <= 0)
        return;
    const QSizeF previous = std::exchange(_lastSize, element->size());
    if (!(previous.width() == 0 && previous.height() == 0) || _thumb)
        return;
    // The template's parts are placed once the switch is complete: a turn later.
    QTimer::singleShot(0, this, &ToggleSwitchBehavior::FindKnob);
}

void ToggleSwitchBehavior::FindKnob()
{
    QQuickItem* element = AssociatedObject();
    if (!element || _thumb)
        return;
    for (QQuickItem* child : UIFrameworkExtensions::TraverseChildren(element).Enumerate()) {
        if (child->objectName() == u"SwitchThumb") {
            _thumb = child;
            break;
        }
    }
    if (!_thumb) {
        // Thrown here, it would cross Qt's event handling.
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("SwitchThumb should not be null!")).Write();
        return;
    }
    // The knob has no input of its own: its drag is the switch's press.
    connect(element, SIGNAL(pressedChanged()), this, SLOT(OnPressedChanged()));
}

void ToggleSwitchBehavior::OnPressedChanged()
{
    QQuickItem* element = AssociatedObject();
    if (!element || !_thumb)
        return;
    const bool on = element->property("checked").toBool();
    const QPointF position = SliderBehaviorPositionInContent(_thumb);
    if (element->property("pressed").toBool()) {
        _dragging = true;
        DragStarted.Raise(*this, ToggleSwitchDragStartedEventArgs(on, position));
    } else if (std::exchange(_dragging, false)) {
        DragCompleted.Raise(*this, ToggleSwitchDragCompletedEventArgs(on, position));
    }
}

} // namespace Kestrova::Behaviors
