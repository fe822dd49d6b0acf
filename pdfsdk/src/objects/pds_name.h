// CPdsName: a name object, its bytes without the leading solidus.
#ifndef KESTROVA_PDFSDK_PDS_NAME_H
#define KESTROVA_PDFSDK_PDS_NAME_H

#include "objects/pds_object.h"

class CPdsName final : public CPdsObjectOf<CPdsNameBase> {
public:
    CPdsName(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsName, id, gen, modified)
    {
    }

    int GetValue(char* buffer, int len) override;
    // The bytes read as UTF-8 (or UTF-16 after a byte-order mark).
    int GetText(char16_t* buffer, int len) override;
};

#endif // KESTROVA_PDFSDK_PDS_NAME_H
