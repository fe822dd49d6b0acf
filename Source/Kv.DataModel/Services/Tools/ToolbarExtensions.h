#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QString>

#include <optional>

namespace Kestrova::Services::Tools {

// Tests over where the toolbar sits; false for values outside the
// enumeration unless a test says otherwise.
class ToolbarExtensions
{
public:
    using ToolbarDockState = Enumerations::ToolbarDockState;

    static bool IsHorizontal(ToolbarDockState state);
    static bool IsVertical(ToolbarDockState state);
    static bool IsDocked(ToolbarDockState state);
    static bool IsFloating(ToolbarDockState state);
    static bool IsLeft(ToolbarDockState state);
    static bool IsRight(ToolbarDockState state);
    static bool IsTop(ToolbarDockState state);
    static bool IsBottom(ToolbarDockState state);
    // Every value except Dragging and None.
    static bool IsVisibleUIState(ToolbarDockState state);
    // The seven placed values and None.
    static bool IsValidUIState(ToolbarDockState state);
    // The name of a placed value; "None" for any other.
    static QString ToPerpetualName(ToolbarDockState state);
    // Exact names of the placed values; None for any other text.
    static ToolbarDockState FromPerpetualNameToToolbarDockState(const std::optional<QString>& name);
};

class ToolSelectorTypeExtensions
{
public:
    using ToolSelectorType = Enumerations::ToolSelectorType;

    static bool IsToolbarVisible(ToolSelectorType type);
    static bool IsRadialVisible(ToolSelectorType type);
};

} // namespace Kestrova::Services::Tools
