// A recording device that cuts filled and stroked text into runs of nearby
// glyphs before passing it on. MuPDF keeps a whole BT..ET block as one text
// object, so a display list of a text page holds one node as large as the
// page, and every tile draws (and looks up in the glyph cache) every glyph
// of it. Small runs let a tile skip the glyphs it does not cover.
#ifndef KESTROVA_PDFSDK_KIT_TEXT_SPLIT_H
#define KESTROVA_PDFSDK_KIT_TEXT_SPLIT_H

#include <mupdf/fitz.h>

namespace kit {

// Glyphs a run holds at most.
inline constexpr int kTextRunGlyphs = 24;

// A device passing every call to target (which it keeps), with fill_text
// and stroke_text cut into runs; clipping and invisible text pass whole.
// The caller drops it. Throws a MuPDF error (fz_try) when out of memory.
fz_device* new_text_split_device(fz_context* ctx, fz_device* target);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_TEXT_SPLIT_H
