/*
 * Keeps the colour picker, the slider's track and the opacity box in step with the panel's values.
 * Values arrive in two ways: the setters store and show them without raising an event to the view
 * model, while the picker, slider and box handlers store them and then raise one. Opacity is a
 * percentage inside the panel and a fraction in the event.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchPanel.h"

#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTextBox.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerBase.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Parts::ContextMenus {

ColorSwatchPanel::ColorSwatchPanel(bool useHighlightColors, QObject* parent)
    : QObject(parent), _useHighlightColors(useHighlightColors)
{
}

QColor ColorSwatchPanel::QmlSelectedColor() const
{
    return ColorPickerBase::ToQColor(_selectedColor);
}

void ColorSwatchPanel::SetSelectedColor(ColorComponents value)
{
    // Stopping on an equal value also ends the loop when a subscriber writes back the colour it
    // was just told of.
    if (value == _selectedColor)
        return;
    _selectedColor = value;
    emit selectedColorChanged();
    UpdateColorPaletteAndSlider();
}

void ColorSwatchPanel::SetIsMultiColored(bool value)
{
    if (value == _isMultiColored)
        return;
    _isMultiColored = value;
    emit isMultiColoredChanged();
    UpdateColorPaletteAndSlider();
}

void ColorSwatchPanel::SetColorOpacityPercentage(double value)
{
    if (value == _colorOpacityPercentage)
        return;
    _colorOpacityPercentage = value;
    emit colorOpacityPercentageChanged();
    UpdateOpacityTextAndSlider();
}

void ColorSwatchPanel::SetIsMultiOpacity(bool value)
{
    if (value == _isMultiOpacity)
        return;
    _isMultiOpacity = value;
    emit isMultiOpacityChanged();
    UpdateOpacityTextAndSlider();
}

void ColorSwatchPanel::SetUseHighlightColors(bool value)
{
    if (value == _useHighlightColors)
        return;
    _useHighlightColors = value;
    emit useHighlightColorsChanged();
}

void ColorSwatchPanel::SetIsAvailableOpacity(bool value)
{
    if (value == _isAvailableOpacity)
        return;
    _isAvailableOpacity = value;
    emit isAvailableOpacityChanged();
}

void ColorSwatchPanel::SetPicker(QQuickItem* value)
{
    if (value == _picker)
        return;
    _picker = value;
    emit pickerChanged();
    UpdateColorPaletteAndSlider();
}

void ColorSwatchPanel::SetOpacityTextBox(Controls::SimpleNumericTextBox* value)
{
    if (value == _opacityTextBox)
        return;
    // Without this a replaced box would go on reporting its input to the panel. The first time
    // there is no connection yet, and the call does nothing.
    QObject::disconnect(_textBoxInput);
    _opacityTextBox = value;
    if (_opacityTextBox) {
        _opacityTextBox->SetMinValue(0);
        _opacityTextBox->SetMaxValue(100);
        _textBoxInput = connect(_opacityTextBox, &Controls::SimpleNumericTextBox::UserInputTriggeredValueChange, this,
                                &ColorSwatchPanel::OnNumericTextBoxUserInput);
    }
    emit opacityTextBoxChanged();
    UpdateOpacityTextAndSlider();
}

void ColorSwatchPanel::UpdateColorPaletteAndSlider()
{
    // The picker may be unset, already destroyed or of another class; then only the track colour
    // is updated.
    if (auto* picker = qobject_cast<ColorPickerBase*>(_picker.data()))
        picker->UpdateColorPalette(_useHighlightColors);
    // Mixed colours have no single end colour, so the track runs to white.
    const QColor end = _isMultiColored ? QColor(Qt::white) : ColorPickerBase::ToQColor(_selectedColor);
    if (end != _gradientEndColor) {
        _gradientEndColor = end;
        emit gradientEndColorChanged();
    }
}

void ColorSwatchPanel::UpdateOpacityTextAndSlider()
{
    if (_isMultiOpacity) {
        WritePanelText(_opacityTextBox, QStringLiteral("-"), false);
        return;
    }
    // The number is rounded like the text: 49.6 gives the value 50 and the text "50". A percentage
    // that is not finite must not reach the box as a value.
    if (_opacityTextBox && std::isfinite(_colorOpacityPercentage))
        _opacityTextBox->SetValue(std::round(_colorOpacityPercentage));
    WritePanelText(_opacityTextBox, Shared::Diagnostics::NumberFormatter::Format(_colorOpacityPercentage, u"F0"), false);
}

void ColorSwatchPanel::OnPickerColorSettled(const QColor& color)
{
    OnPickerColorSettled(ColorPickerBase::FromQColor(color));
}

void ColorSwatchPanel::OnPickerColorSettled(ColorComponents color)
{
    if (color == _selectedColor)
        return;
    // Stored directly, because the event must come last: a subscriber that reads the panel then
    // finds the new colour and track.
    _selectedColor = color;
    emit selectedColorChanged();
    UpdateColorPaletteAndSlider();
    UserInputTriggeredColorChange.Raise(*this, color);
}

void ColorSwatchPanel::NotifyParentOfOpacityChange(double percentage)
{
    if (!std::isfinite(percentage))
        return;
    // Clearing the flag rewrites the box by itself. That matters when the user commits the
    // percentage already stored, since the next call then returns early and "-" would stay.
    SetIsMultiOpacity(false);
    SetColorOpacityPercentage(percentage);
    // 45 is reported as 0.45 and 120 as 1.0. Only the reported value is limited; the stored
    // percentage is kept as given. The event is raised even when the percentage has not changed.
    UserInputTriggeredOpacityChange.Raise(*this, std::clamp(percentage / 100.0, 0.0, 1.0));
}

void ColorSwatchPanel::OnSliderDragCompleted(double endValue)
{
    NotifyParentOfOpacityChange(endValue);
}

bool ColorSwatchPanel::OnSliderKeyUp(int key, double sliderValue)
{
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    // Reporting on release gives one change per key press, however long the key is held.
    NotifyParentOfOpacityChange(sliderValue);
    return true;
}

void ColorSwatchPanel::OnNumericTextBoxUserInput(double value)
{
    NotifyParentOfOpacityChange(value);
}

} // namespace Kestrova::Views::Parts::ContextMenus
