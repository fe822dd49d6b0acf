// kit::TextPage: the characters of a page as MuPDF's structured text reads
// them, ligatures and whitespace kept, grouped into lines and words, each
// character with its glyph quad in PDF user space (unrotated, y up).
#ifndef KESTROVA_PDFSDK_KIT_TEXT_H
#define KESTROVA_PDFSDK_KIT_TEXT_H

#include "kit_document.h"

#include <string>
#include <vector>

namespace kit {

// Baseline start, baseline end, top end, top start: the text runs from the
// first point to the second, the height from the first to the fourth.
struct GlyphQuad {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TextChar {
    char32_t code = 0;
    GlyphQuad quad;
};

// A run of characters between whitespace of one line.
struct TextWord {
    std::vector<TextChar> chars;
    std::u32string text() const;
};

struct TextLine {
    // MuPDF has no flows: both are the index of the line's text block.
    int flow = 0;
    int paragraph = 0;
    std::vector<TextWord> words;
};

class TextPage {
public:
    // Reads page index (0-based) as it stands now, under the document's
    // mutex. Raises kit::Error for a closed document, a bad index or when
    // MuPDF fails.
    static TextPage read(const Document& document, int index);

    const std::vector<TextLine>& lines() const { return _lines; }

private:
    std::vector<TextLine> _lines;
};

// Whitespace that separates words.
bool is_word_space(char32_t code) noexcept;

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_TEXT_H
