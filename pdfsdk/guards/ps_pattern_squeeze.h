#pragma once

// A tiling pattern's matrix may squeeze its cells into slivers: a
// thousandth of a pixel one way, hundreds of pixels the other (a skewed
// Type3 font matrix filling its glyph with a pattern does it). MuPDF's draw
// device covers the cells' area by the box of their box, which such a matrix
// inflates by its squeeze, and then paints each of millions of cells: a few
// hundred bytes took a minute a page. fz_begin_tile_id is wrapped
// (--wrap=fz_begin_tile_id): a pattern squeezed past kMaxPatternSqueeze (the
// ratio of its matrix's longest stretch to its shortest) tiles no area and
// is left out with a warning.
namespace ps_pattern {

// Real patterns are stretched evenly, or a few times more one way.
constexpr double kMaxPatternSqueeze = 1e4;

// The squeeze of the matrix [a b c d]: infinite for a singular one.
double squeeze(double a, double b, double c, double d);

} // namespace ps_pattern
