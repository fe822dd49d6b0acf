#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <vector>

namespace Kestrova::Shared::Canvas::Services::Snapping {

// The answer to one snap query.
class SnapResult
{
public:
    // Added to what the caller moves.
    Types::Geometry::Point2D Displacement;
    bool IsSnappedOnX = false;
    bool IsSnappedOnY = false;
    // The coordinates snapped to; 0 on an axis that did not snap.
    double SnapX = 0;
    double SnapY = 0;
    std::vector<SnapLine> AlignmentLines;

    // In the current culture, with the number of alignment lines.
    QString ToString() const;
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
