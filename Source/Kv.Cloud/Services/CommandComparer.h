#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

namespace Kestrova::Cloud::Services {

// Orders annotation commands by annotation id (ordinal), then by the
// revision they start from, so one annotation's commands are adjacent and in
// revision order.
class CommandComparer
{
public:
    // Negative, zero or positive as x orders before, with or after y.
    int Compare(const Data::BaseAnnotationCommandDto& x, const Data::BaseAnnotationCommandDto& y) const;
    bool operator()(const Data::AnnotationCommand& x, const Data::AnnotationCommand& y) const
    {
        return Compare(*x, *y) < 0;
    }
};

} // namespace Kestrova::Cloud::Services
