/*
 * Pushes focus out of the element while tab stops are disallowed. A filter on the window records
 * the direction of Tab presses, the window's focus signal triggers the check, and the focus chain
 * is then walked to the first item outside the element. Both the filter and the signal belong to
 * the window the element is in, so they move along when that window changes.
 */
#include "Kv.App/Behaviors/ConditionalTabStopBehavior.h"

#include <QKeyEvent>

namespace Kestrova::Behaviors {

void ConditionalTabStopBehavior::SetIsTabStopAllowed(bool value)
{
    if (_allowed == value)
        return;
    _allowed = value;
    Q_EMIT isTabStopAllowedChanged();
    // Focus that is already inside raises no new signal, so it is pushed out here.
    if (!value)
        DoMoveFocusIfHasFocus();
}

void ConditionalTabStopBehavior::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    _windowChanged = connect(element, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) { Watch(window); });
    Watch(element->window());
}

void ConditionalTabStopBehavior::OnDetaching()
{
    disconnect(_windowChanged);
    Watch(nullptr);
}

void ConditionalTabStopBehavior::Watch(QQuickWindow* window)
{
    if (_window == window)
        return;
    if (_window)
        _window->removeEventFilter(this);
    disconnect(_focusChanged);
    _window = window;
    if (!window)
        return;
    // Tab presses reach the window before its items: they tell the direction.
    window->installEventFilter(this);
    _focusChanged = connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] { OnGotFocus(); });
}

bool ConditionalTabStopBehavior::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab may arrive as Backtab or as Tab with Shift. Other keys leave the direction
        // alone, so focus gained by a click moves on the way of the last Tab, forward at first.
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
            _backward = true;
        else if (key->key() == Qt::Key_Tab)
            _backward = false;
    }
    return Behavior::eventFilter(watched, event);
}

bool ConditionalTabStopBehavior::HoldsFocus() const
{
    QQuickItem* element = AssociatedObject();
    QQuickItem* focused = _window ? _window->activeFocusItem() : nullptr;
    return element && focused && (focused == element || element->isAncestorOf(focused));
}

void ConditionalTabStopBehavior::OnGotFocus()
{
    if (_allowed || _moving || !HoldsFocus())
        return;
    DoMoveFocus(!_backward);
}

void ConditionalTabStopBehavior::DoMoveFocusIfHasFocus()
{
    if (HoldsFocus())
        DoMoveFocus(!_backward);
}

void ConditionalTabStopBehavior::DoMoveFocus(bool forward)
{
    QQuickItem* element = AssociatedObject();
    if (!element || !_window)
        return;
    QQuickItem* start = _window->activeFocusItem() ? _window->activeFocusItem() : element;
    QQuickItem* next = start;
    // Walk the focus chain until it leaves the element; a chain that never
    // does ends where it began.
    for (int guard = 0; guard < 10000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == start)
            return;
        if (next != element && !element->isAncestorOf(next))
            break;
    }
    // forceActiveFocus can emit the window's focus signal before it returns; the flag keeps
    // OnGotFocus from starting a second move inside this one.
    _moving = true;
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    _moving = false;
}

} // namespace Kestrova::Behaviors
