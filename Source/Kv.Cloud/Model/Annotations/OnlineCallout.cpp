/*
 * Reads and edits a text box with a leader whose geometry lives in the annotation record. Points
 * pass from the record through its matrix into a cache that is filled on first use, and the
 * geometry readers work from that cache. The point and box setters change only the cache;
 * EditCallout copies it back to the record together with a fresh matrix. MatrixChanged empties the
 * cache, so a reference into it must not be kept across that call.
 */
#include "Kv.Cloud/Model/Annotations/OnlineCallout.h"

#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

#include <cmath>

namespace Kestrova::Cloud::Model::Annotations {

namespace {

namespace Geo = Shared::Types::Geometry;

// An absolute limit per axis, inclusive: 10.000005 counts as 10, 10.0001 does not. It absorbs
// rounding from matrix mapping, so that an untouched corner is not taken for a moved one.
constexpr double kCalloutCornerTolerance = 0.00001;

bool IsCloseCalloutCoordinate(double a, double b)
{
    return std::abs(a - b) <= kCalloutCornerTolerance;
}

bool IsCloseCorner(Geo::Point2D a, Geo::Point2D b)
{
    return IsCloseCalloutCoordinate(a.X(), b.X()) && IsCloseCalloutCoordinate(a.Y(), b.Y());
}

} // namespace

Shared::Types::Color::ColorComponents OnlineCallout::Background() const
{
    return _annotation.FillColor.value_or(Shared::Types::Color::ColorComponents());
}

Geo::Matrix2D OnlineCallout::Matrix() const
{
    return Matrix3x2DtoExtensions::ToMatrix2D(_annotation.Matrix);
}

const QList<Geo::Point2D>& OnlineCallout::Vertices() const
{
    // The mapped list stays until MatrixChanged resets it, so code that writes the record's
    // vertices or matrix has to keep the cache in step. Any length is accepted here; the count is
    // checked in Vertex and CachedVertices.
    if (!_vertices) {
        const auto matrix = Matrix();
        QList<Geo::Point2D> mapped;
        mapped.reserve(_annotation.Vertices.size());
        for (const auto& vertex : _annotation.Vertices)
            mapped.append(vertex.Transform(matrix));
        _vertices = std::move(mapped);
    }
    return *_vertices;
}

QList<Geo::Point2D>& OnlineCallout::CachedVertices()
{
    // Called for its side effect: it fills the cache, which makes the dereferences below valid.
    Vertices();
    if (_vertices->size() < 4)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A callout needs four vertices."), QStringLiteral("Vertices"));
    return *_vertices;
}

Geo::Point2D OnlineCallout::Vertex(qsizetype index) const
{
    // The check covers indexes 0 to 3, the only ones the callers pass.
    const auto& vertices = Vertices();
    if (vertices.size() < 4)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A callout needs four vertices."), QStringLiteral("Vertices"));
    return vertices[index];
}

void OnlineCallout::SetLineStart(Geo::Point2D value)
{
    CachedVertices()[0] = value;
}

void OnlineCallout::SetLineKnee(Geo::Point2D value)
{
    CachedVertices()[1] = value;
}

Geo::Rectangle2D OnlineCallout::TextContainer() const
{
    return {Vertex(2), Vertex(3)};
}

void OnlineCallout::SetTextContainer(const Geo::Rectangle2D& value)
{
    // The corners are stored as minimum then maximum, whichever way round the rectangle was given.
    // The reference stays valid because both writes go to the same cached list.
    auto& vertices = CachedVertices();
    vertices[2] = Geo::Point2D(value.MinX(), value.MinY());
    vertices[3] = Geo::Point2D(value.MaxX(), value.MaxY());
}

Geo::Point2D OnlineCallout::LineEnd() const
{
    // The leader's end is not stored: it is worked out from the box and the knee at each call, so
    // it follows when either moves.
    return TextContainer().GetNearestSidePoint(LineKnee());
}

Geo::Enumerations::LineEndStyle OnlineCallout::LineEndStyle() const
{
    return CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(_annotation.StrokeEndStyle);
}

std::shared_ptr<Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs>
OnlineCallout::EditCallout(const Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs& args)
{
    // An empty list counts as no vertices at all, so it passes the count check and leaves the
    // geometry alone.
    const bool hasVertices = args.Vertices && !args.Vertices->isEmpty();
    // Every check comes first: a refused edit changes nothing.
    if (hasVertices && args.Vertices->size() != 6)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Expected 6 vertices for callout edit"),
                                                     QStringLiteral("Vertices"));
    // Converted ahead of the first write, so that a failing conversion leaves the record as it
    // was.
    std::optional<float> size;
    if (args.FontSize)
        size = Shared::Types::Numerics::UFloat(static_cast<float>(*args.FontSize)).Value();
    // Only the check inside matters here: a record with fewer than four vertices throws before the
    // colours or the size are touched.
    if (hasVertices)
        CachedVertices();

    // Each old value is read just before it is overwritten, and only for the values the edit
    // carries, so the undo edit touches nothing else.
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    if (args.Foreground) {
        undo->Foreground = Foreground();
        _annotation.StrokeColor = *args.Foreground;
    }
    if (args.Background) {
        undo->Background = Background();
        _annotation.FillColor = *args.Background;
    }
    if (size) {
        // The record keeps a callout's font size in its stroke thickness.
        undo->FontSize = static_cast<double>(_annotation.StrokeThickness);
        _annotation.StrokeThickness = *size;
    }
    if (hasVertices) {
        const auto& next = *args.Vertices;
        // A copy, since the corner tests below compare with the old box while the cache is being
        // changed.
        const auto container = TextContainer();
        // In the corner order read below, so the undo edit gives the old
        // container back.
        undo->Vertices = QList<Geo::Point2D>{LineStart(),
                                             LineKnee(),
                                             Geo::Point2D(container.MinX(), container.MinY()),
                                             Geo::Point2D(container.MinX(), container.MaxY()),
                                             Geo::Point2D(container.MaxX(), container.MaxY()),
                                             Geo::Point2D(container.MaxX(), container.MinY())};
        auto& vertices = CachedVertices();
        vertices[0] = next[0];
        vertices[1] = next[1];
        const auto& c = container;
        // Four corners of one rectangle (an undo, or a container set whole)
        // give it as it is; otherwise one corner moved against the others.
        const bool whole = IsCloseCalloutCoordinate(next[2].X(), next[3].X()) && IsCloseCalloutCoordinate(next[4].X(), next[5].X())
                           && IsCloseCalloutCoordinate(next[2].Y(), next[5].Y()) && IsCloseCalloutCoordinate(next[3].Y(), next[4].Y());
        const Geo::Rectangle2D given(next[2], next[4]);
        // The first corner found to differ is paired with the opposite corner of the old box,
        // which stays fixed. With an old box from (0, 0) to (10, 10) and next[3] moved from (0,
        // 10) to (-2, 12), the new box spans (-2, 12) and (10, 0). If two corners moved, only the
        // first in test order counts; if none did, the box stays.
        if (whole) {
            if (!IsCloseCorner(Geo::Point2D(given.MinX(), given.MinY()), Geo::Point2D(c.MinX(), c.MinY()))
                || !IsCloseCorner(Geo::Point2D(given.MaxX(), given.MaxY()), Geo::Point2D(c.MaxX(), c.MaxY())))
                SetTextContainer(given);
        } else if (!IsCloseCorner(next[3], Geo::Point2D(c.MinX(), c.MaxY())))
            SetTextContainer(Geo::Rectangle2D(next[3], Geo::Point2D(c.MaxX(), c.MinY())));
        else if (!IsCloseCorner(next[4], Geo::Point2D(c.MaxX(), c.MaxY())))
            SetTextContainer(Geo::Rectangle2D(next[4], Geo::Point2D(c.MinX(), c.MinY())));
        else if (!IsCloseCorner(next[2], Geo::Point2D(c.MinX(), c.MinY())))
            SetTextContainer(Geo::Rectangle2D(next[2], Geo::Point2D(c.MaxX(), c.MaxY())));
        else if (!IsCloseCorner(next[5], Geo::Point2D(c.MaxX(), c.MinY())))
            SetTextContainer(Geo::Rectangle2D(next[5], Geo::Point2D(c.MinX(), c.MaxY())));
        // The cached points are already in page space, so the old matrix has to go with the old
        // vertices; left in place, it would be applied to them a second time.
        _annotation.Vertices = *_vertices;
        _annotation.Matrix = Data::Matrix3x2Dto();
    }
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
