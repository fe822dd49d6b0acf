#include "Kv.Cloud/Services/CommandComparer.h"

namespace Kestrova::Cloud::Services {

int CommandComparer::Compare(const Data::BaseAnnotationCommandDto& x, const Data::BaseAnnotationCommandDto& y) const
{
    // Ordinal: the service's lower-case hexadecimal ids sort the same in
    // every culture.
    const int byId = QString::compare(x.AnnotId, y.AnnotId, Qt::CaseSensitive);
    if (byId != 0)
        return byId < 0 ? -1 : 1;
    if (x.CurrentRevision == y.CurrentRevision)
        return 0;
    return x.CurrentRevision < y.CurrentRevision ? -1 : 1;
}

} // namespace Kestrova::Cloud::Services
