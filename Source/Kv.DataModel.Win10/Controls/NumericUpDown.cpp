/*
 * Holds a number within a range and lets the user change it by typing, buttons, arrow keys, the
 * wheel or dragging over an overlay on the text box. User input goes through SetValueFromUser,
 * which marks the change so that OnValueChanged raises the user signals besides the plain ones;
 * SetValue clamps and stores for both paths. An event filter on the overlay, the text box and the
 * window drives a drag from press to release. During a drag the text box is no tab stop, and it
 * becomes one again after a delay. Template parts may be absent, so their pointers are checked
 * before use.
 */
#include "Kv.DataModel.Win10/Controls/NumericUpDown.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QCoro/QCoroTask>

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Controls {

using Shared::Diagnostics::NumberFormatter;
using Shared::Types::Numerics::NumberParser;
using Shared::Types::Numerics::NumberStyles;

// NaN as drag speed means that none is set; Drag then uses the width of the range.
NumericUpDown::NumericUpDown(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/DataModel/Win10/Themes/Generic/NumericUpDown.qml")), parent),
      _dragSpeed(std::numeric_limits<double>::quiet_NaN())
{
    // Focus inside the template counts as the control's own.
    setFlag(ItemIsFocusScope, true);
    setActiveFocusOnTab(false);
}

// A minimum above the maximum pushes the maximum up, which keeps the bounds valid for the clamp in
// SetValue. With a range of 0 to 10 and a value of 5, a minimum of 20 makes maximum and value 20.
void NumericUpDown::SetMinimum(double value)
{
    if (value == _minimum)
        return;
    _minimum = value;
    if (_maximum < _minimum)
        _maximum = _minimum;
    Q_EMIT rangeChanged();
    SetValue(_value);
    // Needed even if the value stayed: it may now lie on a bound, or no longer do so.
    RefreshStates();
    Q_EMIT valueBarChanged();
}

// Unlike SetMinimum, this never moves the other bound: with a minimum of 0, a maximum of -5 is
// stored as 0.
void NumericUpDown::SetMaximum(double value)
{
    if (value == _maximum)
        return;
    _maximum = std::max(value, _minimum);
    Q_EMIT rangeChanged();
    SetValue(_value);
    RefreshStates();
    Q_EMIT valueBarChanged();
}

// NaN is ignored and infinities are clamped to the bounds. Listeners hear nothing when the clamped
// value equals the present one.
void NumericUpDown::SetValue(double value)
{
    if (std::isnan(value))
        return;
    value = std::clamp(value, _minimum, _maximum);
    if (value == _value)
        return;
    _value = value;
    OnValueChanged();
}

void NumericUpDown::SetSmallChange(double value)
{
    if (value == _smallChange || !std::isfinite(value))
        return;
    _smallChange = value;
    Q_EMIT rangeChanged();
}

void NumericUpDown::SetValueFormat(const QString& value)
{
    if (value == _valueFormat)
        return;
    _valueFormat = value;
    Q_EMIT valueFormatChanged();
    RefreshText();
}

void NumericUpDown::SetIncrementDecrementButtonsVisible(bool value)
{
    if (value == _buttonsVisible)
        return;
    _buttonsVisible = value;
    Q_EMIT buttonsChanged();
    RefreshButtons();
}

void NumericUpDown::SetValueBarVisible(bool value)
{
    if (value == _valueBarVisible)
        return;
    _valueBarVisible = value;
    // Before the template is applied there is no bar; OnApplyTemplate then uses the stored flag.
    if (_valueBar)
        _valueBar->setVisible(value);
    Q_EMIT valueBarChanged();
}

// The share of the range below the value: 0 in a range of -10 to 30 gives 0.25. An empty or
// infinite range gives 0 instead of a division without meaning.
double NumericUpDown::ValueBarFraction() const
{
    const double span = _maximum - _minimum;
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    return std::clamp((_value - _minimum) / span, 0.0, 1.0);
}

void NumericUpDown::SetIsReadOnly(bool value)
{
    if (value == _isReadOnly)
        return;
    _isReadOnly = value;
    Q_EMIT buttonsChanged();
    RefreshButtons();
}

void NumericUpDown::SetSuffix(const QString& value)
{
    if (value == _suffix)
        return;
    _suffix = value;
    Q_EMIT suffixChanged();
}

void NumericUpDown::SetTextBoxPadding(QVector4D value)
{
    if (value == _textBoxPadding)
        return;
    _textBoxPadding = value;
    Q_EMIT textBoxLookChanged();
}

void NumericUpDown::SetTextBoxBackground(const QColor& value)
{
    if (value == _textBoxBackground)
        return;
    _textBoxBackground = value;
    Q_EMIT textBoxLookChanged();
}

void NumericUpDown::Increment()
{
    SetValueFromUser(_value + _smallChange);
}

void NumericUpDown::Decrement()
{
    SetValueFromUser(_value - _smallChange);
}

// A format the formatter refuses falls back to its default output, so the box is never left
// without a number.
QString NumericUpDown::FormattedValue() const
{
    const QString format = _valueFormat.isEmpty() ? QStringLiteral("G") : _valueFormat;
    return NumberFormatter::TryFormat(_value, format, QLocale()).value_or(NumberFormatter::Format(_value));
}

void NumericUpDown::OnApplyTemplate()
{
    _textBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ValueTextBox"));
    _overlay = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DragOverlay"));
    _decrement = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DecrementButton"));
    _increment = GetTemplateChild<QQuickItem>(QStringLiteral("PART_IncrementButton"));
    _valueBar = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ValueBar"));
    if (_textBox) {
        // The filter sees keys before the text box does, which lets Enter and the arrows act on
        // the value first.
        _textBox->installEventFilter(this);
        connect(_textBox, &QQuickItem::activeFocusChanged, this, &NumericUpDown::OnTextBoxFocusChanged);
        RefreshText();
    }
    if (_overlay) {
        _overlay->setAcceptedMouseButtons(Qt::LeftButton);
        _overlay->setAcceptHoverEvents(true);
        _overlay->installEventFilter(this);
    }
    if (_valueBar)
        _valueBar->setVisible(_valueBarVisible);
    RefreshButtons();
    RefreshStates();
}

void NumericUpDown::OnLoaded()
{
    if (!_overlay || !window())
        return;
    // Drops an earlier hook, so that loading again, perhaps in another window, leaves no second
    // filter or connection behind.
    UnhookWindow();
    _hookedWindow = window();
    // A release anywhere in the window ends a drag, as does hiding it.
    _hookedWindow->installEventFilter(this);
    _windowVisibility = connect(window(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            EndDrag();
    });
}

void NumericUpDown::OnUnloaded()
{
    // The window may live on after the control has left it, so the filter and connection must go.
    UnhookWindow();
    EndDrag();
}

void NumericUpDown::UnhookWindow()
{
    disconnect(_windowVisibility);
    if (_hookedWindow)
        _hookedWindow->removeEventFilter(this);
    _hookedWindow = nullptr;
}

void NumericUpDown::OnCoreWindowPointerReleased(QMouseEvent* event)
{
    if (!_isDraggingWithMouse)
        return;
    // During a drag the overlay leaves the cursor alone on hover changes. If the release falls
    // outside the control, the arrow is therefore set here, after EndDrag has put back the drag
    // cursor.
    const bool over = contains(mapFromScene(event->scenePosition()));
    EndDrag();
    if (!over && _overlay && event->pointingDevice()->type() == QInputDevice::DeviceType::Mouse)
        _overlay->setCursor(Qt::ArrowCursor);
}

// The mark is up only during SetValue, whose signals are raised before it returns. The result
// tells whether the value moved by more than the epsilon, so a step against a bound gives false.
bool NumericUpDown::SetValueFromUser(double value)
{
    const double old = _value;
    _isUserInvokedChange = true;
    SetValue(value);
    _isUserInvokedChange = false;
    RefreshStates();
    return std::abs(_value - old) > ValueChangeEpsilon;
}

// Runs after the new value is stored. The text is refreshed before the user signals go out, so
// their listeners find value and text in agreement.
void NumericUpDown::OnValueChanged()
{
    Q_EMIT valueChanged();
    Q_EMIT valueBarChanged();
    RefreshText();
    if (_isUserInvokedChange) {
        Q_EMIT UserInteract(NumericUpDownUserInteractDeltaEventArgs(_value, Position()));
        Q_EMIT UserInputValueChanged(_value);
    }
}

void NumericUpDown::RefreshText()
{
    if (!_textBox)
        return;
    _isChangingTextWithCode = true;
    _textBox->setProperty("text", FormattedValue());
    _isChangingTextWithCode = false;
}

// With equal bounds both directions are disabled.
void NumericUpDown::RefreshStates()
{
    GoToState(_value < _maximum ? QStringLiteral("IncrementEnabled") : QStringLiteral("IncrementDisabled"));
    GoToState(_value > _minimum ? QStringLiteral("DecrementEnabled") : QStringLiteral("DecrementDisabled"));
}

void NumericUpDown::RefreshButtons()
{
    if (!_buttonsVisible)
        return;
    for (QQuickItem* button : {_decrement.data(), _increment.data()})
        if (button)
            button->setVisible(!_isReadOnly);
}

// Returns whether the text was a number, not whether the value changed. Text that cannot be read
// leaves the value alone.
bool NumericUpDown::UpdateValueFromText()
{
    if (!_textBox)
        return false;
    const QString text = _textBox->property("text").toString();
    const std::optional<double> parsed = NumberParser::TryParseDouble(text, _numberStyle, QLocale());
    if (!parsed)
        return false;
    // The format's precision is the value's: format, then read back.
    const QString format = _valueFormat.isEmpty() ? QStringLiteral("G") : _valueFormat;
    const std::optional<QString> formatted = NumberFormatter::TryFormat(*parsed, format, QLocale());
    // With a format of one decimal, 2.34 is shown as 2.3 and so becomes 2.3. If the formatted text
    // cannot be read back, the number as typed is used.
    const double value = formatted
        ? NumberParser::TryParseDouble(*formatted, NumberParser::DefaultFloatStyles, QLocale()).value_or(*parsed)
        : *parsed;
    SetValueFromUser(value);
    return true;
}

bool NumericUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _overlay)
        return OverlayEvent(event);
    if (watched == _hookedWindow)
        return WindowEvent(event);
    if (watched == _textBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Text that is no number passes on, unhandled.
            if (!UpdateValueFromText())
                return false;
            // SetValue refreshes the text only on a change. Typing 5.0 over a value of 5 changes
            // nothing, so the box is rewritten here.
            RefreshText();
            QMetaObject::invokeMethod(_textBox, "selectAll");
            return true;
        case Qt::Key_Up:
            // Steps from the stored value, not from text typed but not yet confirmed, and lets the
            // key travel on to the text box.
            Increment();
            return false;
        case Qt::Key_Down:
            Decrement();
            return false;
        default:
            break;
        }
    }
    return TemplatedControl::eventFilter(watched, event);
}

bool NumericUpDown::WindowEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        OnCoreWindowPointerReleased(static_cast<QMouseEvent*>(event));
    // The window only listens in: the release still has to reach the item it was meant for.
    return false;
}

bool NumericUpDown::OverlayEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag belongs to one press: later plain clicks are clicks again.
        _isDragUpdated = false;
        _dragRemainder = 0;
        _lastDragDistance = 0;
        // Touch and pen reach the overlay as mouse events Qt made from them.
        const bool byMouse = mouse->pointingDevice()->type() == QInputDevice::DeviceType::Mouse;
        _isDraggingWithMouse = byMouse;
        _isManipulating = !byMouse;
        // Global positions keep the distances right even if the control itself moves during the
        // drag.
        _lastGlobal = mouse->globalPosition();
        _mouseDeltaX = 0;
        _mouseDeltaY = 0;
        // Accepting the press makes the overlay the grabber, so that the moves and the release
        // come here too.
        mouse->accept();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (_isDraggingWithMouse || _isManipulating) {
            const QPointF global = mouse->globalPosition();
            const QPointF delta = global - _lastGlobal;
            _lastGlobal = global;
            if (_isDraggingWithMouse)
                OnRawMouseMoved(delta.x(), delta.y());
            else
                Drag(delta.x(), delta.y());
        }
        mouse->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Read before EndDrag and kept by it, since the window's filter may already have ended
        // this drag when the release arrives here.
        const bool dragged = _isDragUpdated;
        EndDrag();
        // The tab stop is off from a drag until the restore delay has passed, so a click in that
        // time does not open the text either.
        if (!dragged && isEnabled() && _textBox && _textBox->activeFocusOnTab()) {
            // A click edits the text.
            _textBox->forceActiveFocus(Qt::OtherFocusReason);
            _overlay->setCursor(Qt::IBeamCursor);
        }
        mouse->accept();
        return true;
    }
    // Once the grab is lost the release may never come, so the drag ends here.
    case QEvent::UngrabMouse:
        EndDrag();
        return false;
    case QEvent::HoverEnter:
        if (!_isDraggingWithMouse)
            _overlay->setCursor(Qt::SizeAllCursor);
        return false;
    case QEvent::HoverLeave:
        if (!_isDraggingWithMouse)
            _overlay->setCursor(Qt::ArrowCursor);
        return false;
    default:
        return false;
    }
}

void NumericUpDown::OnRawMouseMoved(double dx, double dy)
{
    // Such a jump is dropped whole. The caller has already moved its last position on, so the next
    // distance starts from the new place.
    if (dx < -MaximumMouseDelta || dx > MaximumMouseDelta || dy < -MaximumMouseDelta || dy > MaximumMouseDelta)
        return;
    // Raised for each accepted move, even below the drag threshold, and with the value from before
    // the move.
    if (isSignalConnected(QMetaMethod::fromSignal(&NumericUpDown::UserInteract)))
        Q_EMIT UserInteract(NumericUpDownUserInteractDeltaEventArgs(_value, Position()));
    _mouseDeltaX += dx;
    _mouseDeltaY += dy;
    // Small moves are collected, not lost: if the threshold were 4, moves of 3 and 2 would reach
    // Drag as a single 5.
    if (std::abs(_mouseDeltaX) > MinimumMouseDragDistance || std::abs(_mouseDeltaY) > MinimumMouseDragDistance) {
        Drag(_mouseDeltaX, _mouseDeltaY);
        _mouseDeltaX = 0;
        _mouseDeltaY = 0;
    }
}

// Turns a distance into a change of value along the longer axis; on a tie the vertical one counts.
// A dx of 3 with a dy of -5 gives a distance of 5, as screen coordinates grow downwards.
void NumericUpDown::Drag(double dx, double dy)
{
    if (!isEnabled() || _isReadOnly || (dx == 0 && dy == 0))
        return;
    // Right and up increase.
    const double distance = std::abs(dx) > std::abs(dy) ? dx : -dy;
    const double screen = window() ? std::min(window()->width(), window()->height()) : FallbackDragSpan;
    double span = _dragSpeed;
    if (!std::isfinite(span))
        span = _maximum - _minimum;
    if (!std::isfinite(span))
        span = std::numeric_limits<double>::max();
    // A drag that is not refused counts as a drag even where it moves nothing
    // (at a bound, or rounded away), so its release never opens the text.
    SetTextBoxTabStop(false);
    _isDragUpdated = true;
    // Pushing outwards at a bound ends here, so no remainder builds up that would have to be
    // undone on the way back.
    if ((_value == _minimum && distance <= 0) || (_value == _maximum && distance >= 0) || screen <= 0)
        return;
    // Dragging across the window's shorter side covers the whole span: for a range of 0 to 100 in
    // an 800x500 window, 10 units change the value by 2.
    double change = span * distance / screen;
    if (_roundOnDrag) {
        // Each step rounds on its own to nothing on a slow drag over a small
        // range: what rounding left is carried while the drag keeps its way.
        if ((distance > 0) != (_lastDragDistance > 0))
            _dragRemainder = 0;
        _lastDragDistance = distance;
        // With steps worth 0.25 each, the first total of 0.25 rounds to 0 and leaves 0.25. The
        // second total of 0.5 rounds to 1 and leaves -0.5, so the extra half is paid back by later
        // steps.
        const double total = change + _dragRemainder;
        change = std::round(total);  // halves away from zero
        _dragRemainder = total - change;
    }
    SetValueFromUser(_value + change);
}

// May run more than once for one drag, from the window, the overlay and a lost grab. Only the
// first call for a mouse drag touches the cursor, and _isDragUpdated stays set until the next
// press.
void NumericUpDown::EndDrag()
{
    _dragRemainder = 0;
    _lastDragDistance = 0;
    const bool wasDragging = _isDraggingWithMouse;
    _isDraggingWithMouse = false;
    _isManipulating = false;
    if (wasDragging && _overlay)
        _overlay->setCursor(Qt::SizeAllCursor);
    if (_isDragUpdated)
        RestoreTabStopLater();
}

void NumericUpDown::SetTextBoxTabStop(bool value)
{
    if (_textBox)
        _textBox->setActiveFocusOnTab(value);
}

namespace {

// On the time source, so that tests can run the delay on virtual time.
QCoro::Task<void> RestoreTabStopAfterDelay(QPointer<QQuickItem> textBox, int delayMs)
{
    try {
        co_await Shared::Types::Async::Delay(std::chrono::milliseconds(delayMs));
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return;
    }
    // The box may have been destroyed during the delay; the guarded pointer is then null. The
    // control itself is not needed here.
    if (textBox)
        textBox->setActiveFocusOnTab(true);
}

} // namespace

void NumericUpDown::RestoreTabStopLater()
{
    Shared::Types::Async::FireAndForget(RestoreTabStopAfterDelay(_textBox, TabStopRestoreDelayMs),
                                        QStringLiteral("The value box's tab stop could not be restored"));
}

// While the box has focus the overlay lets mouse buttons through, so clicks place the caret
// instead of starting a drag.
void NumericUpDown::OnTextBoxFocusChanged()
{
    if (!_textBox)
        return;
    if (_textBox->hasActiveFocus()) {
        if (_overlay)
            _overlay->setAcceptedMouseButtons(Qt::NoButton);
        QMetaObject::invokeMethod(_textBox, "selectAll");
    } else {
        if (_overlay)
            _overlay->setAcceptedMouseButtons(Qt::LeftButton);
        // Text not confirmed with Enter is discarded here: the box shows the stored value again.
        RefreshText();
    }
}

void NumericUpDown::wheelEvent(QWheelEvent* event)
{
    // Without focus the wheel is left to the items behind, so a page can scroll past the control
    // without changing its value.
    if (!hasActiveFocus()) {
        event->ignore();
        return;
    }
    if (event->angleDelta().y() < 0)
        Decrement();
    else
        Increment();
    event->accept();
}

// The control's top left corner in the window's content coordinates, or (0, 0) without a window.
QVector2D NumericUpDown::Position() const
{
    return window() ? QVector2D(mapToItem(window()->contentItem(), QPointF(0, 0))) : QVector2D();
}

} // namespace Kestrova::Controls
