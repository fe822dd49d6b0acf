// An annotation's links into the document's structure tree.
#include "annots/pdf_annot.h"

#include "document/pdf_doc.h"
#include "objects/pds_object_registry.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

// With struct_parent, the annotation's integer StructParent is the key into the parent tree;
// otherwise the tree is searched for the element that refers to the annotation's dictionary. A
// missing or non-integer key, or no match, gives null.
PdsObject* CPdfAnnot::get_struct_object(bool struct_parent)
{
    CPdsStructTree& tree = _doc.struct_tree();
    fz_context* ctx = _doc.ctx();
    pdf_obj* found = nullptr;
    if (struct_parent) {
        pdf_obj* key = pds_struct::entry(ctx, _dict.get(), "StructParent");
        if (!pds_struct::is_int(ctx, key))
            return nullptr;
        tree.root_dict("CPdsStructTree::get_parent_tree");
        found = tree.lookup_parent_tree(pds_struct::to_int(ctx, key));
    } else {
        found = tree.find_element_for_object(_dict.get());
    }
    CPdsObject* object = found ? _doc.objects().wrap(found, nullptr) : nullptr;
    return object ? object->handle() : nullptr;
}
