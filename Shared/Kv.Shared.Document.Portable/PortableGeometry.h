#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "pc_annotation_conventions.h"

#include <QList>

#include <optional>

class pc_dictionary;

namespace Kestrova::Shared::Document::Portable {

inline Types::Geometry::Point2D PointOf(pc_point point) { return {point.x, point.y}; }

// Vertices (and L from the first and last) of a polyline or polygon; an
// empty list writes nothing.
void WriteVertices(pc_dictionary& annot, const QList<Types::Geometry::Point2D>& vertices, bool polygon);

// Vertices mapped by a transform and turned back by its rotation about
// their centre: the rotation goes into the appearance.
struct Relaid
{
    QList<Types::Geometry::Point2D> vertices;
    Types::Geometry::Matrix2D rotation;
};

Relaid Relayout(const QList<Types::Geometry::Point2D>& vertices, const Types::Geometry::Matrix2D& full);

// What maps an appearance's box, drawn with its matrix, onto the owner's
// bounds (the box itself without an owner); the identity, logged, for a
// box without area.
Types::Geometry::Matrix2D AppearanceToAnnotation(const Types::Geometry::Matrix2D& matrix,
                                                 const Types::Geometry::Rectangle2D& bounds,
                                                 const std::optional<Types::Geometry::Rectangle2D>& owner);

} // namespace Kestrova::Shared::Document::Portable
