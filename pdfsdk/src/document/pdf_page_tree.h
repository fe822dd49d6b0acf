// CPdfPageTree: edits of a document's page tree (the catalog's /Pages) made
// through the object layer, so that every change of /Kids, /Count and
// /Parent raises its object events, marks the document and records undo
// entries like any other edit. MuPDF's own page insertion and deletion
// write behind the object layer and are not used.
//
// Walks over the tree are bounded: a node met twice or a chain of /Parent
// links that loops ends the walk.
#ifndef KESTROVA_PDFSDK_PDF_PAGE_TREE_H
#define KESTROVA_PDFSDK_PDF_PAGE_TREE_H

#include <mupdf/pdf.h>

class CPdfDoc;
class CPdsDictionary;

class CPdfPageTree {
public:
    explicit CPdfPageTree(CPdfDoc& doc);

    // Puts the indirect page dictionary page at index (0 to the page
    // count; the count appends) and points its /Parent at its node; raises
    // 152 when the tree has no such place.
    void insert_page(int index, CPdsDictionary& page);
    // Takes page index out of its node's /Kids; its /Parent is left as it
    // is. Nothing happens outside 0 to count - 1; raises 150 when the tree
    // does not lead to the page.
    void delete_page(int index);
    // The 0-based index of a page dictionary: the pages before it in each
    // /Kids array on its way up through /Parent. Raises 120 when obj is no
    // /Page dictionary or its parents do not hold it.
    int page_index(pdf_obj* obj);

    // Brings a loaded file's page tree in line with what it holds: every
    // /Count becomes the number of pages below its node, and /Kids entries
    // that are neither page nor node (a number, null, a missing object, a
    // node met before) are dropped. An object the file defines but MuPDF
    // cannot parse stays and counts as a page. Done behind the object
    // layer: nothing is marked or recorded.
    static void settle_counts(fz_context* ctx, pdf_document* doc);

    // The value of an inheritable page attribute: the page's own, else the
    // nearest /Pages ancestor's; null when none has it. Borrowed.
    static pdf_obj* inherited(fz_context* ctx, pdf_obj* page, const char* key);

private:
    struct Location {
        pdf_obj* node = nullptr; // the /Pages node holding the page
        int kid = 0;             // its position in the node's /Kids
    };
    // The node and position of page index; false when the tree is broken.
    bool locate(int index, Location& at);
    pdf_obj* root_node();
    // /Count of node and of every ancestor on its /Parent chain moves by delta.
    void add_to_counts(pdf_obj* node, int delta);
    CPdsDictionary& wrap(pdf_obj* dict, const char* function, int code);

    CPdfDoc& _doc;
    fz_context* _ctx;
};

#endif // KESTROVA_PDFSDK_PDF_PAGE_TREE_H
