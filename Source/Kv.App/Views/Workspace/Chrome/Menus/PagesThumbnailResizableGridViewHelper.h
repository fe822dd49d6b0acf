#pragma once

namespace Kestrova::Views::Workspace::Chrome::Menus {

class IPagesThumbnailResizableGridView;

// The columns and item sizes of a resizable thumbnail grid from its width.
namespace PagesThumbnailResizableGridViewHelper {

// Nothing at or below the smallest item width; otherwise the column count
// that fits the current item width, within the grid's limits (always when
// forced), items stretched when one would be wider than the menu, then the
// items' sizes and the minimal flag.
void SyncGridViewColumns(IPagesThumbnailResizableGridView& gridView, bool forceColumns);
// Items as wide as the columns leave them, never below the smallest width,
// their height from the reference shape.
void StretchItemsToFitAllSpace(IPagesThumbnailResizableGridView& gridView);

} // namespace PagesThumbnailResizableGridViewHelper

} // namespace Kestrova::Views::Workspace::Chrome::Menus
