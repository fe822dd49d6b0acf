/*
 * Puts a selector's previous index back when the selection is cleared while that index still
 * exists.
 */
#include "Kv.App/Behaviors/DisabledEmptySelection.h"

namespace Kestrova::Behaviors {

void DisabledEmptySelection::OnAttached()
{
    _last = AssociatedObject()->property("currentIndex").toInt();
    _changed = connect(AssociatedObject(), SIGNAL(currentIndexChanged()), this, SLOT(OnElementSelectionChanged()));
}

void DisabledEmptySelection::OnDetaching() { disconnect(_changed); }

void DisabledEmptySelection::OnElementSelectionChanged()
{
    QQuickItem* selector = AssociatedObject();
    const int now = selector->property("currentIndex").toInt();
    const int removed = std::exchange(_last, now);
    const int count = selector->property("count").toInt();
    // With 3 items, a change from 2 to -1 is undone. Had item 2 itself been removed, count would
    // be 2 and the selection stays empty.
    if (now < 0 && removed >= 0 && removed < count) {
        _last = removed;
        selector->setProperty("currentIndex", removed);
    }
}

} // namespace Kestrova::Behaviors
