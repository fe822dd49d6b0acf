// CPdsNull: the null object; it has only the operations every object has.
#ifndef KESTROVA_PDFSDK_PDS_NULL_H
#define KESTROVA_PDFSDK_PDS_NULL_H

#include "objects/pds_object.h"

class CPdsNull final : public CPdsObjectOf<CPdsNullBase> {
public:
    CPdsNull(CPdsObjectRegistry& registry, int id, int gen, bool modified)
        : CPdsObjectOf(registry, PDF_NULL, kPdsNull, id, gen, modified)
    {
    }
};

#endif // KESTROVA_PDFSDK_PDS_NULL_H
