#pragma once

#include <QAccessible>
#include <QString>

class QQuickItem;

namespace Kestrova::Shared::Canvas::Extensions {

// What a screen reader learns of an item made in C++: the role and name
// QML gives through Accessible.role and Accessible.name. The item then
// shows in the window's accessibility tree, with its place on the screen.
struct AccessibleItem
{
    static void Set(QQuickItem* item, QAccessible::Role role, const QString& name);
};

} // namespace Kestrova::Shared::Canvas::Extensions
