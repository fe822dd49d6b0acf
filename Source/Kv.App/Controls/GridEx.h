#pragma once

#include <QQuickItem>
#include <QSizeF>

namespace Kestrova::Controls {

// A one-cell grid whose desired size stays what it was while the size
// offered to it stays the same, so a child that grows does not make its
// parents lay out again; a different offered size, or ForceMeasure,
// measures afresh. The desired size is its implicit size.
class GridEx : public QQuickItem
{
    Q_OBJECT

public:
    explicit GridEx(QQuickItem* parent = nullptr);

    // The desired size for the offered size: the children's largest
    // implicit extents, cached as above.
    QSizeF Measure(QSizeF availableSize);
    // Lays every child over the final size; returns it.
    QSizeF Arrange(QSizeF finalSize);
    // Drops the cache and measures again at the current size.
    Q_INVOKABLE void ForceMeasure(const QString& message);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QSizeF MeasureChildren() const;

    bool _isInitialised = false;
    QSizeF _lastAvailableSize;
    QSizeF _cachedMeasuredSize;
};

} // namespace Kestrova::Controls
