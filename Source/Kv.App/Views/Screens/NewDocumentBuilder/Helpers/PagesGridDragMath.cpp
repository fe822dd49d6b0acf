/*
 * Converts zoom, viewport, scroll offset and pointer position into tile indexes, and those indexes
 * into the shifts that open a gap during a drag. The cell size and column count are worked out
 * first and then passed to the other functions. As no state is kept, one drag must use the same
 * cell and columns throughout, or the target and the shifts would describe different layouts.
 * Sizes and column counts are forced to usable values before any division or modulo.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/PagesGridDragMath.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/ThumbnailResponsiveSizeHelpers.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/XamlFunctions.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers::PagesGridDragMath {

namespace {

// Halves go to the even neighbour, whatever the rounding mode.
double RoundHalfToEven(double value)
{
    // Working from the floor also handles negatives: 2.5 gives 2, 3.5 gives 4, and -0.5 has the
    // odd floor -1 and so gives 0.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// A cell count as an int, saturating instead of overflowing.
int ToCellCount(double value)
{
    // NaN would pass through the clamp below unchanged, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double limit = std::numeric_limits<int>::max() / 4;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// Makes a cell side fit to divide by: zero, negative, infinite and NaN sides become 1.
double Extent(double value) { return std::isfinite(value) && value > 0 ? value : 1; }

} // namespace

CellSize CellAt(int zoom)
{
    return {ThumbnailResponsiveSizeHelpers::GetGridViewItemWidth(zoom) + 2 * TileMarginX,
            ThumbnailResponsiveSizeHelpers::GetGridViewItemHeight(zoom) + 2 * TileMarginY};
}

int Columns(double viewportWidth, double cellWidth)
{
    if (!std::isfinite(viewportWidth) || viewportWidth <= 0)
        return 1;
    // Only whole cells count: a viewport of 500 with cells of 91 gives 5 columns.
    return std::max(1, ToCellCount(std::floor(viewportWidth / Extent(cellWidth))));
}

IndexRange WhollyVisibleRows(double verticalOffset, double viewportHeight, CellSize cell, int columns)
{
    const double height = Extent(cell.Height);
    columns = std::max(1, columns);
    // Rounding the start up and the end down drops rows cut by an edge. With cells 103 high,
    // offset 150, viewport 400 and 4 columns, the rows are 2 to 4 and the range is 8 to 20. The
    // range is not limited to the tile count, and Last can fall below First when no whole row
    // fits.
    const int firstRow = ToCellCount(std::ceil(verticalOffset / height));
    const int endRow = ToCellCount(std::floor((viewportHeight + verticalOffset) / height));
    return {firstRow * columns, endRow * columns};
}

int DropTarget(QPointF pointer, double verticalOffset, CellSize cell, int columns, int count)
{
    columns = std::max(1, columns);
    // The row is floored but the column rounded, which makes the target a gap between tiles. With
    // cells of 91 x 103, 4 columns, offset 206 and the pointer at (140, 50), row 2 and column 2
    // give target 10.
    const int row = ToCellCount(std::floor((pointer.y() + verticalOffset) / Extent(cell.Height)));
    const int column = ToCellCount(RoundHalfToEven(pointer.x() / Extent(cell.Width)));
    const long long target = static_cast<long long>(row) * columns + column;
    // Only the upper end is cut to count; negative targets survive so that Pushes can recognise
    // them and move nothing.
    return static_cast<int>(std::clamp<long long>(target, std::numeric_limits<int>::min(), count));
}

Offset PushRight(int index, int columns, CellSize cell)
{
    columns = std::max(1, columns);
    // With 4 columns of width 91 and height 103, tile 3 moves by (-273, 103) to the start of the
    // next row.
    if (index % columns == columns - 1)
        return {-(columns - 1) * cell.Width, cell.Height};
    return {cell.Width, 0};
}

Offset PushLeft(int index, int columns, CellSize cell)
{
    columns = std::max(1, columns);
    if (index % columns == 0)
        return {(columns - 1) * cell.Width, -cell.Height};
    return {-cell.Width, 0};
}

QList<std::pair<int, Offset>> Pushes(int target, int dragged, int columns, CellSize cell, int count)
{
    QList<std::pair<int, Offset>> pushes;
    if (target < 0)
        return pushes;
    // Dragging backwards: target 2 and dragged 5 push tiles 2, 3 and 4 right. At most one of the
    // two loops runs, as one needs the target before the dragged tile and the other after it.
    for (int i = target; i < dragged && i < count; ++i)
        pushes.push_back({i, PushRight(i, columns, cell)});
    // Dragging forwards: dragged 2 and target 6 push tiles 3, 4 and 5 left. Tile 6 stays, since
    // the gap lies before it.
    for (int i = std::max(dragged + 1, 0); i < target && i < count; ++i)
        pushes.push_back({i, PushLeft(i, columns, cell)});
    return pushes;
}

bool LeavesInPlace(int dragged, int insertBefore)
{
    // The sign test keeps -1 from being compared as an index, so a drop at the end is never
    // reported as staying in place.
    return insertBefore >= 0 && (dragged == insertBefore || dragged == insertBefore - 1);
}

QList<std::shared_ptr<DocumentBuilder::Views::PagesViewPage>>
GetPagesToMove(const std::shared_ptr<DocumentBuilder::Views::PagesViewPage>& page,
               const DocumentBuilder::Views::PagesViewBuild& build)
{
    if (!page)
        return {};
    const auto document = page->Document();
    const bool collapsed = document && document->IsGroupCollapsed();
    const auto state = XamlFunctions::GetSelectedState(page->IsSelected(), collapsed, document.get());
    // Compares whole optionals: an empty state, meaning partly selected, also differs from false
    // and takes the selected pages.
    if (state != std::optional<bool>(false))
        return build.SelectedPages();
    if (collapsed)
        return document->Pages();
    return {page};
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers::PagesGridDragMath
