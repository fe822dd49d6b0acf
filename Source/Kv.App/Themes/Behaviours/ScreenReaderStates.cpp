/*
 * Supplies the accessibility interface for Qt Quick items and corrects the state it reports.
 * Install registers Factory once, and Factory wraps each accessible item in a StatedQuickItem.
 * That asks ModalFocusRule at every state query, so nothing is cached when a dialog opens or
 * closes.
 */
#include "Kv.App/Themes/Behaviours/ScreenReaderStates.h"

#include "Kv.App/Themes/Behaviours/ComboBoxTextNames.h"
#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"

#include <QAccessible>
#include <QQuickItem>

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace Kestrova::Themes::Behaviours {

namespace {

bool IsFadedOut(const QQuickItem& item)
{
    // Opacity multiplies down the tree, so one ancestor at zero hides the item; at 0.5 it still
    // shows.
    for (const QQuickItem* at = &item; at; at = at->parentItem())
        if (qFuzzyIsNull(at->opacity()))
            return true;
    return false;
}

class StatedQuickItem final : public QAccessibleQuickItem
{
public:
    explicit StatedQuickItem(QQuickItem* item) : QAccessibleQuickItem(item) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        const QQuickItem* shown = item();
        if (!shown)
            return state;
        // Only ever adds invisible: what Qt already reports as hidden stays hidden.
        if (!state.invisible && (IsFadedOut(*shown) || ModalFocusRule::IsBehindModal(*shown)))
            state.invisible = true;
        // isEnabled is also false when an ancestor is disabled.
        if (!shown->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }
};

} // namespace

void ScreenReaderStates::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&ScreenReaderStates::Factory);
}

QAccessibleInterface* ScreenReaderStates::Factory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* item = qobject_cast<QQuickItem*>(object);
    // Null lets Qt ask the other factories.
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    // Answered first for every item, before the combo box's names would be.
    if (item->inherits("QQuickTextField"))
        ComboBoxTextNames::Factory(QStringLiteral("QQuickTextField"), object);
    return new StatedQuickItem(item);
}

} // namespace Kestrova::Themes::Behaviours
