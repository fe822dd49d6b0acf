#pragma once

#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerBase.h"

namespace Kestrova {

// The colour picker whose palette and spectrum alternate (the two toggles
// switch them, highlighter mode hides the toggles). Its swatch grid
// "AllColors" selects the swatch equal to Color; a spectrum change clears
// the selection even when the colour equals a swatch.
class ColorPicker : public ColorPickerBase
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit ColorPicker(QQuickItem* parent = nullptr);

    // Makes both pickers known to QML (import Kestrova.Controls).
    static void Register();

    int SelectedIndex() const { return _selectedIndex; }

    // A click on a swatch of "AllColors"; anything but a colour is ignored.
    Q_INVOKABLE void OnColorItemClick(const QVariant& item);

Q_SIGNALS:
    void selectedIndexChanged();

protected:
    void OnSpectrumChanged() override;
    void OnColorAssigned() override;

private:
    void SetSelectedIndex(int value);

    int _selectedIndex = -1;
};

} // namespace Kestrova
