/*
 * Picks a system font for a character and measures its glyphs with FreeType in 1/1000 em. The list
 * asks for a matching system font, reuses the entry with the same file and face or adds one, and
 * records the character there, which marks the entry as pending. An entry opens its face at the
 * first measurement and keeps it until it is destroyed.
 */
#include "fonts/pdf_fallback_fonts.h"

#include "fonts/pdf_font_program_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

CPdfFallbackFont::CPdfFallbackFont(PsSysFontMatch match)
    : _sys(std::move(match), 0)
{
}

CPdfFallbackFont::~CPdfFallbackFont()
{
    // The face goes first, because closing the library also destroys the faces it still has.
    if (_face)
        FT_Done_Face(static_cast<FT_Face>(_face));
    if (_library)
        FT_Done_FreeType(static_cast<FT_Library>(_library));
}

bool CPdfFallbackFont::has_char(char32_t ucs) const
{
    return std::find(_chars.begin(), _chars.end(), ucs) != _chars.end();
}

void CPdfFallbackFont::use_char(char32_t ucs)
{
    _chars.push_back(ucs);
    pending = true;
}

bool CPdfFallbackFont::open_face()
{
    if (_face_tried)
        return _face != nullptr;
    // Set before the attempt, so a font that cannot be opened is not tried again and its metrics
    // stay 0.
    _face_tried = true;
    FT_Library library = nullptr;
    if (!read_font_file(_sys.match().path, _program) || FT_Init_FreeType(&library) != 0)
        return false;
    // Stored before the face is opened, so the destructor frees it even if that fails.
    _library = library;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(_program.data()),
                           static_cast<FT_Long>(_program.size()), _sys.match().index, &face) != 0)
        return false;
    _face = face;
    return true;
}

float CPdfFallbackFont::char_width(char32_t ucs)
{
    if (!open_face())
        return 0;
    auto* face = static_cast<FT_Face>(_face);
    const FT_UInt glyph = FT_Get_Char_Index(face, ucs);
    if (!glyph || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || !face->units_per_EM)
        return 0;
    // Unscaled loading gives the advance in font units: 1024 at 2048 units per em makes 500.
    return static_cast<float>(face->glyph->advance.x) * 1000.0f / static_cast<float>(face->units_per_EM);
}

float CPdfFallbackFont::ascent()
{
    if (!open_face())
        return 0;
    auto* face = static_cast<FT_Face>(_face);
    return face->units_per_EM ? face->ascender * 1000.0f / face->units_per_EM : 0;
}

float CPdfFallbackFont::descent()
{
    if (!open_face())
        return 0;
    auto* face = static_cast<FT_Face>(_face);
    return face->units_per_EM ? face->descender * 1000.0f / face->units_per_EM : 0;
}

CPdfFallbackFont* CPdfFallbackFontList::find_for(char32_t ucs)
{
    PsSysFontMatch match;
    if (!ps_find_sys_font_for_char(ucs, match))
        return nullptr;
    for (const auto& entry : _entries) {
        const PsSysFontMatch& known = entry->sys_font().match();
        if (known.path == match.path && known.index == match.index) {
            entry->use_char(ucs);
            return entry.get();
        }
    }
    // Entries are held by pointer, so those handed out earlier stay valid when the vector grows.
    _entries.push_back(std::make_unique<CPdfFallbackFont>(std::move(match)));
    _entries.back()->use_char(ucs);
    return _entries.back().get();
}
