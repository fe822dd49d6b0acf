/*
 * Stateless arithmetic that turns a node's level and flags into the visibilities and widths of its
 * row. ToBookmarkNameMaxWidth subtracts what ToWidth returns, so the indent and the name share one
 * calculation.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItemXamlHelper.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

bool BookmarksMenuItemXamlHelper::IsFirstLevelParent(bool isNotFirstLevel, bool hasChildren)
{
    return !isNotFirstLevel && hasChildren;
}

bool BookmarksMenuItemXamlHelper::IsFirstLevelParentVisibility(bool isNotFirstLevel, bool hasChildren)
{
    return IsFirstLevelParent(isNotFirstLevel, hasChildren);
}

bool BookmarksMenuItemXamlHelper::IsFirstLevelParentAndNotSelectedVisibility(bool isNotFirstLevel, bool isSelected)
{
    return !isNotFirstLevel && !isSelected;
}

double BookmarksMenuItemXamlHelper::ToWidth(int32_t level, bool hasChildren, double widthPerLevel)
{
    if (level < 1)
        return 0;
    // At 12 a level, level 3 gives 24 with children and 36 without. The check above keeps level -
    // 1 from going negative or overflowing.
    double width = static_cast<double>(level - 1) * widthPerLevel;
    if (!hasChildren)
        width += widthPerLevel;
    return width;
}

double BookmarksMenuItemXamlHelper::ToBookmarkNameMaxWidth(int32_t level, bool hasChildren, double widthPerLevel,
                                                           double parentWidth)
{
    // With a parent width of 280, level 2 without children leaves 280 - 80 - 24 = 176; with 100,
    // level 3 without children would give -16 and so ends as 0.
    const double width = parentWidth - NameReservedWidth - ToWidth(level, hasChildren, widthPerLevel);
    // A narrow menu or a deep level leaves no room; NaN means none either.
    return width > 0 ? width : 0;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
