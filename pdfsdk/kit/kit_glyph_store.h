// Glyph bitmaps FreeType drew, shared by every kit thread. Each thread keeps
// its own glyph cache (kit_context.cpp), so without this every thread drew
// each glyph through FreeType itself, all of them under MuPDF's one
// FreeType lock; now a glyph is drawn once and the other threads make
// theirs from its bitmap. Fonts are told apart by what they draw with (the
// font program, its widths and flags), so the copies a document's pages are
// built on, each loading its own fonts, share their glyphs too.
#ifndef KESTROVA_PDFSDK_KIT_GLYPH_STORE_H
#define KESTROVA_PDFSDK_KIT_GLYPH_STORE_H

#include <mupdf/fitz.h>

#include <cstddef>

namespace kit {

// Forgets every bitmap and lets go of the fonts they were drawn from.
void clear_glyph_store(fz_context* ctx) noexcept;

// Lets go of the fonts the calling thread draws with; before its context
// goes.
void release_draw_fonts(fz_context* ctx) noexcept;

// Whether the kit answers every bounds query of font's glyphs on kit
// contexts (MuPDF's own bounds cache, filled without a lock, then stays
// untouched): only such fonts may be used by several threads' builds.
bool bounds_kept(const fz_font* font) noexcept;

// Bitmaps held now.
std::size_t glyph_store_size() noexcept;

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_GLYPH_STORE_H
