#pragma once

// A Type3 glyph is a little content stream, and it may show text in another
// Type3 font, or fill with a pattern that does. A glyph whose drawing comes
// back to itself draws itself without end: MuPDF follows it to its own
// nesting limit, each level multiplying the work and memory (a few hundred
// bytes took minutes and gigabytes). Every run of a glyph's program goes
// through pdf_run_glyph, which is wrapped (--wrap=pdf_run_glyph): a glyph
// already being drawn on this thread, or one nested deeper than
// kMaxType3Nesting, is left out with a warning.
namespace ps_type3 {

// Fonts built from other fonts' glyphs nest two or three deep.
constexpr int kMaxType3Nesting = 8;

} // namespace ps_type3
