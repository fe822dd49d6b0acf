#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

namespace Kestrova::Enumerations {

class DashboardDocumentSortOptionsExtensions
{
public:
    // The partner of an order: each even option with the odd one after it;
    // anything else unchanged.
    static constexpr DashboardDocumentSortOptions Invert(DashboardDocumentSortOptions option)
    {
        const int value = static_cast<int>(option);
        if (value < 0 || value > 9)
            return option;
        return static_cast<DashboardDocumentSortOptions>(value % 2 == 0 ? value + 1 : value - 1);
    }
};

} // namespace Kestrova::Enumerations
