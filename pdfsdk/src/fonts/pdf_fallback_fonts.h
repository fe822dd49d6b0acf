// A document's fallback fonts: one per system font found for characters
// the chosen fonts lack, with every character used with it so far; its PDF
// font is remade over the same dictionary when new characters come.
#ifndef KESTROVA_PDFSDK_PDF_FALLBACK_FONTS_H
#define KESTROVA_PDFSDK_PDF_FALLBACK_FONTS_H

#include "fonts/ps_sys_font.h"

#include <memory>
#include <string>
#include <vector>

class CPdfFont;

class CPdfFallbackFont {
public:
    explicit CPdfFallbackFont(PsSysFontMatch match);
    ~CPdfFallbackFont();
    CPdfFallbackFont(const CPdfFallbackFont&) = delete;
    CPdfFallbackFont& operator=(const CPdfFallbackFont&) = delete;

    CPsSysFont& sys_font() noexcept { return _sys; }
    bool has_char(char32_t ucs) const;
    void use_char(char32_t ucs);
    const std::vector<char32_t>& chars() const noexcept { return _chars; }
    // Widths and metrics from the system font itself (1/1000 em): the PDF
    // font is made only after the layout measured with them.
    float char_width(char32_t ucs);
    float ascent();
    float descent();

    CPdfFont* font = nullptr;
    bool pending = true;

private:
    bool open_face();

    CPsSysFont _sys;
    std::vector<char32_t> _chars;
    std::string _program;
    void* _library = nullptr;
    void* _face = nullptr;
    bool _face_tried = false;
};

class CPdfFallbackFontList {
public:
    // The entry of the system font that has ucs (the character recorded
    // with it); null when no system font has it.
    CPdfFallbackFont* find_for(char32_t ucs);

private:
    std::vector<std::unique_ptr<CPdfFallbackFont>> _entries;
};


#endif // KESTROVA_PDFSDK_PDF_FALLBACK_FONTS_H
