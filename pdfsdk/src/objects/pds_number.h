// CPdsNumber: an integer or a real number.
#ifndef KESTROVA_PDFSDK_PDS_NUMBER_H
#define KESTROVA_PDFSDK_PDS_NUMBER_H

#include "objects/pds_object.h"

class CPdsNumber final : public CPdsObjectOf<CPdsNumberBase> {
public:
    CPdsNumber(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsNumber, id, gen, modified)
    {
    }

    bool IsIntegerValue() override;
    // A real truncated toward zero; values past the 32-bit range saturate.
    int GetIntegerValue() override;
    float GetValue() override;
};

#endif // KESTROVA_PDFSDK_PDS_NUMBER_H
