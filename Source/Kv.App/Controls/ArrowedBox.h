#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.App/Controls/Enums.h"

#include <QMarginsF>
#include <QPointer>

namespace Kestrova::Controls {

// A box with a pointer arrow on its top or left side. Parts
// "PART_LeftArrow" and "PART_TopArrow"; the content goes into
// "PART_ContentPresenter". The arrow sits along its edge by its alignment
// (horizontal for the top arrow, vertical for the left one), kept from the
// edge's ends by ArrowMargin: left and right for the top arrow, top and
// bottom for the left one.
class ArrowedBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::ArrowPlacement placement READ Placement WRITE SetPlacement NOTIFY placementChanged)
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(QMarginsF arrowMargin READ ArrowMargin WRITE SetArrowMargin NOTIFY arrowLayoutChanged)
    Q_PROPERTY(Qt::Alignment arrowHorizontalAlignment READ ArrowHorizontalAlignment WRITE SetArrowHorizontalAlignment
                   NOTIFY arrowLayoutChanged)
    Q_PROPERTY(Qt::Alignment arrowVerticalAlignment READ ArrowVerticalAlignment WRITE SetArrowVerticalAlignment
                   NOTIFY arrowLayoutChanged)

public:
    explicit ArrowedBox(QQuickItem* parent = nullptr);

    ArrowPlacement Placement() const { return _placement; }
    void SetPlacement(ArrowPlacement value);
    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* value);
    QMarginsF ArrowMargin() const { return _arrowMargin; }
    void SetArrowMargin(const QMarginsF& value);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment ArrowHorizontalAlignment() const { return _horizontal; }
    void SetArrowHorizontalAlignment(Qt::Alignment value);
    // Qt::AlignTop, Qt::AlignVCenter or Qt::AlignBottom.
    Qt::Alignment ArrowVerticalAlignment() const { return _vertical; }
    void SetArrowVerticalAlignment(Qt::Alignment value);

Q_SIGNALS:
    void placementChanged();
    void contentChanged();
    void arrowLayoutChanged();

protected:
    void OnApplyTemplate() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Shows the arrow of the placement and hides the other; nothing while
    // either part is missing.
    void SetArrowVisibility();
    void PlaceContent();
    void PlaceArrows();

    ArrowPlacement _placement = ArrowPlacement::Top;
    QPointer<QQuickItem> _content;
    QMarginsF _arrowMargin{16, 16, 16, 16};
    Qt::Alignment _horizontal = Qt::AlignLeft;
    Qt::Alignment _vertical = Qt::AlignTop;
    QPointer<QQuickItem> _leftArrow;
    QPointer<QQuickItem> _topArrow;
};

} // namespace Kestrova::Controls
