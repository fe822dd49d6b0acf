// CPsSysFont: a font of the system found by family, weight and slant. The
// root lists it until PsSysFontDestroy or the root's end.
#ifndef KESTROVA_PDFSDK_PS_SYS_FONT_H
#define KESTROVA_PDFSDK_PS_SYS_FONT_H

#include "api/pdf_interface_defaults.h"
#include "fonts/ps_sys_font_directory.h"

#include <string>

class CPsSysFont final : public CPsSysFontBase {
public:
    CPsSysFont(PsSysFontMatch match, int charset) : _match(std::move(match)), _charset(charset) {}

    const PsSysFontMatch& match() const noexcept { return _match; }
    int charset() const noexcept { return _charset; }
    // The font file's bytes; raises 240 when it cannot be read.
    std::string read_program() const;

    void Destroy() override;

private:
    PsSysFontMatch _match;
    int _charset;
};

// The fontconfig language of a Windows code page; empty for none.
std::string ps_codepage_lang(int codepage);

#endif // KESTROVA_PDFSDK_PS_SYS_FONT_H
