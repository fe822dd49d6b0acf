// CPdsBoolean: a boolean object.
#ifndef KESTROVA_PDFSDK_PDS_BOOLEAN_H
#define KESTROVA_PDFSDK_PDS_BOOLEAN_H

#include "objects/pds_object.h"

class CPdsBoolean final : public CPdsObjectOf<CPdsBooleanBase> {
public:
    CPdsBoolean(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsBoolean, id, gen, modified)
    {
    }

    bool GetValue() override;
};

#endif // KESTROVA_PDFSDK_PDS_BOOLEAN_H
