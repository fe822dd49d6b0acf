#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QQuickItem>

namespace Kestrova::Behaviors {

// Key releases stop at the element; key presses pass.
class AbsorbKeyUpEvents : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~AbsorbKeyUpEvents() override;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Kestrova::Behaviors
