#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace Kestrova::Behaviors {

// `TextboxFocusBehavior.isFocused` on a text box: true selects all, focuses
// and makes it editable; false makes it read-only again, focus untouched.
class TextboxFocusBehaviorAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFocused READ IsFocused WRITE SetIsFocused NOTIFY isFocusedChanged)

public:
    explicit TextboxFocusBehaviorAttached(QObject* element) : QObject(element) {}
    bool IsFocused() const { return _isFocused; }
    void SetIsFocused(bool value);

Q_SIGNALS:
    void isFocusedChanged();

private:
    bool _isFocused = false;
};

class TextboxFocusBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT
    QML_ATTACHED(TextboxFocusBehaviorAttached)

public:
    using Behavior::Behavior;
    static TextboxFocusBehaviorAttached* qmlAttachedProperties(QObject* element);
    static bool GetIsFocused(QObject* element);
    static void SetIsFocused(QObject* element, bool value);
};

} // namespace Kestrova::Behaviors
