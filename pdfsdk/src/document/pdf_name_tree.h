// CPdfNameTree: one of the catalog's name trees (an entry of /Names), kept
// by the document for its life, one per root dictionary.
#ifndef KESTROVA_PDFSDK_PDF_NAME_TREE_H
#define KESTROVA_PDFSDK_PDF_NAME_TREE_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <string>

class CPdfDoc;

class CPdfNameTree final : public CPdfNameTreeBase {
public:
    // root: the tree's root dictionary (resolved), kept; name: its key in
    // the catalog's /Names.
    CPdfNameTree(CPdfDoc& doc, pdf_obj* root, std::string name);

    pdf_obj* obj() const noexcept { return _root.get(); }

    PdsObject* GetObject() override;
    PdsObject* Lookup(const char16_t* name) override;

    // The value under key (PDF text bytes) in the catalog's tree which,
    // resolved; null when absent. Keys compare as text, Kids pruned by
    // their Limits.
    static pdf_obj* lookup(fz_context* ctx, pdf_document* doc, const char* which, const std::string& key);

private:
    CPdfDoc& _doc;
    PdfObjPtr _root;
    std::string _name;
};

#endif // KESTROVA_PDFSDK_PDF_NAME_TREE_H
