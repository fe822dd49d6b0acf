/*
 * Keeps a selected colour, a list of colours and a button flag for a templated QML control. The
 * setters store and signal only when the value differs, so two-way bindings settle instead of
 * looping. QML sees the colour as a QColor and C++ callers use ColorComponents; both routes meet
 * in SetSelectedColor.
 */
#include "Kv.App/Controls/Toolbar/ToolbarColorPicker.h"

#include "Kv.App/Controls/Toolbar/ColorPalette.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::Toolbar {

ToolbarColorPicker::ToolbarColorPicker(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ToolbarColorPicker.qml")), parent)
{
    Register();
}

ToolbarColorPicker::~ToolbarColorPicker()
{
    delete TemplateRoot();
}

void ToolbarColorPicker::Register()
{
    static std::once_flag once;
    // The constructor calls Register, so call_once keeps the types from being registered again
    // with each new control.
    std::call_once(once, [] {
        ColorPicker::Register();
        qmlRegisterType<ToolbarColorPicker>("Kestrova.Controls", 1, 0, "ToolbarColorPicker");
    });
}

void ToolbarColorPicker::SetSelectedColor(ColorComponents value)
{
    if (_selectedColor == value)
        return;
    _selectedColor = value;
    Q_EMIT selectedColorChanged();
}

void ToolbarColorPicker::SetColours(const QVariantList& value)
{
    if (_colours == value)
        return;
    _colours = value;
    Q_EMIT coloursChanged();
}

void ToolbarColorPicker::SetShowCustomColourButton(bool value)
{
    if (_showCustomColourButton == value)
        return;
    _showCustomColourButton = value;
    Q_EMIT showCustomColourButtonChanged();
}

void ToolbarColorPicker::OnPopupOpened()
{
    // The pop-up is a template part, looked up at each opening; if it or its ColorList is absent,
    // nothing is marked.
    auto* popup = GetTemplateChild<ColorPickerPopup>("ColorPickerPopup");
    if (!popup)
        return;
    if (auto* list = popup->GetTemplateChild<ColorPalette>("ColorList"))
        list->SelectedColorChanged(popup->Color());
}

QColor ToolbarColorPicker::QmlSelectedColor() const
{
    return QColor(_selectedColor.Red(), _selectedColor.Green(), _selectedColor.Blue(), _selectedColor.Alpha());
}

void ToolbarColorPicker::SetQmlSelectedColor(const QColor& value)
{
    // Channels are cut to 8 bits here, so two QColors that differ only below that precision count
    // as the same colour and raise no signal.
    const QColor rgb = value.toRgb();
    SetSelectedColor(ColorComponents(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                                     static_cast<uint8_t>(rgb.blue()), static_cast<uint8_t>(rgb.alpha())));
}

} // namespace Kestrova::Controls::Toolbar
