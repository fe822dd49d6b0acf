/*
 * Arranges pages in a grid where a column is as wide as its widest page and a row as tall as its
 * tallest, with each page centred in its cell. ApplyLayout stores the page count, and the cell
 * arithmetic and the row lookup both derive the grid's shape from it, so FindPageIndiciesInRow
 * throws until a layout with pages was applied. Skipped leading cells shift the pages by a fixed
 * amount, which is added going from page to cell and subtracted going back.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerGridLayout.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Types::Geometry::Dimensions;
using Types::Numerics::UDouble;

DocumentViewerGridLayout::DocumentViewerGridLayout(
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState, std::uint32_t partitions,
    double spacing, bool isHorizontal, std::uint32_t skipCount, bool isChild)
    : DocumentViewerScrollBase(std::move(vdtService), std::move(tiService), std::move(canvasPointerState), isChild)
    , _partitions(partitions)
    , _isHorizontal(isHorizontal)
    , _spacing(spacing)
    , _skipCount(skipCount)
{
    // Refusing 0 as well as 1 keeps the later divisions by the partition count valid.
    if (partitions <= 1)
        throw ArgumentException(QStringLiteral("Use DocumentViewerStackLayout for single column view."),
                                QStringLiteral("partitions"));
    // With fewer skipped cells than partitions, the first line of the grid still has room for page
    // 1.
    if (skipCount >= partitions)
        throw ArgumentException(QStringLiteral("skipCount must be less than the number of partitions."),
                                QStringLiteral("skipCount"));
}

void DocumentViewerGridLayout::ComputeNumberOfColumnsAndRows(int& totalColumns, int& totalRows) const
{
    const int p = static_cast<int>(_partitions);
    // Division rounded up: 5 pages, 1 skipped cell and 2 partitions give (5 + 1 + 1) / 2 = 3
    // lines.
    const int lines = (_pageCount + static_cast<int>(_skipCount) + p - 1) / p;
    totalColumns = _isHorizontal ? lines : p;
    totalRows = _isHorizontal ? p : lines;
}

void DocumentViewerGridLayout::DetermineLocation(int pageIndex, int totalColumns, int totalRows, int& colIndex,
                                                 int& rowIndex) const
{
    // With one skipped cell and two partitions, page index 1 gives k = 2: column 0 of row 1 when
    // vertical, column 1 of row 0 when horizontal.
    const int k = static_cast<int>(_skipCount) + pageIndex;
    if (_isHorizontal) {
        colIndex = k / totalRows;
        rowIndex = k % totalRows;
    } else {
        colIndex = k % totalColumns;
        rowIndex = k / totalColumns;
    }
}

Dimensions DocumentViewerGridLayout::ApplyLayout(const DocumentViewerPages& pages)
{
    // Must come first, as the grid's shape is computed from this count.
    _pageCount = static_cast<int>(pages.size());
    int columns = 0;
    int rows = 0;
    ComputeNumberOfColumnsAndRows(columns, rows);
    std::vector<double> widths(static_cast<std::size_t>(columns), 0.0);
    std::vector<double> heights(static_cast<std::size_t>(rows), 0.0);
    std::vector<std::pair<int, int>> cells(pages.size());
    std::vector<std::pair<double, double>> sizes(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Placed at the origin first so that the bounds are measured with the current rotation;
        // the real position needs the sizes of all pages.
        pages[i]->UpdatePosition(0, 0, Rotation());
        const auto bounds = pages[i]->ScreenBounds();
        int c = 0;
        int r = 0;
        DetermineLocation(static_cast<int>(i), columns, rows, c, r);
        cells[i] = {c, r};
        sizes[i] = {bounds.Width(), bounds.Height()};
        widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], sizes[i].first);
        heights[static_cast<std::size_t>(r)] = std::max(heights[static_cast<std::size_t>(r)], sizes[i].second);
    }
    std::vector<double> xs(widths.size(), 0.0);
    std::vector<double> ys(heights.size(), 0.0);
    // Widths 100, 200 and 150 with a spacing of 10 start at 0, 110 and 320.
    for (std::size_t c = 1; c < xs.size(); ++c)
        xs[c] = xs[c - 1] + widths[c - 1] + _spacing;
    for (std::size_t r = 1; r < ys.size(); ++r)
        ys[r] = ys[r - 1] + heights[r - 1] + _spacing;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto c = static_cast<std::size_t>(cells[i].first);
        const auto r = static_cast<std::size_t>(cells[i].second);
        // A page 100 wide in the 200 wide column starting at 110 goes to 110 + 100 - 50 = 160.
        pages[i]->UpdatePosition(xs[c] + widths[c] * 0.5 - sizes[i].first * 0.5,
                                 ys[r] + heights[r] * 0.5 - sizes[i].second * 0.5, Rotation());
    }
    double width = 0;
    double height = 0;
    for (const double w : widths)
        width += w;
    for (const double h : heights)
        height += h;
    // A horizontal grid without pages has 0 columns; the test keeps the gaps from making the width
    // negative.
    if (columns > 1)
        width += _spacing * (columns - 1);
    if (rows > 1)
        height += _spacing * (rows - 1);
    return {UDouble(width), UDouble(height)};
}

std::vector<std::uint32_t> DocumentViewerGridLayout::FindPageIndiciesInRow(std::uint32_t pageIndex) const
{
    if (_pageCount <= 0 || pageIndex >= static_cast<std::uint32_t>(_pageCount))
        throw ArgumentOutOfRangeException(
            QStringLiteral("pageIndex must be less than _pageCount"),
            QStringLiteral("Must be between %1 and %2").arg(0).arg(std::max(0, _pageCount - 1)));
    int columns = 0;
    int rows = 0;
    ComputeNumberOfColumnsAndRows(columns, rows);
    const int skip = static_cast<int>(_skipCount);
    const int k = skip + static_cast<int>(pageIndex);
    std::vector<std::uint32_t> result;
    if (!_isHorizontal) {
        const int row = k / columns;
        // The row holding the skipped cells starts after them; with one skipped cell and two
        // columns, page index 0 is alone in its row.
        const int first = row * columns < skip ? skip - row * columns : 0;
        for (int j = first; j < columns; ++j) {
            const int index = row * columns + j - skip;
            if (index < _pageCount)
                result.push_back(static_cast<std::uint32_t>(index));
        }
    } else {
        const int row = k % rows;
        // One page per column: with 2 rows, 1 skipped cell and 5 pages, index 1 lies in row 0 and
        // the result is 1 and 3, the skipped cell giving -1.
        for (int c = 0; c < columns; ++c) {
            const int index = c * rows + row - skip;
            if (index >= 0 && index < _pageCount)
                result.push_back(static_cast<std::uint32_t>(index));
        }
    }
    return result;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
