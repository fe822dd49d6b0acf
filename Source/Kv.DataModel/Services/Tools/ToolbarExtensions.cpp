/*
 * Answers layout questions about a toolbar dock state by direct comparison, and converts the
 * placed states to and from fixed text through one shared table. Dragging and None have no row
 * there, so both are written as "None" and a Dragging state does not survive a round trip. The
 * functions keep no state and can be called in any order.
 */
#include "Kv.DataModel/Services/Tools/ToolbarExtensions.h"

namespace Kestrova::Services::Tools {

namespace {

using S = Enumerations::ToolbarDockState;

struct Named
{
    S State;
    const char* Name;
};

// Read in both directions, so a placed state without a row here is written as "None". Changing a
// text makes names produced earlier read back as None.
const Named PlacedStates[] = {
    {S::FloatingLeft, "FloatingLeft"}, {S::FloatingRight, "FloatingRight"}, {S::FloatingTop, "FloatingTop"},
    {S::DockedRight, "DockedRight"},   {S::DockedLeft, "DockedLeft"},       {S::DockedTop, "DockedTop"},
    {S::DockedBottom, "DockedBottom"},
};

} // namespace

bool ToolbarExtensions::IsHorizontal(ToolbarDockState s)
{
    return s == S::FloatingTop || s == S::DockedTop || s == S::DockedBottom;
}

bool ToolbarExtensions::IsVertical(ToolbarDockState s)
{
    return s == S::FloatingLeft || s == S::FloatingRight || s == S::DockedLeft || s == S::DockedRight;
}

bool ToolbarExtensions::IsDocked(ToolbarDockState s)
{
    return s == S::DockedLeft || s == S::DockedRight || s == S::DockedTop || s == S::DockedBottom;
}

bool ToolbarExtensions::IsFloating(ToolbarDockState s)
{
    return s == S::FloatingLeft || s == S::FloatingRight || s == S::FloatingTop;
}

bool ToolbarExtensions::IsLeft(ToolbarDockState s) { return s == S::FloatingLeft || s == S::DockedLeft; }

bool ToolbarExtensions::IsRight(ToolbarDockState s) { return s == S::FloatingRight || s == S::DockedRight; }

bool ToolbarExtensions::IsTop(ToolbarDockState s) { return s == S::FloatingTop || s == S::DockedTop; }

bool ToolbarExtensions::IsBottom(ToolbarDockState s) { return s == S::DockedBottom; }

// Tested by exclusion, so a number outside the enumeration passes here although IsValidUIState
// rejects it.
bool ToolbarExtensions::IsVisibleUIState(ToolbarDockState s) { return s != S::Dragging && s != S::None; }

bool ToolbarExtensions::IsValidUIState(ToolbarDockState s)
{
    // The range test relies on the placed states being numbered 0 to 6, so renumbering the
    // enumeration affects it.
    const int value = static_cast<int>(s);
    return (value >= 0 && value <= 6) || s == S::None;
}

QString ToolbarExtensions::ToPerpetualName(ToolbarDockState s)
{
    for (const Named& named : PlacedStates) {
        if (named.State == s)
            return QString::fromLatin1(named.Name);
    }
    return QStringLiteral("None");
}

ToolbarExtensions::ToolbarDockState ToolbarExtensions::FromPerpetualNameToToolbarDockState(
    const std::optional<QString>& name)
{
    // A missing name ends like an unknown one. The comparison is case sensitive: "dockedleft"
    // gives None.
    if (name) {
        for (const Named& named : PlacedStates) {
            if (*name == QLatin1String(named.Name))
                return named.State;
        }
    }
    return S::None;
}

// RadialMenuAndToolbar passes both this test and IsRadialVisible, so the two do not exclude each
// other.
bool ToolSelectorTypeExtensions::IsToolbarVisible(ToolSelectorType type)
{
    return type == ToolSelectorType::Toolbar || type == ToolSelectorType::RadialMenuAndToolbar;
}

bool ToolSelectorTypeExtensions::IsRadialVisible(ToolSelectorType type)
{
    return type == ToolSelectorType::RadialMenu || type == ToolSelectorType::RadialMenuAndToolbar;
}

} // namespace Kestrova::Services::Tools
