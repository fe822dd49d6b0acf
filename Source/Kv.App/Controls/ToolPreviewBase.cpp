/*
 * Stores the drawing parameters of a tool preview and announces changes to them. The fill, opacity
 * and colour setters emit previewChanged on every call, even for an unchanged value, while the two
 * display-number setters stay silent when nothing changes.
 */
#include "Kv.App/Controls/ToolPreviewBase.h"

namespace Kestrova::Controls {

ToolPreviewBase::ToolPreviewBase(QQuickItem* parent) : QQuickItem(parent) {}

void ToolPreviewBase::SetIsFillApplicable(bool value)
{
    _isFillApplicable = value;
    Q_EMIT previewChanged();
}

void ToolPreviewBase::SetStrokeOpacity(double value)
{
    _strokeOpacity = value;
    Q_EMIT previewChanged();
}

void ToolPreviewBase::SetStrokeColor(Shared::Types::Color::ColorComponents value)
{
    _strokeColor = value;
    Q_EMIT previewChanged();
}

void ToolPreviewBase::SetFillOpacity(double value)
{
    _fillOpacity = value;
    Q_EMIT previewChanged();
}

void ToolPreviewBase::SetFillColor(Shared::Types::Color::ColorComponents value)
{
    _fillColor = value;
    Q_EMIT previewChanged();
}

void ToolPreviewBase::SetDisplayNumber(double value)
{
    if (_displayNumber == value)
        return;
    const double old = _displayNumber;
    _displayNumber = value;
    Q_EMIT displayNumberChanged();
    // Comes after the store and the signal, so directly connected handlers run before the subclass
    // hook, and DisplayNumber() already returns the new value in both.
    OnDisplayNumberChanged(old, value);
}

void ToolPreviewBase::SetIsDisplayNumberRelevant(bool value)
{
    if (_isDisplayNumberRelevant == value)
        return;
    _isDisplayNumberRelevant = value;
    Q_EMIT isDisplayNumberRelevantChanged();
}

} // namespace Kestrova::Controls
