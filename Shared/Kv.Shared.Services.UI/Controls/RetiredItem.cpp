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
    if (auto* engine = qmlEngine(item))
        item->setParent(engine);
    item->deleteLater();
}

} // namespace Kestrova::Shared::Services::Controls
