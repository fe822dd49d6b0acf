#pragma once

#include <QList>
#include <QPointF>

#include <memory>
#include <utility>

namespace Kestrova::DocumentBuilder::Views {
class PagesViewBuild;
class PagesViewPage;
} // namespace Kestrova::DocumentBuilder::Views

// The pages grid's arithmetic: cells, columns, the rows in view, where a
// dragged page would land and how the tiles in between make room. Every
// cell has the same size and rows fill left to right from the content's
// top-left corner. Indexes are positions among the tiles shown.
namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers::PagesGridDragMath {

struct CellSize
{
    double Width = 1;
    double Height = 1;
};

struct Offset
{
    double X = 0;
    double Y = 0;

    bool operator==(const Offset&) const = default;
};

// Indexes First <= i < Last.
struct IndexRange
{
    int First = 0;
    int Last = 0;

    bool operator==(const IndexRange&) const = default;
};

// Room around each tile: none across, so that a group reads as one band.
inline constexpr double TileMarginX = 0;
inline constexpr double TileMarginY = 6;

// One tile and its margins at the zoom.
CellSize CellAt(int zoom);

// Whole cells across the viewport, and never fewer than one: a viewport
// narrower than a cell still shows one column.
int Columns(double viewportWidth, double cellWidth);

// The tiles of the rows that lie wholly in the viewport.
IndexRange WhollyVisibleRows(double verticalOffset, double viewportHeight, CellSize cell, int columns);

// The gap nearest to the pointer (in the grid's coordinates): the left half
// of a tile names that tile, the right half the next one; past the last
// tile, count. Negative above or left of the content.
int DropTarget(QPointF pointer, double verticalOffset, CellSize cell, int columns, int count);

// Tile index one cell forward, wrapping from the last column to the start of
// the next row; and one cell back, wrapping from the first column.
Offset PushRight(int index, int columns, CellSize cell);
Offset PushLeft(int index, int columns, CellSize cell);

// The offset of each tile between the target and the dragged one (index,
// offset); indexes that name no tile are skipped, and a negative target
// names none, so nothing makes room for it.
QList<std::pair<int, Offset>> Pushes(int target, int dragged, int columns, CellSize cell, int count);

// A drop before insertBefore (-1: at the end) leaves the dragged page where
// it is when it names the dragged tile or the one after it.
bool LeavesInPlace(int dragged, int insertBefore);

// What a drag of page moves: every selected page of the build when the page
// counts as selected (a collapsed group partly selected too), the whole
// group of a collapsed unselected head, otherwise the page alone.
QList<std::shared_ptr<DocumentBuilder::Views::PagesViewPage>>
GetPagesToMove(const std::shared_ptr<DocumentBuilder::Views::PagesViewPage>& page,
               const DocumentBuilder::Views::PagesViewBuild& build);

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers::PagesGridDragMath
