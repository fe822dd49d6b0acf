// CPdsString: a string object. MuPDF's writer chooses literal or
// hexadecimal form itself, so the hexadecimal flag is kept here, on the
// object, for whoever asks; it does not reach the file.
#ifndef KESTROVA_PDFSDK_PDS_STRING_H
#define KESTROVA_PDFSDK_PDS_STRING_H

#include "objects/pds_object.h"

class CPdsString final : public CPdsObjectOf<CPdsStringBase> {
public:
    CPdsString(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsString, id, gen, modified)
    {
    }

    // The raw bytes.
    int GetValue(char* buffer, int len) override;
    // The bytes decoded as a PDF text string.
    int GetText(char16_t* buffer, int len) override;

    bool is_hex() const noexcept { return _hex; }
    void set_hex(bool hex) noexcept { _hex = hex; }

private:
    bool _hex = false;
};

#endif // KESTROVA_PDFSDK_PDS_STRING_H
