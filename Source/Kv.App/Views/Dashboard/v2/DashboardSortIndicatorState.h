#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QMarginsF>

#include <optional>

namespace Kestrova::Views::Dashboard::v2 {

// What a sortable column header shows: its arrows, their colour and the
// arrows' margin (left, top, right, bottom).
struct DashboardSortIndicatorState
{
    bool IsUpVisible = true;
    bool IsDownVisible = true;
    bool IsActive = false;
    QMarginsF Margin{3, 4, 0, 4};

    bool operator==(const DashboardSortIndicatorState&) const = default;

    // The header of `own` while the home screen is sorted by `selected`; a
    // header without its own option (or nothing selected) shows both arrows
    // inactive.
    static DashboardSortIndicatorState For(std::optional<Enumerations::DashboardDocumentSortOptions> own,
                                           std::optional<Enumerations::DashboardDocumentSortOptions> selected);
};

} // namespace Kestrova::Views::Dashboard::v2
