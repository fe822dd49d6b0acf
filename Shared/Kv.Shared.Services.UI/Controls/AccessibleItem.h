#pragma once

#include <QAccessible>
#include <QString>

class QKeyEvent;
class QQuickItem;

namespace Kestrova::Shared::Services::Controls {

// What a screen reader learns of an item that Qt Quick Controls did not
// make: its role, its name and its checked or selected state. They live on
// the item's Accessible attached object, the one the markup's `Accessible.`
// settings write, so a view that names or casts a control itself wins over
// these defaults. Without Qt Quick's types (no engine yet) nothing is set.
class AccessibleItem
{
public:
    // Gives the item the role unless it has one already.
    static void SetRole(QQuickItem& item, QAccessible::Role role);
    // The name the item has until its markup names it.
    static void SetDefaultName(QQuickItem& item, const QString& name);
    // A checkable item (a toggle, a check box) and whether it is on.
    static void SetChecked(QQuickItem& item, bool checked);
    // A tab or list entry that is the chosen one.
    static void SetSelected(QQuickItem& item, bool selected);
    // Left out of what a screen reader is told (a control that does nothing now).
    static void SetIgnored(QQuickItem& item, bool ignored);

    // What a screen reader hears; NoRole and an empty name for an item that
    // has no Accessible attached object.
    static QAccessible::Role Role(const QQuickItem& item);
    static QString Name(const QQuickItem& item);

    // A visible text as a name: one without a letter or a digit is a glyph
    // that stands for an icon ("\u2715", "+") and names nothing.
    static QString NameOfText(const QString& text);

    // Enter, Return or Space, not repeated by a held key: what presses a
    // focused button.
    static bool IsActivationKey(const QKeyEvent& event);
};

} // namespace Kestrova::Shared::Services::Controls
