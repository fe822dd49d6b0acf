// Redaction of page content by area: text and image pixels through MuPDF's
// redaction, vector paths through the kit's content filter, then an
// overlay painted over each area.
#ifndef KESTROVA_PDFSDK_KIT_REDACTOR_H
#define KESTROVA_PDFSDK_KIT_REDACTOR_H

#include "kit_document.h"
#include "kit_page.h"

#include <array>
#include <optional>
#include <vector>

namespace kit {

struct Redaction {
    int page_index = 0; // 0-based
    Rect area;          // PDF user space of the page, unrotated
    // Everything outside area goes instead (the four rectangles around it
    // within the media box).
    bool negative = false;
};

// Colours are RGB, each 0 to 1; none paints nothing.
struct RedactionAppearance {
    std::optional<std::array<double, 3>> positive_overlay{std::array<double, 3>{0, 0, 0}};
    std::optional<std::array<double, 3>> negative_overlay{std::array<double, 3>{0, 0, 0}};
    bool border = true;
    std::array<double, 3> border_color{1, 0, 0};
    double border_width = 1;
};

// Applies the redactions page by page: temporary Redact annotations over
// the areas run MuPDF's pdf_redact_page (text removed, image pixels
// blanked); painted paths meeting an area are dropped from the page's
// content; the overlay (and border) is drawn over each area. Redact
// annotations the page had are kept out of it and put back. The next save
// of the document is a full one, so the cut content leaves the file. Throws
// kit::Error for a page index out of range or a failure of MuPDF; pages
// before the failing one stay redacted.
void redact(Document& document, const std::vector<Redaction>& redactions, const RedactionAppearance& appearance);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_REDACTOR_H
