#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include "pc_annotation_conventions.h"

#include <QList>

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

} // namespace Kestrova::Shared::Document::Portable
