#pragma once

#include "Kv.App/Behaviors/Behavior.h"

namespace Kestrova::Behaviours {

// Closes a tool tip that came up at offset (0, 0), which would otherwise
// stay stuck in the corner.
class ToolTipStickyFixBehvaior : public Behaviors::Behavior<QObject>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~ToolTipStickyFixBehvaior() override;

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnLoaded();
};

} // namespace Kestrova::Behaviours
