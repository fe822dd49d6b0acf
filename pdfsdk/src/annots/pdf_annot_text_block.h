// Text in generated appearances: captions, free text and redaction
// overlays, laid out by the variable-text engine over one font of the
// appearance's resources.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_TEXT_BLOCK_H
#define KESTROVA_PDFSDK_PDF_ANNOT_TEXT_BLOCK_H

#include "annots/pdf_annot_appearance.h"

#include <mupdf/fitz.h>

#include <string>

class CPdfDoc;
class CPdsStream;

struct AppearanceTextParams {
    int quadding = 0; // 0 left, 1 centre, 2 right
    bool repeat = false;
    ApColor text_color;
    float text_size = 0; // 0: fit the box
    std::string font_key;
    fz_matrix text_matrix = fz_identity;
    ApPoint text_offset;
};

// The text's box at size, (0, 0, width, height); zeros when the font
// cannot be had.
ApRect measure_text_box(CPdfDoc& doc, CPdsStream& stream, const std::string& font_key, const std::u16string& text,
                        float size);
// "/Tx BMC q BT colour Tm ... ET Q EMC", or empty when the font cannot be
// loaded or nothing is laid out.
std::string write_text_block(CPdfDoc& doc, CPdsStream& stream, const AppearanceTextParams& params,
                             const std::u16string& text, const ApRect& box);

#endif // KESTROVA_PDFSDK_PDF_ANNOT_TEXT_BLOCK_H
