// Faster page look-ups for work that visits many pages of a document whose
// page tree it does not change (MuPDF otherwise walks the tree per page).
#ifndef KESTROVA_PDFSDK_KIT_PAGE_MAP_H
#define KESTROVA_PDFSDK_KIT_PAGE_MAP_H

#include "kit_document.h"

namespace kit {

// While it lives, the document's mutex is held and page look-ups go
// through a map MuPDF builds once. The page tree must not be edited
// meanwhile (pages may be copied out of it). Raises kit::Error when the
// map cannot be built.
class PageMapScope {
public:
    explicit PageMapScope(const Document& document);
    ~PageMapScope();
    PageMapScope(const PageMapScope&) = delete;
    PageMapScope& operator=(const PageMapScope&) = delete;

private:
    CorePtr _core;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_PAGE_MAP_H
