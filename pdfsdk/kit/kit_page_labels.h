// Page labels from the catalog's /PageLabels number tree (MuPDF 1.21 has no
// call for them). The tree comes from the file: walks are bounded in depth
// and refuse cycles, and bad entries are skipped.
#ifndef KESTROVA_PDFSDK_KIT_PAGE_LABELS_H
#define KESTROVA_PDFSDK_KIT_PAGE_LABELS_H

#include "kit_document.h"

#include <optional>
#include <string>

namespace kit {

struct PageLabelRange {
    // The 0-based index of the range's first page.
    int first_page = 0;
    // 'D', 'R', 'r', 'A', 'a', or 0 for a label without a number.
    char style = 0;
    std::string prefix; // UTF-8
    int start = 1;
};

// The range that labels page index; none when the document has no labels
// or no range starts at or before the page.
std::optional<PageLabelRange> page_label_range(const Document& document, int index);

// The label text of page index within range: the prefix and the page's
// number in the range's style ("iv", "C", "AA", ...).
std::string page_label_text(const PageLabelRange& range, int index);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_PAGE_LABELS_H
