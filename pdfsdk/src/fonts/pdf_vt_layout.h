// The engine's variable-text layout: text set in a box through a font
// provider, broken at line-break opportunities (ICU's rules: between words,
// never inside one unless a word alone is wider than the box) and at hard
// breaks, sized to fit when the size is 0, aligned, and written as content
// operators over the font map's resource names.
#ifndef KESTROVA_PDFSDK_PDF_VT_LAYOUT_H
#define KESTROVA_PDFSDK_PDF_VT_LAYOUT_H

#include <string>
#include <vector>

class CPdfFontProvider;
class CPdfVtFontMap;

struct PdfVtParams {
    float width = 0;
    float height = 0;
    float font_size = 12; // 0: the largest size that fits
    int alignment = 0;    // 0 left, 1 centre, 2 right
    bool multiline = false;
    float char_spacing = 0;
    int font_index = 0;   // the font the text asks for
};

struct PdfVtPiece {
    int font = 0;
    std::u32string text;
};

struct PdfVtLine {
    float x = 0;        // from the box's left edge
    float baseline = 0; // from the box's bottom edge
    float width = 0;
    std::vector<PdfVtPiece> pieces;
};

struct PdfVtLayout {
    float font_size = 0;
    std::vector<PdfVtLine> lines;
};

PdfVtLayout layout_variable_text(const std::u32string& text, CPdfFontProvider& provider, const PdfVtParams& params);
// BT ... ET for the layout placed at the box's lower-left corner (x, y);
// call after CPdfVtFontMap::add_used_chars. Characters no font has are
// left out.
std::string write_variable_text(const PdfVtLayout& layout, const CPdfVtFontMap& map, float x, float y,
                                float char_spacing);

#endif // KESTROVA_PDFSDK_PDF_VT_LAYOUT_H
