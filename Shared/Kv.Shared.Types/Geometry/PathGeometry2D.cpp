/*
 * Holds a list of figures and works on a path by passing each request to them in order. Counts are
 * summed, text is joined, and copies, transforms and reductions collect new figures in a new path
 * that keeps the fill rule. The figure pointers are used without a null check, so the list must
 * hold real figures.
 */
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "Kv.Shared.Types/Geometry/PathTextReader.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <string>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;

PathGeometry2D::PathGeometry2D(Figure figure)
{
    _figures.push_back(std::move(figure));
}

PathGeometry2D::PathGeometry2D(QStringView abbreviated)
{
    // The reader fills _figures directly; _fillRule keeps its default.
    PathTextReader::Read(abbreviated, _figures);
}

uint64_t PathGeometry2D::LineCount() const
{
    // The sum is 64 bits wide because each figure already reports a 32-bit count.
    uint64_t count = 0;
    for (const Figure& figure : _figures)
        count += figure->LineCount();
    return count;
}

uint64_t PathGeometry2D::ArcCount() const
{
    uint64_t count = 0;
    for (const Figure& figure : _figures)
        count += figure->ArcCount();
    return count;
}

uint64_t PathGeometry2D::CubicBezierCount() const
{
    uint64_t count = 0;
    for (const Figure& figure : _figures)
        count += figure->CubicBezierCount();
    return count;
}

uint64_t PathGeometry2D::QuadraticBezierCount() const
{
    uint64_t count = 0;
    for (const Figure& figure : _figures)
        count += figure->QuadraticBezierCount();
    return count;
}

QString PathGeometry2D::Abbreviation() const
{
    size_t segments = 0;
    // The extra one stands for the figure's own M part. Two figures of three segments reserve 8 *
    // 24 = 192 characters; this is only an estimate, and longer text still grows the string.
    for (const Figure& figure : _figures)
        segments += figure->Segments().size() + 1;
    std::string text;
    text.reserve(segments * 24);
    for (const Figure& figure : _figures)
        figure->AppendAbbreviation(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A deep copy: the figures are cloned as well, so the new path shares none of them.
std::shared_ptr<PathGeometry2D> PathGeometry2D::Clone() const
{
    auto path = std::make_shared<PathGeometry2D>();
    path->_fillRule = _fillRule;
    path->_figures.reserve(_figures.size());
    for (const Figure& figure : _figures)
        path->_figures.push_back(figure->Clone());
    return path;
}

std::shared_ptr<PathGeometry2D> PathGeometry2D::Clone(const Matrix2D& matrix) const
{
    auto path = std::make_shared<PathGeometry2D>();
    path->_fillRule = _fillRule;
    path->_figures.reserve(_figures.size());
    for (const Figure& figure : _figures)
        path->_figures.push_back(figure->Transform(matrix));
    return path;
}

std::shared_ptr<PathGeometry2D> PathGeometry2D::Reduce(double tolerance) const
{
    auto path = std::make_shared<PathGeometry2D>();
    path->_fillRule = _fillRule;
    path->_figures.reserve(_figures.size());
    // Figures are reduced one by one and none is removed, so indexes into Figures() still match.
    for (const Figure& figure : _figures)
        path->_figures.push_back(figure->Reduce(tolerance));
    return path;
}

// Appends to the figures already there. Bounds from 0 to 10 with spacing 4 give lines at 4 and 8;
// spacing 5 gives only 5, because a line on the far edge fails the test.
void PathGeometry2D::AddHorizontalLines(const Rectangle2D& bounds, double spacing)
{
    Guard::IsPositive(spacing, "spacing");
    // A spacing below the coordinates' precision would never advance.
    for (double y = bounds.MinY() + spacing; bounds.MaxY() > y; y = y + spacing > y ? y + spacing : bounds.MaxY())
        _figures.push_back(PathFigure2D::CreateLine(Line2D(Point2D(bounds.MinX(), y), Point2D(bounds.MaxX(), y))));
}

// The same stepping along x. Calling both methods on one path makes a full grid, horizontal and
// vertical lines being separate figures.
void PathGeometry2D::AddVerticalLines(const Rectangle2D& bounds, double spacing)
{
    Guard::IsPositive(spacing, "spacing");
    for (double x = bounds.MinX() + spacing; bounds.MaxX() > x; x = x + spacing > x ? x + spacing : bounds.MaxX())
        _figures.push_back(PathFigure2D::CreateLine(Line2D(Point2D(x, bounds.MinY()), Point2D(x, bounds.MaxY()))));
}

} // namespace Kestrova::Shared::Types::Geometry
