#pragma once

#include "Kv.DataModel/Grouping/DataGroupedObject.h"

namespace Kestrova {

class AnnotationQueryExtensions
{
public:
    // The objects in order, each annotation group folded into one grouped
    // object where its first member stands. A member whose page reports no
    // other members stays a single entry.
    static IDocumentGroupedObject::Members GroupifyResults(const IDocumentGroupedObject::Members& pageSearchResults);
};

} // namespace Kestrova
