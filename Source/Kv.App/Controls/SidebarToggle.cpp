#include "Kv.App/Controls/SidebarToggle.h"

#include <algorithm>

namespace Kestrova::Controls {

SidebarToggle::SidebarToggle(QQuickItem* parent) : ToggleVisualBase(parent), _icon(CreateIconPresenter())
{
    connect(this, &SidebarToggle::iconChanged, this, &SidebarToggle::UpdateAccessibleName);
}

void SidebarToggle::SetIconScale(double value)
{
    _iconScale = static_cast<float>(value);
    Q_EMIT iconScaleChanged();
    ArrangeElements(Bounds());
}

void SidebarToggle::SetIconOffset(QPointF value)
{
    _iconOffset = value;
    ArrangeElements(Bounds());
}

void SidebarToggle::SetBackgroundChecked(QColor value)
{
    if (_backgroundChecked == value)
        return;
    _backgroundChecked = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarToggle::SetForegroundChecked(QColor value)
{
    if (_foregroundChecked == value)
        return;
    _foregroundChecked = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarToggle::OnCanvasReady(QQuickItem*)
{
    _selectionVisual = CreateElement("Rectangle { enabled: false; radius: Math.min(width, height) / 2 }");
    AddToCanvas(_selectionVisual);
    AddToCanvas(_icon);
}

void SidebarToggle::ArrangeElements(const Rectangle2D& bounds)
{
    const Rectangle2D content = ContentRectangle(bounds);
    PrepareElement(_selectionVisual, content);
    PrepareElement(_icon, content.Scale(_iconScale, content.Center()).Translate(_iconOffset.x(), _iconOffset.y()));
}

void SidebarToggle::UpdateVisualState()
{
    if (!_selectionVisual)
        return;
    // A press shows the state a release will give.
    const PointerState state = GetPointerState();
    const bool pressed = state == PointerState::Pressed || state == PointerState::HoverPressed;
    float opacity = BackgroundOpacityOff;
    if (IsChecked())
        opacity = pressed ? BackgroundOpacityNormal : BackgroundOpacityFull;
    else if (pressed)
        opacity = BackgroundOpacityFull;
    else if (state == PointerState::Hover)
        opacity = BackgroundOpacityNormal;
    _selectionVisual->setProperty("color", _backgroundChecked.isValid() ? _backgroundChecked : Background());
    _selectionVisual->setOpacity(opacity);
    _icon->SetForeground(IsChecked() && _foregroundChecked.isValid() ? _foregroundChecked : Foreground());
}

} // namespace Kestrova::Controls
