// CPdfDoc's actions, view destinations, name trees and outline: the
// wrapper caches and the document's look-ups and factories over them.
#include "document/pdf_doc_navigation.h"

#include "document/pdf_action.h"
#include "api/pdf_exception.h"
#include "document/pdf_bookmark.h"
#include "document/pdf_doc.h"
#include "document/pdf_name_tree.h"
#include "document/pdf_view_destination.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

// Hands out one cached wrapper per key object and builds the PDF objects behind new actions,
// destinations, name trees and outlines. Public look-ups pass their handle through own_object,
// which refuses null and objects of another document's registry, then go through an internal
// getter to the maps behind navigation(). The wrapper maps are keyed by raw pdf_obj pointers, so a
// factory first gives its dictionary or array to objects() and wraps the pointer held there. An
// action finds its destination through view_dest, which follows names and strings to an array.
pdf_obj* own_object(CPdfDoc& doc, PdsObject* handle, const char* function)
{
    CPdsObject* object = handle ? pds_object_from_handle(handle) : nullptr;
    if (!object || &object->registry() != &doc.objects())
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return object->obj();
}

CPdfDocNavigation::CPdfDocNavigation(CPdfDoc& doc)
    : _doc(doc)
{
}

// Defined here because the header only forward-declares the wrapper classes, and unique_ptr needs
// the complete types to delete them.
CPdfDocNavigation::~CPdfDocNavigation() = default;

CPdfAction& CPdfDocNavigation::action(pdf_obj* dict)
{
    // The slot is tested rather than the key: if building the action throws, the empty slot stays
    // behind and the next call builds it again.
    auto& slot = _actions[{dict, false}];
    if (!slot) {
        fz_context* ctx = _doc.ctx();
        pdf_obj* d = fz_guard(ctx, "CPdfDoc::get_action_from_object", kPdfErrorUnknown, [&]() noexcept {
            return pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, dict, PDF_NAME(D)));
        });
        // Null for an action without /D and for a /D that resolves to no array; the action is made
        // either way. The destination belongs to _dests, and the action just gets a pointer.
        CPdfViewDestination* dest = d ? view_dest(d) : nullptr;
        slot = std::make_unique<CPdfAction>(_doc, dict, dest);
    }
    return *slot;
}

pdf_obj* CPdfDocNavigation::annot_page(pdf_obj* annot)
{
    // Works by object number: the map suggests a page, holding() confirms it against that page's
    // /Annots, and a miss leads to one fresh scan. If number 12 was mapped to page 4 and a page
    // was then inserted in front, page 4 no longer lists 12, and the scan finds it on page 5.
    fz_context* ctx = _doc.ctx();
    pdf_document* pdoc = _doc.doc();
    const int num = fz_guard(ctx, "CPdfAnnot::get_page_dict", kPdfErrorUnknown,
                             [&]() noexcept { return pdf_obj_parent_num(ctx, annot); });
    // 0 means that no numbered object contains the annotation, so there is no number to search
    // for.
    if (num == 0)
        return nullptr;
    // The page when its /Annots still refers to num, else null.
    auto holding = [&](int page_index) {
        return fz_guard(ctx, "CPdfAnnot::get_page_dict", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* page = nullptr;
            // page changes inside fz_try and is read after a possible longjmp, which may lose a
            // value kept in a register.
            fz_var(page);
            fz_try(ctx)
            {
                pdf_obj* dict = pdf_lookup_page_obj(ctx, pdoc, page_index);
                pdf_obj* annots = pdf_dict_get(ctx, dict, PDF_NAME(Annots));
                const int n = pdf_array_len(ctx, annots);
                for (int i = 0; i < n && !page; ++i) {
                    pdf_obj* item = pdf_array_get(ctx, annots, i);
                    if (pdf_is_indirect(ctx, item) && pdf_to_num(ctx, item) == num)
                        page = dict;
                }
            }
            // A failed look-up, for example of a page number past the end after a deletion, counts
            // as a stale entry and leads to the rescan.
            fz_catch(ctx) { page = nullptr; }
            return page;
        });
    };
    auto rescan = [&]() {
        _annot_pages.clear();
        // Set even if the scan then fails: the map is left empty, and the miss that follows scans
        // again.
        _annot_pages_scanned = true;
        fz_guard(ctx, "CPdfAnnot::get_page_dict", kPdfErrorUnknown, [&]() noexcept {
            fz_try(ctx)
            {
                const int pages = pdf_count_pages(ctx, pdoc);
                for (int p = 0; p < pages; ++p) {
                    pdf_obj* annots = pdf_dict_get(ctx, pdf_lookup_page_obj(ctx, pdoc, p), PDF_NAME(Annots));
                    const int n = pdf_array_len(ctx, annots);
                    for (int i = 0; i < n; ++i) {
                        pdf_obj* item = pdf_array_get(ctx, annots, i);
                        // emplace keeps the first page found: an annotation listed by pages 2 and
                        // 5 stays with 2.
                        if (pdf_is_indirect(ctx, item))
                            _annot_pages.emplace(pdf_to_num(ctx, item), p);
                    }
                }
            }
            fz_catch(ctx) { _annot_pages.clear(); }
        });
    };
    if (!_annot_pages_scanned)
        rescan();
    auto found = _annot_pages.find(num);
    if (found != _annot_pages.end())
        if (pdf_obj* page = holding(found->second))
            return page;
    rescan();
    found = _annot_pages.find(num);
    return found != _annot_pages.end() ? holding(found->second) : nullptr;
}

CPdfAction& CPdfDocNavigation::dest_action(pdf_obj* dest)
{
    auto& slot = _actions[{dest, true}];
    if (!slot)
        slot = std::make_unique<CPdfAction>(_doc, nullptr, view_dest(dest));
    return *slot;
}

// An array stands for itself; a name or string is looked up in the "Dests" name tree and then in
// the catalog's /Dests dictionary. A dictionary is accepted only as the value found that way, and
// other objects give null.
pdf_obj* CPdfDocNavigation::resolve_dest(pdf_obj* obj)
{
    fz_context* ctx = _doc.ctx();
    int kind = 0; // 1 array, 2 name or string
    fz_guard(ctx, "CPdfDoc::get_view_dest_from_object", kPdfErrorUnknown, [&]() noexcept {
        kind = pdf_is_array(ctx, obj) ? 1 : (pdf_is_name(ctx, obj) || pdf_is_string(ctx, obj)) ? 2 : 0;
    });
    if (kind != 2)
        return kind == 1 ? obj : nullptr;
    const std::string bytes = pdf_is_name(ctx, obj) ? pds_name_bytes(ctx, obj) : pds_string_bytes(ctx, obj);
    pdf_obj* value = CPdfNameTree::lookup(ctx, _doc.doc(), "Dests", bytes);
    if (!value) {
        value = fz_guard(ctx, "CPdfDoc::get_view_dest_from_object", kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* dests = pdf_dict_getp(ctx, pdf_trailer(ctx, _doc.doc()), "Root/Dests");
            return pdf_is_dict(ctx, dests) ? pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dests, bytes.c_str())) : nullptr;
        });
    }
    return fz_guard(ctx, "CPdfDoc::get_view_dest_from_object", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        // A named destination may be the array itself or a dictionary that holds it under /D.
        if (pdf_is_dict(ctx, value))
            value = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, value, PDF_NAME(D)));
        return pdf_is_array(ctx, value) ? value : nullptr;
    });
}

CPdfViewDestination* CPdfDocNavigation::view_dest(pdf_obj* obj)
{
    if (auto found = _dests.find(obj); found != _dests.end())
        return found->second.get();
    pdf_obj* array = resolve_dest(obj);
    // A failed resolution returns before a slot is made, so nothing is stored and the next call
    // tries again.
    if (!array)
        return nullptr;
    auto& slot = _dests[obj];
    slot = std::make_unique<CPdfViewDestination>(_doc, array);
    return slot.get();
}

// name reaches the wrapper only on the call that creates it; later calls for the same root return
// that wrapper, whatever name they pass.
CPdfNameTree& CPdfDocNavigation::name_tree(pdf_obj* root, const std::string& name)
{
    auto& slot = _name_trees[root];
    if (!slot)
        slot = std::make_unique<CPdfNameTree>(_doc, root, name);
    return *slot;
}

CPdfBookmark& CPdfDocNavigation::bookmark(pdf_obj* dict)
{
    auto& slot = _bookmarks[dict];
    if (!slot)
        slot = std::make_unique<CPdfBookmark>(_doc, dict);
    return *slot;
}

void CPdfDocNavigation::forget_bookmarks()
{
    for (auto& [dict, item] : _bookmarks) {
        // Unlinked from its parent and then moved, so that clear() below finds empty pointers and
        // deletes no wrapper.
        item->set_parent(nullptr);
        _forgotten_bookmarks.push_back(std::move(item));
    }
    _bookmarks.clear();
}

CPdfDocNavigation& CPdfDoc::navigation()
{
    if (!_navigation)
        _navigation = std::make_unique<CPdfDocNavigation>(*this);
    return *_navigation;
}

pdf_obj* CPdfDoc::catalog()
{
    return fz_guard(_ctx, "CPdfDoc::catalog", kPdfErrorInvalidDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* root = pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root));
        return pdf_is_dict(_ctx, root) ? pdf_resolve_indirect_chain(_ctx, root) : nullptr;
    });
}

// An object with a number is stored as a reference, such as 14 0 R for number 14, generation 0. A
// direct one, with id 0, is deep-copied, so that two containers do not share it and an edit in one
// does not show in the other.
PdfObjPtr CPdfDoc::stored_form(pdf_obj* value)
{
    CPdsObject* object = objects().wrap(value, nullptr);
    if (object && object->id() != 0)
        return pds_new_reference(_ctx, _doc, object->id(), object->gen());
    return pds_deep_copy(_ctx, value);
}

CPdfAction* CPdfDoc::get_action_from_object(pdf_obj* dict)
{
    const bool is_dict = fz_guard(_ctx, "CPdfDoc::get_action_from_object", kPdfErrorUnknown,
                                  [&]() noexcept { return pdf_is_dict(_ctx, dict) != 0; });
    if (!is_dict)
        KV_PDF_RAISE("CPdfDoc::get_action_from_object", kPdfErrorMalformedInput);
    return &navigation().action(dict);
}

CPdfAction* CPdfDoc::get_action_from_dest_object(pdf_obj* dest)
{
    return &navigation().dest_action(dest);
}

// Null raises, while an object that resolves to no destination array gives a null result.
CPdfViewDestination* CPdfDoc::get_view_dest_from_object(pdf_obj* obj)
{
    if (!obj)
        KV_PDF_RAISE("CPdfDoc::get_view_dest_from_object", kPdfErrorMalformedInput);
    return navigation().view_dest(obj);
}

CPdfBookmark* CPdfDoc::get_bookmark_from_object(pdf_obj* dict)
{
    const bool is_dict = fz_guard(_ctx, "CPdfDoc::get_bookmark_from_object", kPdfErrorUnknown,
                                  [&]() noexcept { return pdf_is_dict(_ctx, dict) != 0; });
    if (!is_dict)
        KV_PDF_RAISE("CPdfDoc::get_bookmark_from_object", kPdfErrorMalformedInput);
    return &navigation().bookmark(dict);
}

CPdfBookmark* CPdfDoc::get_bookmark_root()
{
    pdf_obj* root = catalog();
    if (!root)
        KV_PDF_RAISE("CPdfDoc::get_bookmark_root", kPdfErrorInvalidDocument);
    pdf_obj* outlines = fz_guard(_ctx, "CPdfDoc::get_bookmark_root", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        // Resolved to the dictionary itself because bookmarks are cached by pointer, and a
        // reference would be a second key for the same outline.
        pdf_obj* value = pdf_resolve_indirect_chain(_ctx, pdf_dict_get(_ctx, root, PDF_NAME(Outlines)));
        return pdf_is_dict(_ctx, value) ? value : nullptr;
    });
    return outlines ? get_bookmark_from_object(outlines) : nullptr;
}

CPdfBookmark& CPdfDoc::create_bookmark_root()
{
    if (CPdfBookmark* root = get_bookmark_root())
        return *root;
    CPdsDictionary* catalog_dict = wrap_dict(catalog());
    if (!catalog_dict)
        KV_PDF_RAISE("CPdfDoc::create_bookmark_root", kPdfErrorInvalidBookmark);
    CPdsObject* outlines = objects().create_object(pds_new_dict(_ctx, _doc), true);
    PdfObjPtr reference = pds_new_reference(_ctx, _doc, outlines->id(), outlines->gen());
    catalog_dict->set_element("Outlines", reference.get());
    // Read back through the catalog, so that the wrapper is cached under the pointer that later
    // look-ups reach.
    CPdfBookmark* root = get_bookmark_root();
    if (!root)
        KV_PDF_RAISE("CPdfDoc::create_bookmark_root", kPdfErrorInvalidBookmark);
    return *root;
}

PdfBookmark* CPdfDoc::GetBookmarkRoot()
{
    return get_bookmark_root();
}

PdfBookmark* CPdfDoc::CreateBookmarkRoot()
{
    return &create_bookmark_root();
}

bool CPdfDoc::RemoveBookmarks()
{
    CPdfBookmark* root = get_bookmark_root();
    if (!root)
        return true;
    // The children are cleared first, while the wrappers are still linked; forget_bookmarks then
    // cuts their parent links and makes a later outline start with new wrappers.
    root->clear_children();
    navigation().forget_bookmarks();
    wrap_dict(catalog())->remove_element("Outlines");
    return true;
}

PdfBookmark* CPdfDoc::GetBookmarkFromObject(PdsObject* bookmark_obj)
{
    return get_bookmark_from_object(own_object(*this, bookmark_obj, "CPdfDoc::GetBookmarkFromObject"));
}

PdfAction* CPdfDoc::GetActionFromObject(PdsObject* action_obj)
{
    return get_action_from_object(own_object(*this, action_obj, "CPdfDoc::GetActionFromObject"));
}

PdfViewDestination* CPdfDoc::GetViewDestinationFromObject(PdsObject* dest_obj)
{
    return get_view_dest_from_object(own_object(*this, dest_obj, "CPdfDoc::GetViewDestinationFromObject"));
}

PdfAction* CPdfDoc::CreateAction(PdfActionType type)
{
    PdfObjPtr dict = pds_new_dict(_ctx, _doc);
    PdfObjPtr type_name = pds_new_name(_ctx, "Action");
    PdfObjPtr s = pds_new_name(_ctx, CPdfAction::type_name(type));
    fz_guard(_ctx, "CPdfDoc::CreateAction", kPdfErrorUnknown, [&]() noexcept {
        // pdf_dict_put takes its own references, so the two name pointers may release theirs on
        // return.
        pdf_dict_put(_ctx, dict.get(), PDF_NAME(Type), type_name.get());
        pdf_dict_put(_ctx, dict.get(), PDF_NAME(S), s.get());
    });
    CPdsObject* object = objects().create_object(std::move(dict), true);
    return get_action_from_object(object->obj());
}

PdfAction* CPdfDoc::GetActionFromViewDest(PdfViewDestination* dest)
{
    constexpr const char* kFunction = "CPdfDoc::get_action_from_dest";
    CPdfViewDestination* view_dest = view_destination_from_handle(dest);
    if (!view_dest || &view_dest->doc() != this)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // The cast holds because CreateAction returns what get_action_from_object made, a CPdfAction.
    auto* action = static_cast<CPdfAction*>(CreateAction(kActionGoTo));
    action->set_view_destination(view_dest);
    return action;
}

PdfViewDestination* CPdfDoc::CreateViewDestination(int page_num, PdfDestFitType fit_type, const PdfRect* rect, float zoom)
{
    constexpr const char* kFunction = "CPdfDoc::CreateViewDestination";
    if (page_num < 0 || page_num >= page_count() || fit_type == kDestFitUnknown || !rect)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Catches values outside the enum's range, which a cast from int can produce; kDestFitUnknown
    // itself was refused above with the general error.
    if (fit_type < kDestFitUnknown || fit_type > kDestFitBV)
        KV_PDF_RAISE("get_view_dest_values", kPdfErrorViewDestFitType);
    CPdsObject* page = objects().wrap(lookup_page(page_num), nullptr);
    // A page without an object number cannot be referred to, and the array below starts with a
    // reference.
    if (!page || page->id() == 0)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Filled in the order in which the fit type lists them: with left 72, top 700 and zoom 1.5,
    // XYZ stores 72, 700 and 1.5, while FitH stores just 700. fit_number_count decides how many
    // are written and must not exceed these 4.
    float numbers[4] = {};
    switch (fit_type) {
    case kDestFitXYZ:
        numbers[0] = rect->left, numbers[1] = rect->top, numbers[2] = zoom;
        break;
    case kDestFitH:
    case kDestFitBH:
        numbers[0] = rect->top;
        break;
    case kDestFitV:
    case kDestFitBV:
        numbers[0] = rect->left;
        break;
    case kDestFitR:
        numbers[0] = rect->left, numbers[1] = rect->bottom, numbers[2] = rect->right, numbers[3] = rect->top;
        break;
    default:
        break;
    }
    // A page reference, not an index: a local go-to names its page by
    // reference, and readers follow nothing else.
    PdfObjPtr array = pds_new_array(_ctx, _doc);
    PdfObjPtr page_ref = pds_new_reference(_ctx, _doc, page->id(), page->gen());
    PdfObjPtr fit = pds_new_name(_ctx, CPdfViewDestination::fit_name(fit_type));
    fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_array_push(_ctx, array.get(), page_ref.get());
        pdf_array_push(_ctx, array.get(), fit.get());
        for (int i = 0; i < CPdfViewDestination::fit_number_count(fit_type); ++i)
            pdf_array_push_real(_ctx, array.get(), numbers[i]);
    });
    CPdsObject* object = objects().create_object(std::move(array), true);
    return get_view_dest_from_object(object->obj());
}

PdfNameTree* CPdfDoc::GetNameTree(const char16_t* name, bool create)
{
    constexpr const char* kFunction = "CPdfDoc::GetNameTree";
    if (!name)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const std::string key = to_utf8_bytestring(name);
    CPdsDictionary* root = wrap_dict(catalog());
    if (!root)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
    CPdsDictionary* names = as_dictionary(root->element("Names"));
    CPdsDictionary* tree = names ? as_dictionary(names->element(key)) : nullptr;
    // A missing entry and one that is no dictionary are treated alike: null without create, a new
    // tree with it.
    if (!tree) {
        if (!create)
            return nullptr;
        // /Names has to exist before the tree can be put in it, so a catalog with neither gets two
        // new numbered dictionaries.
        if (!names) {
            CPdsObject* made = objects().create_object(pds_new_dict(_ctx, _doc), true);
            PdfObjPtr reference = pds_new_reference(_ctx, _doc, made->id(), made->gen());
            root->set_element("Names", reference.get());
            names = as_dictionary(made);
        }
        CPdsObject* made = objects().create_object(pds_new_dict(_ctx, _doc), true);
        PdfObjPtr reference = pds_new_reference(_ctx, _doc, made->id(), made->gen());
        names->set_element(key, reference.get());
        tree = as_dictionary(made);
    }
    return &navigation().name_tree(tree->obj(), key);
}
