/*
 * Keeps one flag per text box in an attached object and turns each change of it into focus,
 * selection and read-only state. The static accessors reach the same object: reading never creates
 * it, writing does.
 */
#include "Kv.App/Behaviors/TextboxFocusBehavior.h"

namespace Kestrova::Behaviors {

void TextboxFocusBehaviorAttached::SetIsFocused(bool value)
{
    // A repeated value does nothing, so setting true on a box that has since lost focus does not
    // focus it again; the flag has to pass through false first.
    if (_isFocused == value)
        return;
    _isFocused = value;
    Q_EMIT isFocusedChanged();
    auto* box = qobject_cast<QQuickItem*>(parent());
    if (!box || !(box->inherits("QQuickTextInput") || box->inherits("QQuickTextEdit")))
        return;
    if (value) {
        QMetaObject::invokeMethod(box, "selectAll");
        box->forceActiveFocus(Qt::OtherFocusReason);
        box->setProperty("readOnly", false);
        // Leaving read-only moves the caret to the end: select again.
        QMetaObject::invokeMethod(box, "selectAll");
    } else {
        box->setProperty("readOnly", true);
    }
}

TextboxFocusBehaviorAttached* TextboxFocusBehavior::qmlAttachedProperties(QObject* element)
{
    return new TextboxFocusBehaviorAttached(element);
}

bool TextboxFocusBehavior::GetIsFocused(QObject* element)
{
    auto* attached = qobject_cast<TextboxFocusBehaviorAttached*>(qmlAttachedPropertiesObject<TextboxFocusBehavior>(element, false));
    return attached && attached->IsFocused();
}

void TextboxFocusBehavior::SetIsFocused(QObject* element, bool value)
{
    if (auto* attached = qobject_cast<TextboxFocusBehaviorAttached*>(qmlAttachedPropertiesObject<TextboxFocusBehavior>(element, true)))
        attached->SetIsFocused(value);
}

} // namespace Kestrova::Behaviors
