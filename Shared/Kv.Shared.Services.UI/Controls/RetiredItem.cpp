/*
 * Takes an item out of its window at once and deletes it later, together with an optional
 * companion made its child.
 */
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Shared::Services::Controls {

void RetireItem(QQuickItem* item)
{
    if (!item)
        return;
    item->setVisible(false);
    item->setParentItem(nullptr);
    // setParentItem cleared only the visual parent; QObject ownership is separate and moves to the
    // engine here.
    if (auto* engine = qmlEngine(item))
        item->setParent(engine);
    item->deleteLater();
}

void RetireItem(QQuickItem* item, QObject* companion)
{
    if (companion && companion != item) {
        // A child is deleted after its parent's bindings are torn down.
        if (item)
            companion->setParent(item);
        else
            companion->deleteLater();
    }
    RetireItem(item);
}

} // namespace Kestrova::Shared::Services::Controls
