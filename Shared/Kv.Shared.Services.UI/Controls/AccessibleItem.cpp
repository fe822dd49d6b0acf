/*
 * Sets and reads accessibility data through the QQuickAccessibleAttached object of an item.
 * Setters ask AccessibleOf to create that object when it is absent, while Role and Name only look,
 * so a query leaves the item as it was. When the attached type is not available, AccessibleOf
 * returns null, setters do nothing and getters give their defaults.
 */
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace Kestrova::Shared::Services::Controls {

namespace {

// Looked up at each call: Qt's own template keeps the first answer, which
// is null for good when asked before Qt Quick's types are registered.
QQuickAccessibleAttached* AccessibleOf(const QQuickItem& item, bool create)
{
    const QQmlAttachedPropertiesFunc attach =
        qmlAttachedPropertiesFunction(nullptr, &QQuickAccessibleAttached::staticMetaObject);
    if (!attach)
        return nullptr;
    // Qt's function takes a non-const QObject, hence the cast; with create false the item gains no
    // attached object.
    return qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject(const_cast<QQuickItem*>(&item), attach, create));
}

} // namespace

void AccessibleItem::SetRole(QQuickItem& item, QAccessible::Role role)
{
    // The first role stays: a later call with another role changes nothing.
    if (auto* accessible = AccessibleOf(item, true); accessible && accessible->role() == QAccessible::NoRole)
        accessible->setRole(role);
}

void AccessibleItem::SetDefaultName(QQuickItem& item, const QString& name)
{
    auto* accessible = AccessibleOf(item, true);
    // An implicit name does not count as explicitly set, so a later default can still replace it.
    if (accessible && !accessible->wasNameExplicitlySet() && accessible->name() != name)
        accessible->setNameImplicitly(name);
}

void AccessibleItem::SetChecked(QQuickItem& item, bool checked)
{
    if (auto* accessible = AccessibleOf(item, true)) {
        // Set even when checked is false, so an item that is off is still known as checkable.
        accessible->set_checkable(true);
        accessible->set_checked(checked);
    }
}

void AccessibleItem::SetSelected(QQuickItem& item, bool selected)
{
    if (auto* accessible = AccessibleOf(item, true)) {
        accessible->set_selectable(true);
        accessible->set_selected(selected);
    }
}

void AccessibleItem::SetIgnored(QQuickItem& item, bool ignored)
{
    if (auto* accessible = AccessibleOf(item, true))
        accessible->setIgnored(ignored);
}

QAccessible::Role AccessibleItem::Role(const QQuickItem& item)
{
    const auto* accessible = AccessibleOf(item, false);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

QString AccessibleItem::Name(const QQuickItem& item)
{
    const auto* accessible = AccessibleOf(item, false);
    return accessible ? accessible->name() : QString();
}

QString AccessibleItem::NameOfText(const QString& text)
{
    // One letter or digit is enough: " Save " gives "Save", while "+" gives an empty string.
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return text.trimmed();
    }
    return {};
}

bool AccessibleItem::IsActivationKey(const QKeyEvent& event)
{
    // The numeric keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter or
    // Shift+Space is refused.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}

} // namespace Kestrova::Shared::Services::Controls
