// What embedding a substitute program needs for simple and composite fonts.
#ifndef KESTROVA_PDFSDK_FONTS_PDF_FONT_EMBED_SUPPORT_H
#define KESTROVA_PDFSDK_FONTS_PDF_FONT_EMBED_SUPPORT_H

#include <mupdf/pdf.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace pdf_font_embed {

constexpr int kFlagSymbolic = 0x4;
constexpr int kFlagNonSymbolic = 0x20;
constexpr int kFlagItalic = 0x40;

// A FreeType face over bytes the caller keeps alive.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool open(const std::string& bytes, int face_index);
    ~FreeType();
};

// The first code point of UTF-16 text, 0 for none.
char32_t first_code_point(const std::u16string& text);

// A descriptor for the new program: the old one's entries kept, its font
// file replaced, what a reader needs filled in from the face. Returns an
// indirect reference the caller owns; raises on failure.
pdf_obj* new_descriptor(fz_context* ctx, pdf_document* doc, pdf_obj* old_descriptor, const std::string& bytes, bool cff,
                        const std::string& name, bool symbolic, float italic_angle, FT_Face face);

} // namespace pdf_font_embed

#endif // KESTROVA_PDFSDK_FONTS_PDF_FONT_EMBED_SUPPORT_H
