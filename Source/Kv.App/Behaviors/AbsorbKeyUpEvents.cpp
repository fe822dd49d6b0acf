/*
 * Swallows key releases sent to one item by filtering its events from attach until detach. The
 * destructor detaches itself, because once the base destructor runs, this class's OnDetaching can
 * no longer be reached.
 */
#include "Kv.App/Behaviors/AbsorbKeyUpEvents.h"

#include <QEvent>

namespace Kestrova::Behaviors {

AbsorbKeyUpEvents::~AbsorbKeyUpEvents()
{
    Detach();
}

void AbsorbKeyUpEvents::OnAttached() { AssociatedObject()->installEventFilter(this); }

void AbsorbKeyUpEvents::OnDetaching()
{
    if (QQuickItem* element = AssociatedObject())
        element->removeEventFilter(this);
}

bool AbsorbKeyUpEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AssociatedObject() && event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return Behavior::eventFilter(watched, event);
}

} // namespace Kestrova::Behaviors
