#include "Kv.Shared.Document.Portable/PortableGeometry.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "pc_dictionary.h"

#include <span>
#include <vector>

namespace Kestrova::Shared::Document::Portable {

using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

void WriteVertices(pc_dictionary& annot, const QList<Point2D>& vertices, bool polygon)
{
    if (vertices.isEmpty())
        return;
    pc_poly_entries entries;
    entries.polygon = polygon;
    for (const Point2D& p : vertices)
        entries.vertices.push_back(pc_point{p.X(), p.Y()});
    pc_write_poly(annot, entries);
}

Relaid Relayout(const QList<Point2D>& vertices, const Matrix2D& full)
{
    if (vertices.isEmpty())
        return {vertices, Matrix2D()};
    const std::vector<Point2D> points(vertices.begin(), vertices.end());
    const Point2D centre = Rectangle2D::From(std::span<const Point2D>(points)).Center();
    const Matrix2D rotation = Matrix2D::CreateRotation(full.Rotation(), centre);
    const Matrix2D map = full * rotation.Inverse();
    Relaid result{{}, rotation};
    result.vertices.reserve(vertices.size());
    for (const Point2D& p : vertices)
        result.vertices.append(p.Transform(map));
    return result;
}

} // namespace Kestrova::Shared::Document::Portable
