#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>

namespace Kestrova::Controls::RadialMenu {

// The divider lines between the outer ring's segments; markup only.
class RadialOuterDividers : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor dividerColor READ DividerColor CONSTANT)

public:
    explicit RadialOuterDividers(QQuickItem* parent = nullptr);
    static QColor DividerColor();
    static void Register();
};

} // namespace Kestrova::Controls::RadialMenu
