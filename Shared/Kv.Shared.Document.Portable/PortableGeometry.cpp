/*
 * Prepares annotation geometry for the dictionary and for appearances: vertices are written as
 * entries, a transform of vertices is split into a rotation and a remainder, and an appearance box
 * is fitted to its owner's bounds. In the matrix products the left factor is applied first.
 */
#include "Kv.Shared.Document.Portable/PortableGeometry.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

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
    // No points means no centre to turn about, so the rotation is the identity.
    if (vertices.isEmpty())
        return {vertices, Matrix2D()};
    const std::vector<Point2D> points(vertices.begin(), vertices.end());
    // The centre of the bounding box of the vertices before the transform, not their average.
    const Point2D centre = Rectangle2D::From(std::span<const Point2D>(points)).Center();
    const Matrix2D rotation = Matrix2D::CreateRotation(full.Rotation(), centre);
    // Applying map and then rotation gives full again, so nothing is lost by the split. If full is
    // a pure turn of 30 degrees about this centre, map is the identity: the vertices stay and the
    // appearance takes the whole turn.
    const Matrix2D map = full * rotation.Inverse();
    Relaid result{{}, rotation};
    result.vertices.reserve(vertices.size());
    for (const Point2D& p : vertices)
        result.vertices.append(p.Transform(map));
    return result;
}

Matrix2D AppearanceToAnnotation(const Matrix2D& matrix, const Rectangle2D& bounds,
                                const std::optional<Rectangle2D>& owner)
{
    // The upright box around the transformed bounds, so a rotating matrix makes it larger than the
    // bounds.
    const Rectangle2D box = bounds.Transform(matrix).Bounds();
    const Rectangle2D target = owner ? *owner : box;
    // A box without area cannot be scaled onto anything.
    if (!box.IsValid() || !box.HasDimensions()) {
        Diagnostics::Logging::Logger::AsInformation(QStringLiteral("Invalid Transform Appearance Box"))
            .WithProperty(QStringLiteral("transformedAppearanceBox"), box.ToString())
            .WithProperty(QStringLiteral("Matrix"), matrix.ToString())
            .WithProperty(QStringLiteral("Bounds"), target.ToString())
            .Write();
        return Matrix2D();
    }
    // Moves the box to the origin, scales it, then moves it to the target. A box from (10,0) to
    // (30,10) and a target from (100,50) to (140,70) give a scale of 2 both ways, and the corner
    // (30,10) goes through (20,10) and (40,20) to (140,70).
    return Matrix2D::CreateTranslation(-box.MinX(), -box.MinY()) *
           Matrix2D::CreateScale(target.Width().Value() / box.Width().Value(), target.Height().Value() / box.Height().Value()) *
           Matrix2D::CreateTranslation(target.MinX(), target.MinY());
}

} // namespace Kestrova::Shared::Document::Portable
