// Edits of a kit document's page tree. Indices are 0-based; each edit runs
// under the document's mutex and counts as a write.
#ifndef KESTROVA_PDFSDK_KIT_PAGE_TREE_H
#define KESTROVA_PDFSDK_KIT_PAGE_TREE_H

#include "kit_document.h"

#include <string>
#include <vector>

namespace kit {

// Inserts a new page with this media box before index (page_count appends)
// and returns it; contents, when given, are its content stream. Raises
// kit::Error for a bad index or box.
Page insert_blank_page(Document& document, int index, const Rect& media_box, const std::string& contents = {});

// Inserts an existing page dictionary of this document before index.
void insert_page(Document& document, int index, const Page& page);

// Takes the page at index out of the page tree; its dictionary stays
// valid for a later insert_page.
void remove_page(Document& document, int index);

// Inserts before index a copy of the page at from whose annotations are
// copies too (their links to one another follow), so an edit of one page
// leaves the other as it was; contents and resources stay shared.
Page duplicate_page(Document& document, int from, int index);

// Copies the pages (0-based) of source in before index, each with copies of
// its annotations, and returns how many were copied. Both documents'
// mutexes are taken in the order of their addresses. Raises kit::Error for
// a bad index or page number; after a failure the page tree is as it was.
// The source's pages are found by one walk of its tree; copied, when
// given, receives the copies in order.
int import_pages(Document& document, int index, const Document& source, const std::vector<int>& pages,
                 std::vector<Page>* copied = nullptr);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_PAGE_TREE_H
