/*
 * Gives the text field inside a combo box an accessible name that follows what it shows. The
 * accessibility factory spots a text field and queues Follow, which checks that its parent is a
 * combo box and attaches one namer to it. The namer then renames the field whenever either item's
 * text changes.
 */
#include "Kv.App/Themes/Behaviours/ComboBoxTextNames.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QAccessible>
#include <QMetaObject>
#include <QQuickItem>
#include <QString>

namespace Kestrova::Themes::Behaviours {

using Shared::Services::Controls::AccessibleItem;

void ComboBoxTextNames::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&ComboBoxTextNames::Factory);
}

QAccessibleInterface* ComboBoxTextNames::Factory(const QString& className, QObject* object)
{
    // Qt also asks with the names of base classes, so types derived from the text field match too.
    // Null passes the query on.
    if (className != u"QQuickTextField")
        return nullptr;
    // Named after this query: a change of name must not reach the
    // accessibility machinery while it makes this very interface.
    QPointer<QQuickItem> text = qobject_cast<QQuickItem*>(object);
    if (text)
        QMetaObject::invokeMethod(
            text, [text] { Follow(text); }, Qt::QueuedConnection);
    return nullptr;
}

void ComboBoxTextNames::Follow(QQuickItem* text)
{
    QQuickItem* combo = text ? text->parentItem() : nullptr;
    // The namer is a direct child of the text, so finding one means the text is already followed.
    if (!combo || !combo->inherits("QQuickComboBox") || text->findChild<ComboBoxTextNames*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ComboBoxTextNames(*text, *combo);
}

ComboBoxTextNames::ComboBoxTextNames(QQuickItem& text, QQuickItem& combo) : QObject(&text), _text(&text), _combo(&combo)
{
    connect(&combo, SIGNAL(displayTextChanged()), this, SLOT(Rename()));
    connect(&text, SIGNAL(textChanged()), this, SLOT(Rename()));
    Rename();
}

void ComboBoxTextNames::Rename()
{
    if (!_text || !_combo)
        return;
    const QString shown = _text->property("text").toString();
    // An empty field falls back to the combo box's display text: with no text and a displayText of
    // "Small", the name is "Small".
    AccessibleItem::SetDefaultName(*_text, shown.isEmpty() ? _combo->property("displayText").toString() : shown);
}

} // namespace Kestrova::Themes::Behaviours
