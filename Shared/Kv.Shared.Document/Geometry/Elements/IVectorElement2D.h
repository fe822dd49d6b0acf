/*
 * Lets callers read the kind, style, transform and bounds of a vector element without knowing its
 * concrete class. There are no setters here, so a holder of this interface can copy an element but
 * not restyle it. Both Clone forms return a new element under shared ownership.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Elements/Enums.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Geometry::Elements {

// A stroked or filled path or a positioned text of an appearance.
class IVectorElement2D
{
public:
    virtual ~IVectorElement2D() = default;

    virtual VectorElementType Type() const = 0;
    virtual Types::Numerics::UFloat StrokeThickness() const = 0;
    virtual Types::Color::ColorComponents Stroke() const = 0;
    virtual Types::Color::ColorComponents Fill() const = 0;
    virtual Types::Geometry::Enumerations::BlendMode2D BlendMode() const = 0;
    virtual Types::Geometry::Matrix2D Transform() const = 0;
    virtual Types::Geometry::Enumerations::CapStyle StartCap() const = 0;
    virtual Types::Geometry::Enumerations::CapStyle EndCap() const = 0;
    virtual Types::Geometry::Enumerations::LineJoin LineJoin() const = 0;
    virtual Types::Numerics::UDouble MiterLimit() const = 0;
    // Absent for a solid stroke.
    virtual const std::optional<QList<double>>& DashedPattern() const = 0;
    virtual std::shared_ptr<IVectorElement2D> Clone() const = 0;
    // What the matrix acts on depends on the element: Path2D maps its figures and keeps Transform,
    // while Text2D keeps its text and multiplies the matrix into Transform.
    virtual std::shared_ptr<IVectorElement2D> Clone(const Types::Geometry::Matrix2D& matrix) const = 0;
    virtual Types::Geometry::Rectangle2D ComputeBounds() const = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
