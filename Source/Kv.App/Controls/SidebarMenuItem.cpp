/*
 * Draws a checkable menu item with an icon, an optional label and two rectangles that exist only
 * while they show: a background while the item is checked or the pointer state is not None, and an
 * accent bar while it is checked. UpdateVisualState creates, colours and deletes the rectangles
 * and ends with ArrangeElements, which gives new ones their place. Setters for colours go through
 * UpdateVisualState, while those for the icon's scale and offset only arrange.
 */
#include "Kv.App/Controls/SidebarMenuItem.h"

namespace Kestrova::Controls {

using Shared::Types::Geometry::Enumerations::RelativePoint;

SidebarMenuItem::SidebarMenuItem(QQuickItem* parent) : ToggleVisualBase(parent), _icon(CreateIconPresenter())
{
    connect(this, &SidebarMenuItem::iconChanged, this, &SidebarMenuItem::UpdateAccessibleName);
    connect(this, &SidebarMenuItem::labelChanged, this, &SidebarMenuItem::UpdateAccessibleName);
    SetAccessibleRole(QAccessible::MenuItem);
}

QString SidebarMenuItem::Label() const
{
    return _text ? _text->property("text").toString() : QString();
}

void SidebarMenuItem::SetLabel(const QString& value)
{
    if (value == Label())
        return;
    if (value.isEmpty()) {
        // Whether there is a label is told by testing _text, so the member has to read as null
        // once its element is deleted.
        delete _text;
    } else {
        if (!_text) {
            _text = CreateElement("Text { enabled: false; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }");
            AddToCanvas(_text);
        }
        if (_text) {
            _text->setProperty("text", value);
            _text->setProperty("font.pixelSize", FontSize());
        }
        SetToolTip(value);
    }
    Q_EMIT labelChanged();
    ArrangeElements(Bounds());
    UpdateVisualState();
}

void SidebarMenuItem::SetIconScale(double value)
{
    _iconScale = static_cast<float>(value);
    Q_EMIT iconScaleChanged();
    ArrangeElements(Bounds());
}

void SidebarMenuItem::SetIconOffset(QPointF value)
{
    _iconOffset = value;
    ArrangeElements(Bounds());
}

void SidebarMenuItem::SetAccent(QColor value)
{
    _accent = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarMenuItem::SetBackgroundChecked(QColor value)
{
    if (_backgroundChecked == value)
        return;
    _backgroundChecked = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarMenuItem::SetForegroundChecked(QColor value)
{
    if (_foregroundChecked == value)
        return;
    _foregroundChecked = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarMenuItem::OnCanvasReady(QQuickItem*)
{
    // The rectangles need no adding here: UpdateVisualState makes them, and it returns early while
    // there is no canvas.
    AddToCanvas(_icon);
    if (_text)
        AddToCanvas(_text);
}

void SidebarMenuItem::ArrangeElements(const Rectangle2D& bounds)
{
    ArrangeIcon(bounds);
    ArrangeLabel(bounds);
    if (_backgroundVisual)
        PrepareElement(_backgroundVisual, bounds);
    ArrangeAccentVisual(bounds);
}

void SidebarMenuItem::ArrangeIcon(const Rectangle2D& bounds)
{
    const Rectangle2D content = ContentRectangle(bounds);
    const Rectangle2D square = Rectangle2D::FromSquare(0, 0, content.ShortestSide())
                                   .AlignWith(content, _text ? RelativePoint::BottomLeft : RelativePoint::BottomCenter);
    // Scaled about its own centre first and moved afterwards, so the offset is not multiplied by
    // the scale.
    PrepareElement(_icon, square.Scale(_iconScale, square.Center()).Translate(_iconOffset.x(), _iconOffset.y()));
}

void SidebarMenuItem::ArrangeLabel(const Rectangle2D& bounds)
{
    if (!_text)
        return;
    const Rectangle2D content = ContentRectangle(bounds);
    // The content height stands for the side of the icon's square, which holds while the content
    // is at least as wide as it is high. With content starting at 8, a height of 40 and a font
    // size of 14, the label starts at 62, whatever the icon's scale or offset.
    const double left = content.MinX() + static_cast<double>(content.Height()) + FontSize();
    PrepareElement(_text, Rectangle2D(left, content.MinY(), content.MaxX(), content.MaxY()));
}

void SidebarMenuItem::ArrangeAccentVisual(const Rectangle2D& bounds)
{
    if (!_accentVisual)
        return;
    // Invalid bounds give a bar of zero height ending at MinX; valid ones give a bar of
    // AccentWidth just inside the right edge, over the full height.
    const bool valid = bounds.IsValid();
    const double height = valid ? static_cast<double>(bounds.Height()) : 0;
    const double maxX = valid ? bounds.MaxX() : bounds.MinX();
    PrepareElement(_accentVisual, Rectangle2D(maxX - AccentWidth, bounds.MinY(), maxX, bounds.MinY() + height));
}

void SidebarMenuItem::UpdateVisualState()
{
    QQuickItem* canvas = Canvas();
    if (!canvas)
        return;
    canvas->setOpacity(isEnabled() ? 1.0 : OpacityDisabled);
    const bool hover = GetPointerState() != PointerState::None;
    const bool showBackground = IsChecked() || hover;
    if (showBackground && !_backgroundVisual) {
        // The negative z keeps the background behind the icon and label although it is added after
        // them.
        _backgroundVisual = CreateElement("Rectangle { enabled: false; z: -1 }");
        AddToCanvas(_backgroundVisual);
    } else if (!showBackground && _backgroundVisual) {
        delete _backgroundVisual;
    }
    if (IsChecked() && !_accentVisual) {
        _accentVisual = CreateElement("Rectangle { enabled: false }");
        AddToCanvas(_accentVisual);
    } else if (!IsChecked() && _accentVisual) {
        delete _accentVisual;
    }
    if (_backgroundVisual) {
        // Without a valid checked colour the ordinary background colour is used, for hover as well
        // as for the checked state.
        _backgroundVisual->setProperty("color", _backgroundChecked.isValid() ? _backgroundChecked : Background());
        // A press shows the state a release will give.
        const PointerState state = GetPointerState();
        const bool pressed = state == PointerState::Pressed || state == PointerState::HoverPressed;
        // Full when exactly one of checked and pressed holds: an unchecked item turns full on a
        // press, a checked one drops to normal, and an unchecked one under a resting pointer is
        // normal.
        _backgroundVisual->setOpacity(IsChecked() != pressed ? BackgroundOpacityFull : BackgroundOpacityNormal);
    }
    if (_accentVisual)
        _accentVisual->setProperty("color", _accent);
    // Only the icon takes the checked colour; the label keeps the ordinary foreground.
    _icon->SetForeground(IsChecked() && _foregroundChecked.isValid() ? _foregroundChecked : Foreground());
    if (_text)
        _text->setProperty("color", Foreground());
    ArrangeElements(Bounds());
}

} // namespace Kestrova::Controls
