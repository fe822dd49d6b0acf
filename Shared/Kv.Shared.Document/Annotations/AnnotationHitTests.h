#pragma once

#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <algorithm>

namespace Kestrova::Shared::Document::Annotations {

// The base hit tests of an annotation against its bounds, shared by every
// back-end so a tap selects the same annotation whichever made it.
struct AnnotationHitTests
{
    // Edges included.
    static bool HitTest(const Types::Geometry::Rectangle2D& bounds, Types::Geometry::Point2D point)
    {
        return point.X() >= bounds.MinX() && point.X() <= bounds.MaxX() && point.Y() >= bounds.MinY() &&
               point.Y() <= bounds.MaxY();
    }

    // The line's box meets the bounds, whichever way the line runs.
    static bool HitTest(const Types::Geometry::Rectangle2D& bounds, const Types::Geometry::Line2D& line)
    {
        const auto a = line.Point1();
        const auto b = line.Point2();
        return std::min(a.X(), b.X()) <= bounds.MaxX() && std::max(a.X(), b.X()) >= bounds.MinX() &&
               std::min(a.Y(), b.Y()) <= bounds.MaxY() && std::max(a.Y(), b.Y()) >= bounds.MinY();
    }

    // Touching rectangles intersect.
    static bool HitTest(const Types::Geometry::Rectangle2D& bounds, const Types::Geometry::Rectangle2D& region)
    {
        return region.MinX() <= bounds.MaxX() && region.MaxX() >= bounds.MinX() && region.MinY() <= bounds.MaxY() &&
               region.MaxY() >= bounds.MinY();
    }

    // By the circle's bounding rectangle.
    static bool HitTest(const Types::Geometry::Rectangle2D& bounds, const Types::Geometry::Circle2D& circle)
    {
        return HitTest(bounds, circle.Bounds());
    }
};

} // namespace Kestrova::Shared::Document::Annotations
