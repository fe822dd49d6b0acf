// Appearance streams made from annotation dictionaries, for annotations
// that arrived without one (an XFDF import), so every viewer draws them.
#ifndef KESTROVA_PDFSDK_KIT_ANNOTATION_APPEARANCE_H
#define KESTROVA_PDFSDK_KIT_ANNOTATION_APPEARANCE_H

#include "kit_document.h"

namespace kit {

// Builds an appearance for each annotation of page index (0-based) that has
// no AP entry, from its entries; subtypes MuPDF cannot draw keep none.
// Returns how many got one. Raises kit::Error for a bad index.
int build_missing_appearances(Document& document, int index);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_ANNOTATION_APPEARANCE_H
