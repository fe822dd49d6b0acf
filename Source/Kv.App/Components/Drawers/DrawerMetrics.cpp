/*
 * Works out how wide or high an opened drawer must be from the sizes and margins of its elements.
 * The methods that markup calls turn a list of items into extents along one axis, then hand them
 * to the static ones, which only do arithmetic and need no live items.
 */
#include "Kv.App/Components/Drawers/DrawerMetrics.h"

#include <QQuickItem>

#include <cmath>
#include <vector>

namespace Kestrova::Components {

namespace {

// One NaN or infinity would spoil the whole total, so either counts as 0; negative values pass
// unchanged.
double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double Sum(std::span<const DrawerExtent> elements)
{
    double total = 0;
    for (const DrawerExtent& e : elements)
        total += Finite(e.MarginBefore) + Finite(e.Size) + Finite(e.MarginAfter);
    return total;
}

// The layout's attached object is a child of its item; its class is private.
QObject* LayoutAttached(const QQuickItem* item)
{
    for (QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickLayoutAttached") == 0)
            return child;
    }
    // Without an attached layout the margins stay at 0.
    return nullptr;
}

std::vector<DrawerExtent> Extents(const QVariantList& items, bool horizontal)
{
    std::vector<DrawerExtent> extents;
    extents.reserve(static_cast<std::size_t>(items.size()));
    for (const QVariant& value : items) {
        // A null entry or an object that is not a QQuickItem gives null here and is left out.
        const auto* item = qobject_cast<const QQuickItem*>(value.value<QObject*>());
        if (!item)
            continue;
        DrawerExtent e;
        e.Size = horizontal ? item->implicitWidth() : item->implicitHeight();
        if (const QObject* layout = LayoutAttached(item)) {
            e.MarginBefore = layout->property(horizontal ? "leftMargin" : "topMargin").toDouble();
            e.MarginAfter = layout->property(horizontal ? "rightMargin" : "bottomMargin").toDouble();
        }
        extents.push_back(e);
    }
    return extents;
}

} // namespace

double DrawerMetrics::LeftTargetWidth(std::span<const DrawerExtent> elements)
{
    // An element of 40 with margins of 4 on both sides gives 48 + 16 = 64; no elements give 16.
    return Sum(elements) + LeftDrawerExtra;
}

double DrawerMetrics::DownTargetHeight(std::span<const DrawerExtent> elements)
{
    return Sum(elements);
}

double DrawerMetrics::leftTargetWidth(const QVariantList& items) const
{
    const auto extents = Extents(items, true);
    return LeftTargetWidth(extents);
}

double DrawerMetrics::downTargetHeight(const QVariantList& items) const
{
    const auto extents = Extents(items, false);
    return DownTargetHeight(extents);
}

} // namespace Kestrova::Components
