/*
 * Turns an Enter or Return key press into a press and release of Space when a button has the
 * focus. An application-wide event filter catches the key at the window, before it reaches the
 * focused item; everything that does not qualify goes on unchanged.
 */
#include "Kv.App/Themes/Behaviours/EnterPressesButtons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Themes::Behaviours {

namespace {

bool IsQuickButton(const QQuickItem& item)
{
    return item.inherits("QQuickAbstractButton");
}

} // namespace

void EnterPressesButtons::Install()
{
    // The application owns the filter, and the pointer clears when that filter is destroyed.
    static QPointer<EnterPressesButtons> installed;
    auto* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new EnterPressesButtons(application);
    application->installEventFilter(installed);
}

bool EnterPressesButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so that one is allowed; Ctrl+Enter and the like pass
    // through. Ignoring auto-repeat makes a held key press the button once.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    QQuickItem* focused = window->activeFocusItem();
    if (!focused || !IsQuickButton(*focused) || !focused->isEnabled() || !focused->isVisible())
        return QObject::eventFilter(watched, event);
    // Space's own path through the button: pressed, released, clicked (or toggled).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Both events come back through this filter, but as Space they fail the key test above, so
    // there is no recursion.
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    return true;
}

} // namespace Kestrova::Themes::Behaviours
