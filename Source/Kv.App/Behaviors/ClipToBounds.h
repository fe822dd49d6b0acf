#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QQuickItem>

namespace Kestrova::Behaviors {

// Clips the element's drawing to its own rectangle, whatever its size.
class ClipToBounds : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;

protected:
    // The clip stays after detaching.
    void OnAttached() override;
};

} // namespace Kestrova::Behaviors
