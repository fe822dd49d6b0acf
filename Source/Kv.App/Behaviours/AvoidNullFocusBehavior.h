#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviours {

// When the element loses focus and focus falls to nothing (the window's
// own content item), focus goes to the view's root item, else to the next
// item in tab order.
class AvoidNullFocusBehavior : public Behaviors::Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    QCoro::Task<void> OnLostFocus(QPointer<QQuickItem> element);

    QMetaObject::Connection _focusChanged;
};

} // namespace Kestrova::Behaviours
