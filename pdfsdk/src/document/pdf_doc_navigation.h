// CPdfDocNavigation: a document's wrappers of actions, view destinations,
// name trees and outline items, one per PDF object (resolved), kept until
// the document goes so every handle stays valid. Actions made for a
// destination object share the action map, apart from those of the same
// object as an action dictionary.
#ifndef KESTROVA_PDFSDK_PDF_DOC_NAVIGATION_H
#define KESTROVA_PDFSDK_PDF_DOC_NAVIGATION_H

#include "api/pdf_interface_defaults.h"
#include "sdk/ps_layer_delete.h"

#include <mupdf/pdf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CPdfAction;
class CPdfAnnot;
class CPdfBookmark;
class CPdfDoc;
class CPdfNameTree;
class CPdfViewDestination;

// The object behind a handle, when it is one of doc's; raises 3 for null
// and for anything else.
pdf_obj* own_object(CPdfDoc& doc, PdsObject* handle, const char* function);

class CPdfDocNavigation {
public:
    explicit CPdfDocNavigation(CPdfDoc& doc);
    ~CPdfDocNavigation();
    CPdfDocNavigation(const CPdfDocNavigation&) = delete;
    CPdfDocNavigation& operator=(const CPdfDocNavigation&) = delete;

    CPdfAction& action(pdf_obj* dict);
    CPdfAction& dest_action(pdf_obj* dest);
    // The annotation object of a dictionary, of the class its Subtype picks.
    CPdfAnnot& annot(pdf_obj* dict);
    // The page dictionary whose /Annots refers to the annotation, or null.
    // Pages are scanned into a map once; a stale entry scans again.
    pdf_obj* annot_page(pdf_obj* annot);
    // Null when obj resolves to no destination array.
    CPdfViewDestination* view_dest(pdf_obj* obj);
    CPdfNameTree& name_tree(pdf_obj* root, const std::string& name);
    CPdfBookmark& bookmark(pdf_obj* dict);
    // Later look-ups make new outline wrappers; the old ones stay alive,
    // since the application may still hold them.
    void forget_bookmarks();

private:
    // The destination array a destination object stands for, or null.
    pdf_obj* resolve_dest(pdf_obj* obj);

    CPdfDoc& _doc;
    std::map<std::pair<pdf_obj*, bool>, std::unique_ptr<CPdfAction>> _actions; // (object, destination only)
    std::unordered_map<pdf_obj*, CPsLayerPtr<CPdfAnnot>> _annots; // annots/pdf_doc_annots.cpp
    std::unordered_map<int, int> _annot_pages; // annotation number -> page number
    bool _annot_pages_scanned = false;
    std::unordered_map<pdf_obj*, std::unique_ptr<CPdfViewDestination>> _dests;
    std::unordered_map<pdf_obj*, std::unique_ptr<CPdfNameTree>> _name_trees;
    std::unordered_map<pdf_obj*, std::unique_ptr<CPdfBookmark>> _bookmarks;
    std::vector<std::unique_ptr<CPdfBookmark>> _forgotten_bookmarks;
};

#endif // KESTROVA_PDFSDK_PDF_DOC_NAVIGATION_H
