/*
 * Works out a column header's arrows by comparing its own sort option, and the inverse of that
 * option, with the selected one.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardSortIndicatorState.h"

#include "Kv.DataModel/Enumerations/DashboardDocumentSortOptionsExtensions.h"

namespace Kestrova::Views::Dashboard::v2 {

DashboardSortIndicatorState DashboardSortIndicatorState::For(std::optional<Enumerations::DashboardDocumentSortOptions> own,
                                                             std::optional<Enumerations::DashboardDocumentSortOptions> selected)
{
    using Enumerations::DashboardDocumentSortOptionsExtensions;
    DashboardSortIndicatorState state;
    if (!own || !selected)
        return state;
    const auto inverted = DashboardDocumentSortOptionsExtensions::Invert(*own);
    if (*selected != *own && *selected != inverted)
        return state;
    state.IsActive = true;
    state.IsUpVisible = *selected != *own;
    state.IsDownVisible = *selected != inverted;
    // Sorted by its own option, the header shows only the down arrow with top margin 0; sorted by
    // the inverse, only the up arrow with top margin 8.
    state.Margin = *selected == *own ? QMarginsF(3, 0, 0, 4) : QMarginsF(3, 8, 0, 4);
    return state;
}

} // namespace Kestrova::Views::Dashboard::v2
