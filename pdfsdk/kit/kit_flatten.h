// Burning an annotation's normal appearance into its page's content (MuPDF
// 1.21 has no flattening of its own).
#ifndef KESTROVA_PDFSDK_KIT_FLATTEN_H
#define KESTROVA_PDFSDK_KIT_FLATTEN_H

#include "kit_document.h"
#include "kit_page.h"

namespace kit {

// The annotation's normal appearance (the AS state where N holds several)
// becomes a form XObject of the page, drawn by "q cm /Name Do Q" at the
// annotation's Rect after the page's own content, which is wrapped in q/Q
// once so its state cannot leak; then the annotation leaves the page's
// Annots. A hidden annotation, or one without an appearance or with an
// empty box, only leaves Annots. A widget also leaves the form: its
// parent's Kids or the AcroForm's Fields (and CO), and a parent field left
// without kids goes the same way. Answers whether anything was drawn.
// Throws kit::Error for a failure of the kit.
bool flatten_annotation(Document& document, const Page& page, const Obj& annotation);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_FLATTEN_H
