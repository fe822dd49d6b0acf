#include "document/pdf_page_tree.h"

#include "document/pdf_doc.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <cstdint>
#include <limits>

namespace {

constexpr const char* kTree = "CPdfDoc::page_tree";
constexpr const char* kPageIndex = "CPdfDoc::get_page_num_from_object";
constexpr int kMaxParentLevels = 998;

// MuPDF's reading of a tree node: /Type /Pages, or without /Type a /Kids
// array and no /MediaBox. Anything else in /Kids counts as a page.
bool is_pages_node(fz_context* ctx, pdf_obj* obj) noexcept
{
    pdf_obj* type = pdf_dict_get(ctx, obj, PDF_NAME(Type));
    if (type)
        return pdf_name_eq(ctx, type, PDF_NAME(Pages));
    return pdf_dict_get(ctx, obj, PDF_NAME(Kids)) && !pdf_dict_get(ctx, obj, PDF_NAME(MediaBox));
}

pdf_obj* parent_of(fz_context* ctx, pdf_obj* node)
{
    return fz_guard(ctx, kTree, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* parent = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, node, PDF_NAME(Parent)));
        return pdf_is_dict(ctx, parent) ? parent : nullptr;
    });
}

} // namespace

CPdfPageTree::CPdfPageTree(CPdfDoc& doc)
    : _doc(doc)
    , _ctx(doc.ctx())
{
}

pdf_obj* CPdfPageTree::inherited(fz_context* ctx, pdf_obj* page, const char* key)
{
    return fz_guard(ctx, kTree, kPdfErrorInvalidPageObject, [&]() noexcept -> pdf_obj* {
        pdf_obj* node = page;
        for (int level = 0; node && level <= kMaxParentLevels; ++level) {
            if (pdf_obj* value = pdf_dict_gets(ctx, node, key))
                return value;
            node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
            if (!pdf_name_eq(ctx, pdf_dict_get(ctx, node, PDF_NAME(Type)), PDF_NAME(Pages)))
                return nullptr;
        }
        return nullptr;
    });
}

pdf_obj* CPdfPageTree::root_node()
{
    return fz_guard(_ctx, kTree, kPdfErrorInvalidDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* pages = pdf_resolve_indirect_chain(_ctx, pdf_dict_getp(_ctx, pdf_trailer(_ctx, _doc.doc()), "Root/Pages"));
        return pdf_is_dict(_ctx, pages) ? pages : nullptr;
    });
}

CPdsDictionary& CPdfPageTree::wrap(pdf_obj* dict, const char* function, int code)
{
    CPdsDictionary* wrapped = as_dictionary(_doc.objects().wrap(dict, nullptr));
    if (!wrapped || wrapped->stream())
        KV_PDF_RAISE(function, code);
    return *wrapped;
}

bool CPdfPageTree::locate(int index, Location& at)
{
    CPsWalkGuard guard;
    std::int64_t skip = index;
    for (pdf_obj* node = root_node(); node;) {
        if (!guard.first_visit(node))
            return false; // a node inside itself
        const int count = fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept {
            return pdf_array_len(_ctx, pdf_dict_get(_ctx, node, PDF_NAME(Kids)));
        });
        pdf_obj* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            bool pages = false;
            int kid_count = 0;
            pdf_obj* kid = fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
                pdf_obj* k = pdf_array_get(_ctx, pdf_dict_get(_ctx, node, PDF_NAME(Kids)), i);
                k = pdf_resolve_indirect_chain(_ctx, k);
                pages = is_pages_node(_ctx, k);
                kid_count = pages ? pdf_dict_get_int(_ctx, k, PDF_NAME(Count)) : 0;
                return k;
            });
            if (pages) {
                if (skip < kid_count)
                    next = kid;
                else
                    skip -= kid_count;
            } else if (skip == 0) {
                at.node = node;
                at.kid = i;
                return true;
            } else {
                --skip;
            }
        }
        node = next;
    }
    return false;
}

void CPdfPageTree::add_to_counts(pdf_obj* node, int delta)
{
    CPsWalkGuard guard;
    for (pdf_obj* n = node; n && guard.first_visit(n); n = parent_of(_ctx, n)) {
        CPdsDictionary& dict = wrap(n, kTree, kPdfErrorInvalidPageObject);
        const std::int64_t count = pds_value_integer(_ctx, dict.raw_element("Count"));
        PdfObjPtr value(fz_guard(_ctx, kTree, kPdfErrorUnknown, [&]() noexcept { return pdf_new_int(_ctx, count + delta); }));
        dict.set_element("Count", value.get());
    }
}

void CPdfPageTree::insert_page(int index, CPdsDictionary& page)
{
    constexpr const char* kInsert = "CPdfDoc::insert_page";
    const int count = _doc.page_count();
    if (index < 0 || index > count)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    Location at;
    if (count == 0) {
        at.node = root_node();
    } else if (index == count) {
        if (!locate(count - 1, at))
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
        ++at.kid;
    } else if (!locate(index, at)) {
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    }
    if (!at.node)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    CPdsDictionary& node = wrap(at.node, kInsert, kPdfErrorInsertPage);
    // /Parent can only point at a node that has an object number.
    if (node.id() == 0 || page.id() == 0)
        KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    CPdsArray* kids = as_array(node.element("Kids"));
    if (!kids) {
        if (count != 0)
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
        CPdsObject* made = _doc.objects().adopt(pds_new_array(_ctx, _doc.doc()), &node);
        node.set_element("Kids", made->obj());
        kids = as_array(node.element("Kids"));
        if (!kids)
            KV_PDF_RAISE(kInsert, kPdfErrorInsertPage);
    }
    PdfObjPtr kid = pds_new_reference(_ctx, _doc.doc(), page.id(), page.gen());
    kids->insert_element(at.kid, kid.get());
    PdfObjPtr parent = pds_new_reference(_ctx, _doc.doc(), node.id(), node.gen());
    page.set_element("Parent", parent.get());
    add_to_counts(at.node, 1);
}

void CPdfPageTree::delete_page(int index)
{
    constexpr const char* kDelete = "CPdfDoc::delete_page";
    if (index < 0 || index >= _doc.page_count())
        return;
    Location at;
    if (!locate(index, at))
        KV_PDF_RAISE(kDelete, kPdfErrorInvalidPageObject);
    CPdsDictionary& node = wrap(at.node, kDelete, kPdfErrorInvalidPageObject);
    CPdsArray* kids = as_array(node.element("Kids"));
    if (!kids)
        KV_PDF_RAISE(kDelete, kPdfErrorInvalidPageObject);
    kids->remove_element(at.kid);
    add_to_counts(at.node, -1);
}

int CPdfPageTree::page_index(pdf_obj* obj)
{
    pdf_obj* page = pds_resolve(_ctx, obj);
    const bool is_page = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
        return pdf_is_dict(_ctx, page) && pdf_name_eq(_ctx, pdf_dict_get(_ctx, page, PDF_NAME(Type)), PDF_NAME(Page));
    });
    if (!is_page)
        KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
    CPsWalkGuard guard;
    std::int64_t index = 0;
    for (pdf_obj* node = page;;) {
        pdf_obj* parent = parent_of(_ctx, node);
        const bool is_node = parent && fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
            return pdf_name_eq(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Type)), PDF_NAME(Pages)) != 0;
        });
        if (!is_node)
            break;
        if (!guard.first_visit(parent))
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject); // a /Parent chain that loops
        const int count = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept {
            pdf_obj* kids = pdf_resolve_indirect_chain(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Kids)));
            return pdf_is_array(_ctx, kids) ? pdf_array_len(_ctx, kids) : -1;
        });
        if (count < 0)
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
        constexpr std::int64_t kThisNode = std::numeric_limits<std::int64_t>::min();
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const std::int64_t before = fz_guard(_ctx, kPageIndex, kPdfErrorInvalidObject, [&]() noexcept -> std::int64_t {
                pdf_obj* kid = pdf_resolve_indirect_chain(
                    _ctx, pdf_array_get(_ctx, pdf_resolve_indirect_chain(_ctx, pdf_dict_get(_ctx, parent, PDF_NAME(Kids))), i));
                if (kid == node)
                    return kThisNode;
                if (pdf_name_eq(_ctx, pdf_dict_get(_ctx, kid, PDF_NAME(Type)), PDF_NAME(Page)))
                    return 1;
                return pdf_dict_get_int(_ctx, kid, PDF_NAME(Count));
            });
            if (before == kThisNode)
                found = true;
            else
                index += before;
        }
        if (!found)
            KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
        node = parent;
    }
    if (index < 0 || index > std::numeric_limits<int>::max())
        KV_PDF_RAISE(kPageIndex, kPdfErrorInvalidObject);
    return static_cast<int>(index);
}
