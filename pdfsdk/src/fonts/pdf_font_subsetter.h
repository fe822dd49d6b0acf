// Font program subsets through HarfBuzz. Glyph ids are retained, so the
// codes, CIDs and widths of content written against the whole program stay
// valid for the subset.
#ifndef KESTROVA_PDFSDK_PDF_FONT_SUBSETTER_H
#define KESTROVA_PDFSDK_PDF_FONT_SUBSETTER_H

#include <string>
#include <vector>

struct PdfFontProgram {
    std::string bytes;
    int face_index = 0;
};

// The program keeping glyphs (and .notdef) and the code points' entries of
// its cmap; empty when HarfBuzz cannot read or subset it.
std::string subset_font_program(const PdfFontProgram& program, const std::vector<unsigned>& glyphs,
                                const std::vector<unsigned>& code_points);

// True for an OpenType program with CFF outlines (FontFile3/OpenType);
// false for TrueType outlines (FontFile2).
bool font_program_is_cff(const std::string& bytes);

#endif // KESTROVA_PDFSDK_PDF_FONT_SUBSETTER_H
