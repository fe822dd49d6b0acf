#pragma once

#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerBase.h"

namespace Kestrova {

// The colour picker of the toolbar's custom-colour flyout: palette
// ("ColorList", a ColorPalette bound two-way to Color), spectrum and a
// preview shown together.
class ColorPickerPopup : public ColorPickerBase
{
    Q_OBJECT

public:
    explicit ColorPickerPopup(QQuickItem* parent = nullptr);

    // Marks the current colour in "ColorList".
    Q_INVOKABLE void EnsureColourSynced();
};

} // namespace Kestrova
