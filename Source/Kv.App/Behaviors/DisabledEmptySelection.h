#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QQuickItem>

namespace Kestrova::Behaviors {

// Keeps a selector from being emptied by the user: a change that only
// removes the current item selects it again.
class DisabledEmptySelection : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;

protected:
    bool Accepts(QObject* element) const override { return element && element->metaObject()->indexOfProperty("currentIndex") >= 0; }
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnElementSelectionChanged();

private:
    int _last = -1;
    QMetaObject::Connection _changed;
};

} // namespace Kestrova::Behaviors
