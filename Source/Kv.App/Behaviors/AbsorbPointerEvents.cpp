/*
 * Makes one item take mouse, hover, wheel and touch events, then ends them in an event filter
 * before the item's own handlers run. Attaching saves the item's three input settings and
 * detaching puts them back, so the two work as a pair on the same item.
 */
#include "Kv.App/Behaviors/AbsorbPointerEvents.h"

#include <QEvent>

namespace Kestrova::Behaviors {

AbsorbPointerEvents::~AbsorbPointerEvents()
{
    Detach();
}

void AbsorbPointerEvents::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    // The element takes every pointer event, so that it is delivered here.
    _buttons = element->acceptedMouseButtons();
    _hover = element->acceptHoverEvents();
    _touch = element->acceptTouchEvents();
    element->setAcceptedMouseButtons(Qt::AllButtons);
    element->setAcceptHoverEvents(true);
    element->setAcceptTouchEvents(true);
    element->installEventFilter(this);
}

void AbsorbPointerEvents::OnDetaching()
{
    if (QQuickItem* element = AssociatedObject()) {
        element->removeEventFilter(this);
        // An item that took only the left button and no hover gets exactly that back, not the
        // widened settings.
        element->setAcceptedMouseButtons(_buttons);
        element->setAcceptHoverEvents(_hover);
        element->setAcceptTouchEvents(_touch);
    }
}

bool AbsorbPointerEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AssociatedObject()) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            event->accept();
            return true;
        default:
            break;
        }
    }
    // Other types, such as key events, go on to the base filter.
    return Behavior::eventFilter(watched, event);
}

} // namespace Kestrova::Behaviors
