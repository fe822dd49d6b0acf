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

// MuPDF's own appearance for one annotation not on any page yet (a note's
// icon), drawn as it would stand on page index (0-based). MuPDF draws only
// annotations of a loaded page, so the annotation stands in the page's
// Annots for the drawing alone and leaves it again, also when drawing
// fails. Its Rect stays the caller's. Answers whether it got an appearance.
// Raises kit::Error for a bad index or a kit failure.
bool build_appearance(Document& document, int index, const Obj& annotation);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_ANNOTATION_APPEARANCE_H
