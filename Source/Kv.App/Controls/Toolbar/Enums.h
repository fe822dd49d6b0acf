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

} // namespace Kestrova::Controls::Toolbar
