#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Behaviors {

// While IsTabStopAllowed is false, focus arriving on the element or inside
// it moves on, in the direction it was travelling (Shift+Tab backwards).
class ConditionalTabStopBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(bool isTabStopAllowed READ IsTabStopAllowed WRITE SetIsTabStopAllowed NOTIFY isTabStopAllowedChanged)

public:
    using Behavior::Behavior;
    bool IsTabStopAllowed() const { return _allowed; }
    void SetIsTabStopAllowed(bool value);
    void DoMoveFocusIfHasFocus();
    void DoMoveFocus(bool forward = true);

Q_SIGNALS:
    void isTabStopAllowedChanged();

protected:
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QQuickWindow* window);
    void OnGotFocus();
    bool HoldsFocus() const;

    bool _allowed = true;
    bool _backward = false;
    bool _moving = false;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowChanged;
    QMetaObject::Connection _focusChanged;
};

} // namespace Kestrova::Behaviors
