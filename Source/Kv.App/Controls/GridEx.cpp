/*
 * Keeps a cell's desired size steady while its children grow or shrink. A change of the item's
 * explicit size runs Measure and then Arrange. Measure publishes the cached size as the implicit
 * size, and ForceMeasure is the way to take in new child sizes at an unchanged offer.
 */
#include "Kv.App/Controls/GridEx.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;

namespace {

QString SizeText(QSizeF size)
{
    return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
}

} // namespace

GridEx::GridEx(QQuickItem* parent) : QQuickItem(parent) {}

QSizeF GridEx::Measure(QSizeF availableSize)
{
    Logger::AsVerbose(QStringLiteral("Measure"))
        .WithProperty(QStringLiteral("AvailableSize"), SizeText(availableSize))
        .WithProperty(QStringLiteral("Name"), objectName())
        .WithProperty(QStringLiteral("IsInitialised"), _isInitialised)
        .WithProperty(QStringLiteral("LastSize"), SizeText(_lastAvailableSize))
        .WithProperty(QStringLiteral("MeasuredSize"), SizeText(_cachedMeasuredSize))
        .Write();
    const QSizeF measured = MeasureChildren();
    // The children are measured on every call, but the result counts only on the first call or for
    // a new offer. With 100x50 offered twice and a child grown from 20x20 to 40x20 in between, the
    // answer stays 20x20.
    if (!_isInitialised || availableSize != _lastAvailableSize) {
        _cachedMeasuredSize = measured;
        _lastAvailableSize = availableSize;
    }
    _isInitialised = true;
    setImplicitSize(_cachedMeasuredSize.width(), _cachedMeasuredSize.height());
    return _cachedMeasuredSize;
}

QSizeF GridEx::Arrange(QSizeF finalSize)
{
    Logger::AsVerbose(QStringLiteral("Arrange"))
        .WithProperty(QStringLiteral("FinalSize"), SizeText(finalSize))
        .WithProperty(QStringLiteral("Name"), objectName())
        .Write();
    for (QQuickItem* child : childItems()) {
        child->setPosition({0, 0});
        child->setSize(finalSize);
    }
    return finalSize;
}

void GridEx::ForceMeasure(const QString& message)
{
    // With the flag still set, Measure would return the cached size for an unchanged offer. The
    // children are not arranged again here.
    _isInitialised = false;
    Logger::AsVerbose(QStringLiteral("Forcing Measure")).WithProperty(QStringLiteral("Message"), message).Write();
    Measure(size());
}

void GridEx::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The base class must run too: it updates anchors and emits the size signals.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A size that only follows the implicit size is no size offered.
    if (newGeometry.size() != oldGeometry.size() && widthValid() && heightValid()) {
        Measure(newGeometry.size());
        Arrange(newGeometry.size());
    }
}

QSizeF GridEx::MeasureChildren() const
{
    QSizeF result;
    // Width and height grow separately: children of 10x40 and 30x20 give 30x40.
    for (const QQuickItem* child : childItems())
        result = result.expandedTo({child->implicitWidth(), child->implicitHeight()});
    return result;
}

} // namespace Kestrova::Controls
