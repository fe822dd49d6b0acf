#include "Kv.Shared.Canvas/Extensions/AccessibleItem.h"

#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace Kestrova::Shared::Canvas::Extensions {

void AccessibleItem::Set(QQuickItem* item, QAccessible::Role role, const QString& name)
{
    if (!item)
        return;
    // The attached object QML's Accessible makes: it marks the item as one
    // the tree shows and answers for its role and name. Looked up each time:
    // the template's cached lookup, made before QtQuick's types are
    // registered, would stay empty for the whole process, Qt's own readers
    // of the tree included.
    const auto attach = qmlAttachedPropertiesFunction(item, &QQuickAccessibleAttached::staticMetaObject);
    if (!attach)
        return;
    auto* attached = qobject_cast<QQuickAccessibleAttached*>(qmlAttachedPropertiesObject(item, attach, true));
    if (!attached)
        return;
    attached->setRole(role);
    attached->setName(name);
}

} // namespace Kestrova::Shared::Canvas::Extensions
