#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>

namespace Kestrova::Controls::RadialMenu {

// The menu's outer ring behind the expand buttons.
class RadialOuterBackground : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ BorderColor CONSTANT)
    Q_PROPERTY(QColor fillColor READ FillColor CONSTANT)

public:
    explicit RadialOuterBackground(QQuickItem* parent = nullptr);
    // The current radial theme's colours, on every read.
    static QColor BorderColor();
    static QColor FillColor();
    static void Register();
};

} // namespace Kestrova::Controls::RadialMenu
