/*
 * Adds a selected swatch index to the shared colour picker core: each colour change looks the
 * colour up in the swatch list, and a spectrum change then clears the result.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"

#include "Kv.App/Controls/Toolbar/ColorPalette.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValuePicker.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova {

ColorPicker::ColorPicker(QQuickItem* parent)
    : ColorPickerBase(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ColorPicker.qml")), parent)
{
    Register();
    // The base constructor fills the palette, but its virtual call cannot reach this class yet, so
    // the lookup is done here: the initial opaque black gives index 32.
    OnColorAssigned();
}

void ColorPicker::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Controls::SaturationValuePicker::Register();
        Controls::Toolbar::ColorPalette::Register();
        qmlRegisterType<ColorPicker>("Kestrova.Controls", 1, 0, "ColorPicker");
        qmlRegisterType<ColorPickerPopup>("Kestrova.Controls", 1, 0, "ColorPickerPopup");
    });
}

void ColorPicker::OnColorItemClick(const QVariant& item)
{
    if (item.metaType() != QMetaType::fromType<QColor>())
        return;
    SetColor(FromQColor(item.value<QColor>()));
}

void ColorPicker::OnSpectrumChanged()
{
    // SyncFromHSV calls this after SetColor, so it overrides a match that OnColorAssigned has just
    // found.
    SetSelectedIndex(-1);
}

void ColorPicker::OnColorAssigned()
{
    SetSelectedIndex(static_cast<int>(AvailableColors().IndexOf(Color())));
}

void ColorPicker::SetSelectedIndex(int value)
{
    if (_selectedIndex == value)
        return;
    _selectedIndex = value;
    Q_EMIT selectedIndexChanged();
}

} // namespace Kestrova
