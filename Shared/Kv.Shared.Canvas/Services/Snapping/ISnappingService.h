#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapPoint.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <Qt>

#include <memory>
#include <optional>
#include <span>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Canvas::Services::Snapping {

// Pulls what the user moves onto the registered points of other
// annotations, and rotations and strokes onto round angles. Callers
// register when a gesture starts, query on every move and clear at its end.
// Page coordinates; thresholds in display pixels over the page scale. UI
// thread only.
class ISnappingService
{
public:
    virtual ~ISnappingService() = default;

    virtual Types::Numerics::Angle SnapRotation(Types::Numerics::Angle angle, Qt::KeyboardModifiers modifiers) const = 0;
    virtual Types::Geometry::Point2D SnapPointToAngle(Types::Geometry::Point2D start,
                                                      Types::Geometry::Point2D end) const = 0;
    virtual SnapResult SnapToPoint(std::span<const SnapPoint> sourceSnapPoints, Qt::KeyboardModifiers modifiers,
                                   double pageScale) const = 0;
    virtual void RegisterSnapPoint(const SnapPoint& snapPoint) = 0;
    virtual void RegisterSnapPoints(std::span<const SnapPoint> snapPoints) = 0;
    // Replaces every registered point with those of the annotations, and
    // holds the page's calibration (none clears it) for the rounding.
    virtual void RegisterSnapPoints(
        std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations,
        std::optional<Document::Data::DataMeasure> calibration) = 0;
    virtual void ClearSnapPoints() = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
