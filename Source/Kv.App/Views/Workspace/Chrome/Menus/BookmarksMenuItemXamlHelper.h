#pragma once

#include <cstdint>

namespace Kestrova::Views::Workspace::Chrome::Menus {

// The widths and visibilities of one bookmark row, from its node's values.
class BookmarksMenuItemXamlHelper final
{
public:
    static constexpr double WidthPerLevel = 12;
    // Room the row keeps beside the name: the toggle and the page number.
    static constexpr double NameReservedWidth = 80;

    BookmarksMenuItemXamlHelper() = delete;

    static bool IsFirstLevelParent(bool isNotFirstLevel, bool hasChildren);
    static bool IsFirstLevelParentVisibility(bool isNotFirstLevel, bool hasChildren);
    static bool IsFirstLevelParentAndNotSelectedVisibility(bool isNotFirstLevel, bool isSelected);
    // 0 below level 1; else one step a level below the first, and one more
    // where a node without children shows no toggle.
    static double ToWidth(int32_t level, bool hasChildren, double widthPerLevel);
    // Never below 0.
    static double ToBookmarkNameMaxWidth(int32_t level, bool hasChildren, double widthPerLevel, double parentWidth);
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
