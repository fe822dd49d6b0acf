#pragma once

#include <QObject>

namespace Kestrova::Controls::Toolbar {

Q_NAMESPACE

// Which artwork a tool icon shows: the primary one, or the alternative
// some text-markup tools have.
enum class ToolIconType : int {
    Primary = 0,
    Secondary = 1,
};
Q_ENUM_NS(ToolIconType)

// Which layers of a tool icon are shown.
enum class ToolIconDisplay : int {
    StrokeAndFill = 0,
    StrokeOnly = 1,
    FillOnly = 2,
};
Q_ENUM_NS(ToolIconDisplay)

// The direction a tool strip's scroll chevron points.
enum class ToolbarScrollChevronOrientation : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};
Q_ENUM_NS(ToolbarScrollChevronOrientation)

} // namespace Kestrova::Controls::Toolbar
