/*
 * Builds a side-bar button from elements placed by hand on a canvas. The icon is there from the
 * start, while the label, arrow and tool tip are created when first needed; OnCanvasReady adds the
 * icon and whichever of the label and arrow exist by then. ArrangeElements sets positions and
 * UpdateVisualState sets colours and opacity, so a setter calls the one its value affects, or
 * both. The label text is held by its Text element alone, so a missing element means an empty
 * label.
 */
#include "Kv.App/Controls/SidebarButton.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

namespace Kestrova::Controls {

using Shared::Services::Extensions::UIFrameworkExtensions;
using Shared::Types::Geometry::Enumerations::RelativePoint;
using Shared::Types::Numerics::UDouble;

SidebarButton::SidebarButton(QQuickItem* parent) : CanvasVisualBase(parent), _icon(CreateIconPresenter())
{
    connect(this, &SidebarButton::iconChanged, this, &SidebarButton::UpdateAccessibleName);
    connect(this, &SidebarButton::labelChanged, this, &SidebarButton::UpdateAccessibleName);
    // Focus can change while the pointer state stays the same, so the tool tip follows it
    // separately from UpdateVisualState.
    connect(this, &QQuickItem::activeFocusChanged, this, &SidebarButton::UpdateToolTip);
}

void SidebarButton::SetIcon(KestrovaIcon value)
{
    if (_icon->Icon() == value)
        return;
    _icon->SetIcon(value);
    Q_EMIT iconChanged();
    ArrangeElements(Bounds());
}

QString SidebarButton::Label() const
{
    return _text ? _text->property("text").toString() : QString();
}

void SidebarButton::SetLabel(const QString& value)
{
    // Without a label Label() is empty, so setting an empty text then does nothing and emits no
    // signal.
    if (value == Label())
        return;
    OnLabelChanged(value);
    Q_EMIT labelChanged();
}

void SidebarButton::OnLabelChanged(const QString& newValue)
{
    if (newValue.isEmpty()) {
        if (_text) {
            RemoveFromCanvas(_text);
            // The QPointer turns null here, so the ArrangeElements call below finds no label and
            // centres the icon.
            delete _text;
        }
    } else {
        if (!_text) {
            _text = CreateElement("Text { enabled: false; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }");
            AddToCanvas(_text);
        }
        if (_text) {
            _text->setProperty("text", newValue);
            _text->setProperty("font.pixelSize", FontSize());
        }
        // The text has to be stored before EnsureToolTip, which reads it back through ToolTip().
        SetToolTip(newValue);
        EnsureToolTip();
    }
    ArrangeElements(Bounds());
    UpdateVisualState();
}

void SidebarButton::SetShowArrow(bool value)
{
    if (_showArrow == value)
        return;
    _showArrow = value;
    OnShowArrowChanged(value);
    Q_EMIT showArrowChanged();
}

void SidebarButton::OnShowArrowChanged(bool isVisible)
{
    if (isVisible && !_arrowIcon) {
        _arrowIcon = CreateIconPresenter();
        _arrowIcon->SetIcon(KestrovaIcon::ArrowRight);
        // The size is fixed here because ArrangeElements only moves the arrow and does not size
        // it.
        _arrowIcon->setSize({ArrowSize, ArrowSize});
        // Without a canvas the arrow just waits; OnCanvasReady adds it.
        if (Canvas()) {
            AddToCanvas(_arrowIcon);
            ArrangeElements(Bounds());
            UpdateVisualState();
        }
    } else if (!isVisible && _arrowIcon) {
        RemoveFromCanvas(_arrowIcon);
        delete _arrowIcon;
    }
}

void SidebarButton::SetIconScale(double value)
{
    // Narrowed before the comparison: a double 0.1 differs from the stored float 0.1, so comparing
    // unconverted values would report a change each time.
    const auto scale = static_cast<float>(value);
    if (_iconScale == scale)
        return;
    _iconScale = scale;
    Q_EMIT iconScaleChanged();
    ArrangeElements(Bounds());
}

void SidebarButton::SetBackgroundHover(QColor value)
{
    _backgroundHover = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarButton::SetForegroundPressed(QColor value)
{
    _foregroundPressed = value;
    Q_EMIT brushesChanged();
    UpdateVisualState();
}

void SidebarButton::OnCanvasReady(QQuickItem*)
{
    AddToCanvas(_icon);
    if (_text)
        AddToCanvas(_text);
    if (_arrowIcon)
        AddToCanvas(_arrowIcon);
}

// The icon gets a square as large as the content's shorter side, at the left with a label and
// centred without one. With content 200 wide and 40 high starting at 0 and a font size of 14, the
// square ends at 40 and the label runs from 54 to 200. The label is measured from the unscaled
// square, so the icon scale does not move it.
void SidebarButton::ArrangeElements(const Rectangle2D& bounds)
{
    const Rectangle2D content = ContentRectangle(bounds);
    const UDouble side = content.ShortestSide();
    const Rectangle2D square = Rectangle2D::FromSquare(0, 0, side)
                                   .AlignWith(content, _text ? RelativePoint::BottomLeft : RelativePoint::BottomCenter);
    PrepareElement(_icon, square.Scale(_iconScale, square.Center()));
    if (_text) {
        const double left = square.MaxX() + FontSize();
        PrepareElement(_text, Rectangle2D(left, content.MinY(), content.MaxX(), content.MaxY()));
    }
    if (_arrowIcon) {
        const Rectangle2D arrow = Rectangle2D::FromSquare(0, 0, UDouble(ArrowSize)).AlignWith(content, RelativePoint::CenterRight);
        UIFrameworkExtensions::SetCanvasOffset(_arrowIcon, arrow.MinX(), arrow.MinY());
    }
}

void SidebarButton::UpdateVisualState()
{
    QQuickItem* canvas = Canvas();
    if (!canvas)
        return;
    canvas->setOpacity(isEnabled() ? 1.0 : OpacityDisabled);
    QColor iconForeground;
    QColor background;
    switch (GetPointerState()) {
    case PointerState::None:
        iconForeground = Foreground();
        background = Background();
        break;
    case PointerState::Hover:
        iconForeground = Foreground();
        background = _backgroundHover;
        break;
    case PointerState::Pressed:
    case PointerState::HoverPressed:
        iconForeground = _foregroundPressed;
        background = _backgroundHover;
        break;
    default:
        // By now the opacity has been set, but the colours and the tool tip are still those of the
        // last valid state.
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pointerState"), static_cast<int>(GetPointerState()), {});
    }
    UpdateToolTip();
    _icon->SetForeground(iconForeground);
    // A QColor that was never set is invalid; it is drawn as transparent, as with a hover colour
    // left unset.
    canvas->setProperty("color", background.isValid() ? background : QColor(Qt::transparent));
    if (_text)
        _text->setProperty("color", iconForeground);
}

void SidebarButton::EnsureToolTip()
{
    if (!_toolTip) {
        // The label's full text over a button that may elide it; shown while
        // the pointer rests on the button or Tab brought focus to it.
        _toolTip = CreateElement("import QtQuick.Controls\n"
                                 "Item { property string tip; property bool show: false\n"
                                 "  readonly property bool shown: ToolTip.visible\n"
                                 "  anchors.fill: parent; ToolTip.text: tip; ToolTip.delay: 500\n"
                                 "  ToolTip.visible: show && tip !== \"\" }");
        if (!_toolTip)
            return;
        // The parent is the button, not the canvas, and the element's anchors take their size from
        // it.
        _toolTip->setParentItem(this);
    }
    _toolTip->setProperty("tip", ToolTip());
    UpdateToolTip();
}

void SidebarButton::UpdateToolTip()
{
    if (!_toolTip)
        return;
    // HoverPressed does not count as over, so a press hides the tip unless the button has focus.
    const bool over = GetPointerState() == PointerState::Hover;
    _toolTip->setProperty("show", isVisible() && (over || hasActiveFocus()));
}

} // namespace Kestrova::Controls
