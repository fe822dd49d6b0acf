#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Testing::Document {

using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UDouble;
using Shared::Types::Numerics::UFloat;

// Joins the boxes of the figures: (0,0)-(2,2) and (5,1)-(6,4) give (0,0)-(6,4). Without a usable
// figure the default rectangle comes back.
Rectangle2D FakeGeometryService::ComputeBounds(const PathGeometry2D& geometry, UFloat strokeThickness) const
{
    Rectangle2D bounds;
    // The first box replaces the default rectangle instead of being joined with it, so the
    // default's coordinates can't stretch the union.
    bool first = true;
    for (const auto& figure : geometry.Figures()) {
        if (!figure)
            continue;
        const auto figureBounds = figure->ComputeBounds(strokeThickness);
        bounds = first ? figureBounds
                       : Rectangle2D(std::min(bounds.MinX(), figureBounds.MinX()), std::min(bounds.MinY(), figureBounds.MinY()),
                                     std::max(bounds.MaxX(), figureBounds.MaxX()), std::max(bounds.MaxY(), figureBounds.MaxY()));
        first = false;
    }
    return bounds;
}

// The stroke goes in before the transform, so a scaling transform scales it as well. A rotated box
// is widened to the upright box around it.
Rectangle2D FakeGeometryService::ComputeBounds(const Shared::Document::Geometry::Elements::Path2D& path) const
{
    if (!path.Data())
        return {};
    return ComputeBounds(*path.Data(), path.StrokeThickness()).Transform(path.Transform()).Bounds();
}

// The longest line sets the width: "ab\nabcd" at size 10 gives 4 * 5 = 20 by 2 * 11.2 = 22.4.
// Empty text still splits into one line, so it has a height but no width.
Rectangle2D FakeGeometryService::ComputeBounds(const Shared::Document::Geometry::Elements::Text2D& text) const
{
    const double size = static_cast<float>(text.FontSize());
    const auto lines = text.Text().split(u'\n');
    qsizetype longest = 0;
    for (const auto& line : lines)
        longest = std::max(longest, line.size());
    const Rectangle2D box(0, 0, static_cast<double>(longest) * 0.5 * size, static_cast<double>(lines.size()) * 1.12 * size);
    return box.Transform(text.Transform()).Bounds();
}

std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>
FakeGeometryService::CreateCircle(Shared::Types::Geometry::Point2D center, double radius) const
{
    const Shared::Types::Geometry::Circle2D circle(center, UDouble(radius));
    return std::make_shared<PathGeometry2D>(PathFigure2D::CreateEllipse(circle, true));
}

std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>
FakeGeometryService::CreateText(const QString& text, const QString&, double fontSize,
                                const Shared::Types::Geometry::Dimensions& dimensions,
                                const Shared::Types::Geometry::Matrix2D& transform,
                                Shared::Types::Geometry::Enumerations::VerticalAlignment,
                                Shared::Types::Geometry::Enumerations::HorizontalAlignment,
                                Shared::Types::Geometry::Enumerations::FontWeight,
                                Shared::Types::Geometry::Enumerations::FontStyle,
                                Shared::Types::Geometry::Enumerations::TextDecoration) const
{
    // One box per character, left to right, wrapped at the box width.
    auto geometry = std::make_shared<PathGeometry2D>();
    const double advance = 0.5 * fontSize;
    const double lineHeight = 1.12 * fontSize;
    // Width 23 at font size 10 gives 23 / 5, cut to 4 cells. The floor of 1 keeps the division and
    // remainder below from dividing by zero when the box is narrower than a cell or the font size
    // is 0.
    const auto perLine = std::max<qsizetype>(1, advance > 0 ? static_cast<qsizetype>(dimensions.Width() / advance) : 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace())
            continue;
        // The position comes from the character's index, so a skipped space keeps its cell. With 4
        // cells per line, index 5 lands in column 1 of row 1.
        const double x = static_cast<double>(i % perLine) * advance;
        const double y = static_cast<double>(i / perLine) * lineHeight;
        const Rectangle2D glyph(x, y, x + advance, y + 0.87 * fontSize);
        geometry->Figures().push_back(PathFigure2D::CreatePolygon(glyph.Transform(transform), true));
    }
    return geometry;
}

// Keeps or drops whole figures by their bounding boxes and cuts none. The result shares the kept
// figure objects with the source.
std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>
FakeGeometryService::CropGeometry(const PathGeometry2D& geometry, const Rectangle2D& cropBounds) const
{
    auto cropped = std::make_shared<PathGeometry2D>();
    for (const auto& figure : geometry.Figures()) {
        if (figure && figure->ComputeBounds(UFloat()).IntersectsWith(cropBounds))
            cropped->Figures().push_back(figure);
    }
    return cropped;
}

// Compares bounding boxes alone, so two triangles in opposite corners of one square count as
// intersecting.
bool FakeGeometryService::DoPolygonsIntersect(const Shared::Types::Geometry::Polygon2D& polygonA,
                                              const Shared::Types::Geometry::Polygon2D& polygonB) const
{
    return polygonA.Bounds().IntersectsWith(polygonB.Bounds());
}

// For "abcdef\nab" at size 10 and width 20, the first line is 30 wide and takes 2 rows, the second
// takes 1: the result is 20 by 33.6.
FakeGeometryService::Rectangle2D FakeGeometryService::MeasureTextSize(const QString& text, const QString&,
                                                                      double fontSize, double width) const
{
    const double advance = 0.5 * fontSize;
    double widest = 0;
    double lines = 0;
    for (const auto& line : text.split(u'\n')) {
        const double natural = static_cast<double>(line.size()) * advance;
        // A width of zero or less means no wrapping; an empty line still takes a row.
        const double rows = width > 0 && natural > width ? std::ceil(natural / width) : 1;
        widest = std::max(widest, width > 0 ? std::min(natural, width) : natural);
        lines += rows;
    }
    return Rectangle2D(0, 0, widest, lines * 1.12 * fontSize);
}

void FakeCanvasServiceLocator::Install()
{
    Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(std::make_shared<FakeCanvasServiceLocator>());
}

} // namespace Kestrova::Testing::Document
