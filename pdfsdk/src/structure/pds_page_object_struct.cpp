// A page object's links into the document's structure tree.
#include "content/pds_page_object.h"

#include "content/pds_content.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "objects/pds_object_registry.h"
#include "structure/pds_struct_element.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

// With struct_parent, returns what the parent tree holds under the key of the owning content,
// which for StructParents can be a whole array rather than one element. Otherwise returns the
// element that holds this object's MCID on its page. Null when the object has no page, key or
// MCID.
PdsObject* CPdsPageObject::get_struct_object(bool struct_parent)
{
    if (!_page)
        return nullptr;
    CPdsStructTree& tree = _doc.struct_tree();
    fz_context* ctx = _doc.ctx();
    if (struct_parent) {
        pdf_obj* owner = _content ? _content->dict() : _page->dict();
        pdf_obj* key = pds_struct::entry(ctx, owner, "StructParents");
        // StructParents, the key for content with many MCIDs, goes first; StructParent is the
        // fallback.
        if (!pds_struct::is_int(ctx, key))
            key = pds_struct::entry(ctx, owner, "StructParent");
        if (!pds_struct::is_int(ctx, key))
            return nullptr;
        CPdsObject* value = _doc.objects().wrap(tree.lookup_parent_tree(pds_struct::to_int(ctx, key)), nullptr);
        return value ? value->handle() : nullptr;
    }
    const int m = mcid();
    if (m == -1)
        return nullptr;
    CPdsObject* element = _doc.objects().wrap(tree.find_struct_element_for_mcid(m, _page->dict()), nullptr);
    return element ? element->handle() : nullptr;
}

bool CPdsPageObject::release_mcid_owner(int m)
{
    // Without retain_pdfua there is no link to undo, which counts as done; false is kept for an
    // owner that was looked for and not found.
    if (!CPdsStructTree::retain_pdfua())
        return true;
    CPdsStructTree& tree = _doc.struct_tree();
    pdf_obj* owner = _page && _content && tree.root() ? tree.find_struct_element_for_mcid(m, _page->dict()) : nullptr;
    if (!owner)
        return false;
    tree.get_struct_element_from_object(owner).remove_mcid_kid(m, _content->dict());
    return true;
}

// Drops the MCID from the element that holds it; the object's own marks are not touched here.
void CPdsPageObject::remove_mcid()
{
    const int m = mcid();
    if (m == -1)
        return;
    CPdsContent* content = _content;
    const int at = content ? content->index_of(this) : -1;
    if (at < 0)
        KV_PDF_RAISE("CPdsPageObject::remove_mcid", kPdfErrorObjectNotFound);
    // A neighbour with the same MCID belongs to the same content, so the element still needs its
    // kid. With MCIDs 4, 4, 7, calling this on the first object changes nothing.
    if ((at > 0 && content->at(at - 1).mcid() == m) || (at + 1 < content->size() && content->at(at + 1).mcid() == m))
        return;
    CPdsStructTree& tree = _doc.struct_tree();
    // Without a structure tree no element holds the MCID.
    if (!CPdsStructTree::retain_pdfua() || !_page || !tree.root())
        return;
    pdf_obj* owner = tree.find_struct_element_for_mcid(m, _page->dict());
    if (owner)
        tree.get_struct_element_from_object(owner).remove_mcid_kid(m, content->dict());
}
