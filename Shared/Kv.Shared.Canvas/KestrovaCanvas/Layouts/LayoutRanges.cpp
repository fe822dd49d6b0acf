/*
 * Stateless helpers that size the area around the viewport, order its cells and choose the current
 * page. FieldUnits gives an odd number of viewports per side, which RingOrder needs for a true
 * centre cell.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/LayoutRanges.h"

#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

using Types::Geometry::Rectangle2D;

// Both results are odd: 7 leaves three cells on each side of the centre, 3 leaves one.
std::uint32_t FieldUnits(double scale, double maximumScale)
{
    return scale < maximumScale ? 7u : 3u;
}

// A side from 0 to 100 grown to 3 units runs from -100 to 200; the result is not clipped to the
// document.
Rectangle2D GrowAboutCenter(const Rectangle2D& viewport, double units)
{
    const double w = viewport.Width();
    const double h = viewport.Height();
    const auto c = viewport.Center();
    return Rectangle2D(c.X() - w * units / 2, c.Y() - h * units / 2, c.X() + w * units / 2, c.Y() + h * units / 2);
}

// The centre is left out: 3 units give 8 cells, 7 give 48, and 0 or 1 give none. With an even
// count, row 0 and column 0 are never reached.
std::vector<RangeCell> RingOrder(std::uint32_t units)
{
    std::vector<RangeCell> cells;
    const int c = static_cast<int>(units / 2);
    const int n = static_cast<int>(units);
    for (int r = 1; c - r >= 0 && c + r < n; ++r) {
        // The sides stop one short of the corners, which follow at the end of the ring, so no cell
        // comes twice.
        for (int col = c - r + 1; col <= c + r - 1; ++col)
            cells.push_back({static_cast<std::uint32_t>(c + r), static_cast<std::uint32_t>(col)});
        for (int col = c - r + 1; col <= c + r - 1; ++col)
            cells.push_back({static_cast<std::uint32_t>(c - r), static_cast<std::uint32_t>(col)});
        for (int row = c - r + 1; row <= c + r - 1; ++row)
            cells.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c + r)});
        for (int row = c - r + 1; row <= c + r - 1; ++row)
            cells.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c - r)});
        cells.push_back({static_cast<std::uint32_t>(c + r), static_cast<std::uint32_t>(c + r)});
        cells.push_back({static_cast<std::uint32_t>(c + r), static_cast<std::uint32_t>(c - r)});
        cells.push_back({static_cast<std::uint32_t>(c - r), static_cast<std::uint32_t>(c + r)});
        cells.push_back({static_cast<std::uint32_t>(c - r), static_cast<std::uint32_t>(c - r)});
    }
    return cells;
}

namespace {
double AreaOf(const Rectangle2D& r)
{
    return r.IsValid() ? static_cast<double>(r.Width()) * static_cast<double>(r.Height()) : 0.0;
}
} // namespace

std::shared_ptr<IDocumentViewerPage> FindMostVisible(const std::vector<std::shared_ptr<IDocumentViewerPage>>& visible)
{
    // Half a unit of area is allowed for rounding between the two rectangles.
    for (const auto& page : visible) {
        if (std::abs(AreaOf(page->VisiblePage()) - AreaOf(page->CropBounds())) <= 0.5)
            return page;
    }
    // Stays null when the list is empty or no page has a visible area.
    std::shared_ptr<IDocumentViewerPage> best;
    double bestArea = 0;
    for (const auto& page : visible) {
        const double area = AreaOf(page->VisiblePage());
        if (area > bestArea) {
            best = page;
            bestArea = area;
        }
    }
    return best;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
