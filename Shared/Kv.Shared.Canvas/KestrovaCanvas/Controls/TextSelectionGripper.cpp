/*
 * Keeps the values a selection handle is drawn with and centres its bar, the PART_Bar template
 * child, under the knob. Values may be set before or after the template is applied: setters store
 * them and signal, and OnApplyTemplate applies the stored scale and size once the bar exists.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionGripper.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

TextSelectionGripper::TextSelectionGripper(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/Themes/Generic/TextSelectionGripper.qml")),
                       parent)
{
}

void TextSelectionGripper::SetSize(double value)
{
    if (_size == value)
        return;
    _size = value;
    UpdateSize();
    Q_EMIT sizeChanged();
}

void TextSelectionGripper::SetStrokeThickness(double value)
{
    _strokeThickness = value;
    Q_EMIT appearanceChanged();
}

void TextSelectionGripper::SetBarHeight(double value)
{
    _barHeight = value;
    Q_EMIT appearanceChanged();
}

void TextSelectionGripper::SetStroke(const QColor& value)
{
    _stroke = value;
    Q_EMIT appearanceChanged();
}

void TextSelectionGripper::SetFill(const QColor& value)
{
    _fill = value;
    Q_EMIT appearanceChanged();
}

void TextSelectionGripper::SetPageScale(double value)
{
    _pageScale = value;
    // Without a bar the scale is only stored. It stretches height alone: inside an outer scale of
    // 1/2, a page scale of 2 leaves a 10-unit bar 10 units long.
    if (_bar)
        AffineTransform2D::Set(_bar, Types::Geometry::Matrix2D::CreateScale(1.0, _pageScale));
    Q_EMIT appearanceChanged();
}

void TextSelectionGripper::UpdateSize()
{
    if (!_bar)
        return;
    _bar->setPosition(QPointF(_size * 0.5, _size));
}

void TextSelectionGripper::OnApplyTemplate()
{
    _bar = GetTemplateChild<QQuickItem>(PartBar);
    if (!_bar)
        return;
    AffineTransform2D::Set(_bar, Types::Geometry::Matrix2D::CreateScale(1.0, _pageScale));
    UpdateSize();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
