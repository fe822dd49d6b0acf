/*
 * Keeps the arrows and the content of a templated box in step with its properties. Each setter
 * ignores an equal value, signals the change and then reruns just the step it affects: visibility,
 * arrow position or content parent. Those steps do nothing for parts that are missing, so
 * properties may be set before the template exists; OnApplyTemplate then runs all three.
 */
#include "Kv.App/Controls/ArrowedBox.h"

namespace Kestrova::Controls {

ArrowedBox::ArrowedBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ArrowedBox.qml")), parent)
{
}

void ArrowedBox::SetPlacement(ArrowPlacement value)
{
    if (_placement == value)
        return;
    _placement = value;
    Q_EMIT placementChanged();
    // Visibility is enough here, because PlaceArrows positions both arrows whichever one is shown.
    SetArrowVisibility();
}

void ArrowedBox::SetContent(QQuickItem* value)
{
    if (_content == value)
        return;
    _content = value;
    Q_EMIT contentChanged();
    PlaceContent();
}

void ArrowedBox::SetArrowMargin(const QMarginsF& value)
{
    if (_arrowMargin == value)
        return;
    _arrowMargin = value;
    Q_EMIT arrowLayoutChanged();
    PlaceArrows();
}

void ArrowedBox::SetArrowHorizontalAlignment(Qt::Alignment value)
{
    if (_horizontal == value)
        return;
    _horizontal = value;
    Q_EMIT arrowLayoutChanged();
    PlaceArrows();
}

void ArrowedBox::SetArrowVerticalAlignment(Qt::Alignment value)
{
    if (_vertical == value)
        return;
    _vertical = value;
    Q_EMIT arrowLayoutChanged();
    PlaceArrows();
}

void ArrowedBox::OnApplyTemplate()
{
    _leftArrow = GetTemplateChild<QQuickItem>(QStringLiteral("PART_LeftArrow"));
    _topArrow = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TopArrow"));
    SetArrowVisibility();
    PlaceArrows();
    PlaceContent();
}

void ArrowedBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    PlaceArrows();
}

void ArrowedBox::PlaceArrows()
{
    // Start, centre or end of an edge of the given length, inside the margins.
    const auto along = [](double length, double arrow, double before, double after, bool centre, bool end) {
        // For an edge of 200, an arrow of 20 and margins of 16, the start is 16, the centre 90 and
        // the end 164. Unequal margins move the centre by their full difference: 30 before and 10
        // after give 110. Centre wins over end, and any other alignment counts as start.
        if (centre)
            return (length - arrow) / 2 + before - after;
        if (end)
            return length - arrow - after;
        return before;
    };
    if (_topArrow)
        _topArrow->setX(along(width(), _topArrow->width(), _arrowMargin.left(), _arrowMargin.right(),
                              _horizontal.testFlag(Qt::AlignHCenter), _horizontal.testFlag(Qt::AlignRight)));
    if (_leftArrow)
        _leftArrow->setY(along(height(), _leftArrow->height(), _arrowMargin.top(), _arrowMargin.bottom(),
                               _vertical.testFlag(Qt::AlignVCenter), _vertical.testFlag(Qt::AlignBottom)));
}

void ArrowedBox::SetArrowVisibility()
{
    if (!_leftArrow || !_topArrow)
        return;
    _topArrow->setVisible(_placement == ArrowPlacement::Top);
    _leftArrow->setVisible(_placement == ArrowPlacement::Left);
}

void ArrowedBox::PlaceContent()
{
    // Null until the template is applied; the content then waits in _content for the call from
    // OnApplyTemplate.
    auto* presenter = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentPresenter"));
    if (presenter && _content)
        _content->setParentItem(presenter);
}

} // namespace Kestrova::Controls
