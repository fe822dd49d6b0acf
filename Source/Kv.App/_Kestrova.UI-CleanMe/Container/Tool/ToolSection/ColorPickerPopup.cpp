/*
 * Builds the flyout's picker on the shared core and pushes the current colour into its palette on
 * request.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"

#include "Kv.App/Controls/Toolbar/ColorPalette.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"

namespace Kestrova {

ColorPickerPopup::ColorPickerPopup(QQuickItem* parent)
    : ColorPickerBase(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ColorPickerPopup.qml")), parent)
{
    ColorPicker::Register();
}

void ColorPickerPopup::EnsureColourSynced()
{
    // Without a "ColorList" part to find, the call does nothing.
    if (auto* list = GetTemplateChild<Controls::Toolbar::ColorPalette>("ColorList"))
        list->SelectedColorChanged(Color());
}

} // namespace Kestrova
