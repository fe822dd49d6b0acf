#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QQuickItem>

namespace Kestrova::Behaviors {

// Pointer events over the element stop there: presses, moves, releases,
// hovering and the wheel reach nothing behind or around it.
class AbsorbPointerEvents : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~AbsorbPointerEvents() override;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::MouseButtons _buttons;
    bool _hover = false;
    bool _touch = false;
};

} // namespace Kestrova::Behaviors
