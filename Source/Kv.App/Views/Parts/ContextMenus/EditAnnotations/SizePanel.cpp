/*
 * Keeps one size in step between the slider, the number box and the panel's properties. Each
 * setter stores its value, signals it and ends in UpdateSizeTextAndSlider, which corrects the size
 * and writes the box. Committed input from the slider and the box meets in
 * NotifyParentOfSizeChange, which raises the event for the view model.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizePanel.h"

#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTextBox.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Parts::ContextMenus {

SizePanel::SizePanel(QObject* parent) : QObject(parent) {}

void SizePanel::SetMinSize(double value)
{
    if (value == _minSize)
        return;
    _minSize = value;
    emit minSizeChanged();
    UpdateSizeTextAndSlider();
}

void SizePanel::SetMaxSize(double value)
{
    if (value == _maxSize)
        return;
    _maxSize = value;
    emit maxSizeChanged();
    UpdateSizeTextAndSlider();
}

// The raw value is signalled before it is corrected: with limits 1 and 20, a size of 12.34 is
// signalled as 12.34 and then as 12.3.
void SizePanel::SetSize(double value)
{
    if (value == _size)
        return;
    StoreSize(value);
    UpdateSizeTextAndSlider();
}

void SizePanel::StoreSize(double value)
{
    if (value == _size)
        return;
    _size = value;
    emit sizeChanged();
}

void SizePanel::SetIsMultiSize(bool value)
{
    if (value == _isMultiSize)
        return;
    _isMultiSize = value;
    emit isMultiSizeChanged();
    UpdateSizeTextAndSlider();
}

void SizePanel::SetTextBox(Controls::SimpleNumericTextBox* value)
{
    if (value == _textBox)
        return;
    // Without this a replaced box would go on committing sizes to this panel.
    QObject::disconnect(_textBoxInput);
    _textBox = value;
    if (_textBox)
        _textBoxInput = connect(_textBox, &Controls::SimpleNumericTextBox::UserInputTriggeredValueChange, this,
                                &SizePanel::OnNumericTextBoxUserInput);
    emit textBoxChanged();
    UpdateSizeTextAndSlider();
}

double SizePanel::RoundToOneDecimal(double value)
{
    if (!std::isfinite(value))
        return value;
    // Ties to even, the rounding mode in force.
    return std::nearbyint(value * 10.0) / 10.0;
}

void SizePanel::UpdateSizeTextAndSlider()
{
    if (_ignoreEvents)
        return;
    // Not std::clamp: limits set in either order are accepted, the lower
    // one winning, and a NaN size becomes the minimum.
    const double clamped = std::max(_minSize, std::min(_size, _maxSize));
    // A handler of sizeChanged may call a setter again; the guard stops a nested refresh, though
    // the nested value is still stored.
    _ignoreEvents = true;
    StoreSize(clamped);
    if (_textBox) {
        _textBox->SetMinValue(_minSize);
        _textBox->SetMaxValue(_maxSize);
    }
    // A mixed size is clamped but not rounded, and the box gets no SetValue, just the dash.
    if (_isMultiSize) {
        _ignoreEvents = false;
        WritePanelText(_textBox, QStringLiteral("-"), false);
        return;
    }
    StoreSize(RoundToOneDecimal(_size));
    _ignoreEvents = false;
    if (_textBox)
        _textBox->SetValue(_size);
    WritePanelText(_textBox, Shared::Diagnostics::NumberFormatter::Format(_size, u"##0.#"), true);
}

void SizePanel::NotifyParentOfSizeChange(double size)
{
    if (!std::isfinite(size))
        return;
    // Cleared first, so that the refresh in SetSize takes the rounding branch instead of writing
    // the dash.
    SetIsMultiSize(false);
    SetSize(size);
    // Reports the corrected size, even an unchanged one: 50 under a limit of 20 goes out as 20.
    UserInputTriggeredSizeChange.Raise(*this, _size);
}

void SizePanel::OnSliderDragCompleted(double endValue)
{
    NotifyParentOfSizeChange(endValue);
}

bool SizePanel::OnSliderKeyUp(int key, double sliderValue)
{
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    NotifyParentOfSizeChange(sliderValue);
    return true;
}

void SizePanel::OnNumericTextBoxUserInput(double value)
{
    NotifyParentOfSizeChange(value);
}

} // namespace Kestrova::Views::Parts::ContextMenus
