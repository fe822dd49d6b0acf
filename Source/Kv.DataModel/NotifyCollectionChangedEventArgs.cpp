/*
 * Refuses combinations of action, list and index that do not belong together. The constructors of
 * the event arguments template call these functions before they store lists or indexes, so a bad
 * combination ends in an exception and no object. Being outside the template, the checks need no
 * knowledge of the item type.
 */
#include "Kv.DataModel/NotifyCollectionChangedEventArgs.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/ObjectExtensions.h"

namespace Kestrova {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentNullException;

void NotifyCollectionChangedEventArgsChecks::CheckReset(NotifyCollectionChangedAction action)
{
    if (action != NotifyCollectionChangedAction::Reset)
        throw ArgumentException(QStringLiteral("Action must be Reset"), QStringLiteral("action"));
}

void NotifyCollectionChangedEventArgsChecks::CheckChangedItems(NotifyCollectionChangedAction action,
                                                               bool hasChangedItems, int startingIndex)
{
    // Move is refused here too, as it has its own constructor and check.
    if (!Shared::Foundation::ObjectExtensions::IsEqualToOneOf(
            action, {NotifyCollectionChangedAction::Reset, NotifyCollectionChangedAction::Add,
                     NotifyCollectionChangedAction::Remove}))
        throw ArgumentException(QStringLiteral("Action must be Reset, Add, or Remove"), QStringLiteral("action"));
    // The Create functions do not come this way with Reset; a derived class can, through the
    // protected constructor.
    if (action == NotifyCollectionChangedAction::Reset) {
        if (hasChangedItems || startingIndex != -1)
            throw ArgumentException(
                QStringLiteral("When action is Reset, changedItems must be null and startingIndex must be -1"),
                QStringLiteral("action"));
        return;
    }
    // Only a null list is refused. An empty one passes, because the caller reports just whether
    // the pointer is set.
    if (!hasChangedItems)
        throw ArgumentNullException(QStringLiteral("changedItems"),
                                    QStringLiteral("When action is Add or Remove, changedItems must not null."));
    // An index of -1 is allowed and stands for an unknown position, so 0 and -1 pass while -2
    // throws.
    if (startingIndex < -1)
        throw ArgumentException(QStringLiteral("When action is Add or Remove, startingIndex must not be less than -1."),
                                QStringLiteral("startingIndex"));
}

void NotifyCollectionChangedEventArgsChecks::CheckMove(NotifyCollectionChangedAction action, int index)
{
    // The old index is not handed in and so goes unchecked.
    if (action != NotifyCollectionChangedAction::Move || index < 0)
        throw ArgumentException(QStringLiteral("Action must be Move and index >= 0."));
}

} // namespace Kestrova
