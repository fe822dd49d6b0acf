#include "Kv.App/Views/Workspace/Chrome/Menus/PagesThumbnailResizableGridViewHelper.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/IPagesThumbnailResizableGridView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Views::Workspace::Chrome::Menus::PagesThumbnailResizableGridViewHelper {

namespace {

int32_t TruncatedColumns(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace

void SyncGridViewColumns(IPagesThumbnailResizableGridView& gridView, bool forceColumns)
{
    const double width = gridView.CurrentMenuWidth();
    if (width <= gridView.MinGridItemWidth())
        return;
    const double room = width - gridView.MinOffset();
    // A zero item width gives a candidate below every column count.
    const int32_t candidate = gridView.GridItemWidth() == 0 ? std::numeric_limits<int32_t>::min()
                                                             : TruncatedColumns(room / gridView.GridItemWidth());
    const int32_t maxColumns = std::max(1, TruncatedColumns(room / gridView.MinGridItemWidth()));
    gridView.SetMaxColumns(maxColumns);
    const int32_t minColumns = gridView.MinColumns();
    const int32_t clamped = std::clamp(candidate, std::min(minColumns, maxColumns), maxColumns);
    const int32_t current = gridView.ColumnsCount();
    if (forceColumns || current < minColumns || current > maxColumns)
        gridView.SetColumnsCount(clamped);
    if (gridView.GridItemWidth() > width)
        StretchItemsToFitAllSpace(gridView);
    gridView.SyncItemsSize();
    gridView.SetIsMinimal(gridView.MinimalMenuWidth() >= width);
}

void StretchItemsToFitAllSpace(IPagesThumbnailResizableGridView& gridView)
{
    const auto shape = gridView.Dimensions();
    if (shape.Width() == 0)
        return;
    const int32_t columns = std::max(1, gridView.ColumnsCount());
    double w = gridView.CurrentMenuWidth() / columns - gridView.ThumbnailWidthOffset();
    if (w < gridView.MinGridItemWidth())
        w = gridView.MinGridItemWidth();
    const double h = shape.Height() * w / shape.Width();
    gridView.SetGridItemHeight(h > w ? h : h + 2 * gridView.ThumbnailCornerRadius());
    gridView.SetGridItemWidth(w);
    gridView.SyncItemsSize();
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus::PagesThumbnailResizableGridViewHelper
