#pragma once

#include <QObject>

#include <cmath>

namespace Kestrova::Shared::Canvas::Services::Snapping {
Q_NAMESPACE

// What place of an annotation a snap point is.
enum class SnapPointType {
    None = 0,
    Corner = 1,
    Center = 2,
    Vertex = 3,
};
Q_ENUM_NS(SnapPointType)

// A place that moved things snap to, in page coordinates.
struct SnapPoint
{
    double X = 0;
    double Y = 0;
    SnapPointType PointType = SnapPointType::None;

    double Length() const { return std::hypot(X, Y); }
    SnapPoint Translate(double offsetX, double offsetY) const { return {X + offsetX, Y + offsetY, PointType}; }
    friend bool operator==(const SnapPoint&, const SnapPoint&) = default;
};

// The two orders the snapping service keeps its points in: ascending, with
// not-a-number before every number and equal to itself, so both are strict
// weak orders fit for sorting and binary search.
struct SnapPointOrdering
{
    static bool Less(double a, double b)
    {
        if (std::isnan(a))
            return !std::isnan(b);
        return !std::isnan(b) && a < b;
    }
    static bool LessByX(const SnapPoint& a, const SnapPoint& b) { return Less(a.X, b.X); }
    static bool LessByY(const SnapPoint& a, const SnapPoint& b) { return Less(a.Y, b.Y); }
    // -1, 0 or 1.
    static int CompareByX(const SnapPoint& a, const SnapPoint& b) { return Less(a.X, b.X) ? -1 : Less(b.X, a.X); }
    static int CompareByY(const SnapPoint& a, const SnapPoint& b) { return Less(a.Y, b.Y) ? -1 : Less(b.Y, a.Y); }
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
