// What FreeType says of a font's face, for the font's own state and for
// the system font that stands in for it.
#ifndef KESTROVA_PDFSDK_PDF_FONT_FACE_H
#define KESTROVA_PDFSDK_PDF_FONT_FACE_H

#include "sdk/ps_fz_context.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <string>

namespace pdf_font_face {

inline std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

inline FT_Face face_of(fz_context* ctx, pdf_font_desc* desc)
{
    return desc->font ? static_cast<FT_Face>(fz_font_ft_face(ctx, desc->font)) : nullptr;
}

inline bool face_bold(FT_Face face)
{
    return face && (face->style_flags & FT_STYLE_FLAG_BOLD);
}

inline bool face_italic(FT_Face face)
{
    if (!face)
        return false;
    return (face->style_flags & FT_STYLE_FLAG_ITALIC) ||
           (face->style_name && lower(face->style_name).find("italic") != std::string::npos);
}

} // namespace pdf_font_face

#endif // KESTROVA_PDFSDK_PDF_FONT_FACE_H
