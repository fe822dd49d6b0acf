#pragma once

#include <QList>
#include <QPainterPath>

#include <optional>

namespace Kestrova::Controls {

// Area operations of preview shapes, on a grid of 1/1024 unit.
class PathClipping
{
public:
    // The area the stroke of path covers (flat caps, miter joins).
    static QPainterPath StrokeOutline(const QPainterPath& path, double thickness,
                                      const std::optional<QList<double>>& dashes);
    // The nonzero area of subject without that of clip.
    static QPainterPath Difference(const QPainterPath& subject, const QPainterPath& clip);
};

} // namespace Kestrova::Controls
