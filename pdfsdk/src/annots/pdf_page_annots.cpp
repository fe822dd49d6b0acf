// CPdfPage's annotations: counting, look-ups, creation, flattening and the
// page's actions over its /Annots array (adding and removing:
// forms/pdf_page_annot_edits.cpp).
#include "document/pdf_page.h"

#include "document/pdf_action.h"
#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "content/pds_content.h"
#include "document/pdf_doc.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// /Annots resolved when it is an array, else null.
pdf_obj* annots_array(fz_context* ctx, pdf_obj* page)
{
    return fz_guard(ctx, "CPdfPage::annots", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_dict_get(ctx, page, PDF_NAME(Annots));
        // A missing value and one that is no array both give null, so each caller decides whether
        // that means an empty page or an error.
        return pdf_is_array(ctx, value) ? pdf_resolve_indirect_chain(ctx, value) : nullptr;
    });
}

int array_len(fz_context* ctx, pdf_obj* array)
{
    return fz_guard(ctx, "CPdfPage::annots", kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, array); });
}

} // namespace

int CPdfPage::GetNumAnnots()
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    // A page without /Annots has 0 annotations and raises nothing here, though get_annot_obj
    // raises for it.
    return annots ? array_len(_ctx, annots) : 0;
}

pdf_obj* CPdfPage::get_annot_obj(int index)
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    if (!annots)
        KV_PDF_RAISE("CPdfPage::get_annot_obj", kPdfErrorInvalidObject);
    // With 3 entries the valid indexes are 0 to 2; 3 and -1 raise.
    if (index < 0 || index >= array_len(_ctx, annots))
        KV_PDF_RAISE("CPdfPage::get_annot_obj", kPdfErrorIndexOutOfBounds);
    return fz_guard(_ctx, "CPdfPage::get_annot_obj", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* entry = pdf_array_get(_ctx, annots, index);
        // Null without an error means a listed entry that is not a dictionary; an index out of
        // range has raised already.
        return pdf_is_dict(_ctx, entry) ? pdf_resolve_indirect_chain(_ctx, entry) : nullptr;
    });
}

// Finds the annotation by object number or, failing that, by the identity of the resolved
// dictionary.
int CPdfPage::get_annot_index(CPdfAnnot& annot)
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    if (!annots)
        KV_PDF_RAISE("CPdfPage::get_annot_index", kPdfErrorInvalidObject);
    return fz_guard(_ctx, "CPdfPage::get_annot_index", kPdfErrorUnknown, [&]() noexcept {
        const int n = pdf_array_len(_ctx, annots);
        const int num = pdf_obj_parent_num(_ctx, annot.dict());
        for (int i = 0; i < n; ++i) {
            pdf_obj* entry = pdf_array_get(_ctx, annots, i);
            // A direct entry has no number: it matches only itself.
            if ((num != 0 && pdf_is_indirect(_ctx, entry) && pdf_to_num(_ctx, entry) == num) || pdf_resolve_indirect_chain(_ctx, entry) == annot.dict())
                return i;
        }
        // Not found gives the length, not -1: in an array of 3 entries the result is 3, so callers
        // have to compare with the count.
        return n;
    });
}

CPdfAnnot* CPdfPage::get_annot(int index)
{
    pdf_obj* dict = get_annot_obj(index);
    return dict ? _doc.get_annot_from_object(dict) : nullptr;
}

PdfAnnot* CPdfPage::GetAnnot(int index)
{
    CPdfAnnot* annot = get_annot(index);
    return annot ? annot->handle() : nullptr;
}

// Builds the dictionary only; putting the annotation into /Annots is left to AddAnnot.
PdfAnnot* CPdfPage::CreateAnnot(PdfAnnotSubtype subtype, const PdfRect* rect)
{
    if (!rect)
        KV_PDF_RAISE("CPdfPage::CreateAnnot", kPdfErrorMalformedInput);
    CPdsObject* object = _doc.objects().create_object(pds_new_dict(_ctx, _doc.doc()), true);
    CPdsDictionary* dict = as_dictionary(object);
    if (!dict)
        KV_PDF_RAISE("CPdfPage::CreateAnnot", kPdfErrorUnknown);
    dict->set_element("Type", pds_new_name(_ctx, "Annot").get());
    // The corners may come in any order: left 200 and right 100 give l 100 and r 200.
    const float l = std::min(rect->left, rect->right), r = std::max(rect->left, rect->right);
    const float b = std::min(rect->bottom, rect->top), t = std::max(rect->bottom, rect->top);
    PdfObjPtr box = pds_new_array(_ctx, _doc.doc());
    fz_guard(_ctx, "CPdfPage::CreateAnnot", kPdfErrorUnknown, [&]() noexcept {
        // PDF's rectangle order: left, bottom, right, top.
        for (float v : {l, b, r, t})
            pdf_array_push_real(_ctx, box.get(), v);
    });
    dict->set_element("Rect", box.get());
    dict->set_element("Subtype", pds_new_name(_ctx, CPdfAnnot::subtype_name(subtype)).get());
    // The print flag.
    dict->set_element("F", pds_new_int(_ctx, 4).get());
    dict->set_element("P", _doc.stored_form(_dict).get());
    return _doc.get_annot_from_object(object->obj())->handle();
}

bool CPdfPage::AddAnnot(int index, PdfAnnot* annot)
{
    CPdfAnnot* object = annot ? annot_from_handle(annot) : nullptr;
    // A null handle and one that leads to no annotation are refused alike.
    if (!object)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorMalformedInput);
    add_annot_obj(index, *object);
    return true;
}

bool CPdfPage::RemoveAnnot(int index, int flags)
{
    // get_annot_obj raises for a bad index or a missing array, so what falls through is a listed
    // entry that is no dictionary. There is no annotation to hand to remove_annot then, and the
    // entry is cut from the array by its index.
    if (pdf_obj* dict = get_annot_obj(index)) {
        remove_annot(*_doc.get_annot_from_object(dict), flags);
        return true;
    }
    CPdsArray* annots = as_array(_doc.wrap_dict(_dict)->element("Annots"));
    if (annots)
        annots->remove_element(index);
    return true;
}

// Walks the annotations and sums the hits each one reports, since one annotation can count more
// than once. With found null it returns the total; otherwise it stops at the annotation that owns
// hit number target. With hits 1, 2, 1 and target 2 the second annotation covers numbers 1 and 2,
// so it is found and 3 is returned.
int CPdfPage::count_hits(const std::function<int(CPdfAnnot&)>& hits, bool strict, int target, CPdfAnnot** found)
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    // The length is read once, so hits must not add or remove annotations.
    const int n = annots ? array_len(_ctx, annots) : 0;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        pdf_obj* dict = fz_guard(_ctx, "CPdfPage::count_hits", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* entry = pdf_array_get(_ctx, annots, i);
            return pdf_is_dict(_ctx, entry) ? pdf_resolve_indirect_chain(_ctx, entry) : nullptr;
        });
        if (!dict) {
            // Counting raises on a broken entry, while the look-ups by index pass over it.
            if (strict)
                KV_PDF_RAISE("CPdfPage::count_hits", kPdfErrorInvalidAnnot);
            continue;
        }
        CPdfAnnot* annot = _doc.get_annot_from_object(dict);
        const int h = hits(*annot);
        if (found && target >= total && target < total + h) {
            *found = annot;
            return total + h;
        }
        total += h;
    }
    return total;
}

int CPdfPage::GetNumAnnotsAtPoint(const PdfPoint* point)
{
    if (!point)
        KV_PDF_RAISE("CPdfPage::GetNumAnnotsAtPoint", kPdfErrorMalformedInput);
    return count_hits([&](CPdfAnnot& a) { return a.count_point_hits(*point); }, true, -1, nullptr);
}

PdfAnnot* CPdfPage::GetAnnotAtPoint(const PdfPoint* point, int index)
{
    if (!point)
        KV_PDF_RAISE("CPdfPage::GetAnnotAtPoint", kPdfErrorMalformedInput);
    // An index within this bound but past the last hit leaves found null, and the result is null
    // without an error.
    if (index < 0 || index >= GetNumAnnots())
        KV_PDF_RAISE("CPdfPage::GetAnnotAtPoint", kPdfErrorIndexOutOfBounds);
    CPdfAnnot* found = nullptr;
    count_hits([&](CPdfAnnot& a) { return a.count_point_hits(*point); }, false, index, &found);
    return found ? found->handle() : nullptr;
}

int CPdfPage::GetNumAnnotsAtRect(const PdfRect* rect)
{
    if (!rect)
        KV_PDF_RAISE("CPdfPage::GetNumAnnotsAtRect", kPdfErrorMalformedInput);
    return count_hits([&](CPdfAnnot& a) { return a.count_rect_hits(*rect); }, true, -1, nullptr);
}

PdfAnnot* CPdfPage::GetAnnotAtRect(const PdfRect* rect, int index)
{
    if (!rect)
        KV_PDF_RAISE("CPdfPage::GetAnnotAtRect", kPdfErrorMalformedInput);
    CPdfAnnot* found = nullptr;
    // A negative index or one past the last hit matches no annotation and gives null.
    count_hits([&](CPdfAnnot& a) { return a.count_rect_hits(*rect); }, false, index, &found);
    return found ? found->handle() : nullptr;
}

bool CPdfPage::FlattenAnnot(PdfAnnot* annot)
{
    CPdfAnnot* object = annot ? annot_from_handle(annot) : nullptr;
    if (!object)
        KV_PDF_RAISE("CPdfPage::FlattenAnnot", kPdfErrorMalformedInput);
    flatten_annot(*object, object->get_appearance_stream(kAppearanceNormal));
    return true;
}

void CPdfPage::flatten_annot(CPdfAnnot& annot, CPdsStream* stream)
{
    CPdfAnnot* object = &annot;
    // Without an appearance there is nothing to draw into the page, so the annotation just goes.
    if (!stream) {
        remove_annot(*object, 0);
        return;
    }
    pdf_obj* dict = stream->obj();
    fz_matrix own = fz_identity;
    fz_rect box = fz_empty_rect;
    bool has_box = false;
    fz_guard(_ctx, "CPdfPage::FlattenAnnot", kPdfErrorUnknown, [&]() noexcept {
        own = pdf_dict_get_matrix(_ctx, dict, PDF_NAME(Matrix));
        has_box = pdf_is_array(_ctx, pdf_dict_get(_ctx, dict, PDF_NAME(BBox)));
        // The bounds of BBox after the form's own Matrix, which is the area that has to fill the
        // annotation's rectangle.
        if (has_box)
            box = fz_transform_rect(pdf_dict_get_rect(_ctx, dict, PDF_NAME(BBox)), own);
    });
    const PdfRect r = object->get_rect();
    // The box mapped onto Rect; an axis the box gives no extent on (or no
    // box at all) is placed by translation alone.
    auto axis = [&](float box_min, float box_max, float rect_min, float rect_max, float& scale, float& offset) {
        // Box 10 to 60 onto 100 to 200: scale 100 / 50 = 2, offset 100 - 2 * 10 = 80, so 10 goes
        // to 100 and 60 to 200. The test for a positive, finite extent keeps a zero out of the
        // division.
        const bool usable = has_box && box_max - box_min > 0 && std::isfinite(box_max - box_min);
        scale = usable ? (rect_max - rect_min) / (box_max - box_min) : 1.0f;
        offset = rect_min - scale * (has_box && std::isfinite(box_min) ? box_min : 0.0f);
    };
    float sx = 1, sy = 1, ex = 0, ey = 0;
    axis(box.x0, box.x1, r.left, r.right, sx, ex);
    axis(box.y0, box.y1, r.bottom, r.top, sy, ey);
    // fz_concat applies its first matrix first: own, then the scaling and shift, which were
    // measured on the box that own had already transformed.
    const fz_matrix place = fz_concat(own, fz_make_matrix(sx, 0, 0, sy, ex, ey));
    stream->dict().set_element("Type", pds_new_name(_ctx, "XObject").get());
    stream->dict().set_element("Subtype", pds_new_name(_ctx, "Form").get());
    const PdfMatrix m{place.a, place.b, place.c, place.d, place.e, place.f};
    content()->AddNewForm(-1, stream, &m);
    // Removed last, so a raise while the form is being placed leaves the annotation on the page.
    remove_annot(*object, 0);
}

void CPdfPage::set_aaction(int type, CPdfAction* action)
{
    // Only page open and page close are accepted, and the action has to belong to this document;
    // carry_over meets this by pasting the action here first.
    if ((type != kActionEventPageOpen && type != kActionEventPageClose) || !action || !action->dict() ||
        &action->doc() != &_doc)
        KV_PDF_RAISE("CPdfPage::set_aaction", kPdfErrorMalformedInput);
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    if (!page)
        KV_PDF_RAISE("CPdfPage::set_aaction", kPdfErrorInvalidObject);
    CPdsDictionary* aa = as_dictionary(page->element("AA"));
    if (!aa || aa->stream()) {
        CPdsObject* made = _doc.objects().create_object(pds_new_dict(_ctx, _doc.doc()), true);
        // The page stores a reference, so the new dictionary needs its object number before this
        // step.
        page->set_element("AA", pds_new_reference(_ctx, _doc.doc(), made->id(), made->gen()).get());
        // Read back, so that the code below edits what the page now holds.
        aa = as_dictionary(page->element("AA"));
        if (!aa)
            KV_PDF_RAISE("CPdfPage::set_aaction", kPdfErrorUnknown);
    }
    aa->set_element(type == kActionEventPageOpen ? "O" : "C", _doc.stored_form(action->dict()).get());
    // get_aaction does not read a trigger again once it is in this map, so without this line it
    // could go on giving the previous action.
    _aactions[type] = action;
}

// Fills the page's own map on demand and returns it by reference. Triggers found once are kept;
// absent ones are looked up again at the next call.
const std::map<int, CPdfAction*>& CPdfPage::get_aaction()
{
    for (int type = 0; type <= 21; ++type) {
        if (_aactions.count(type))
            continue;
        const char* key = CPdfAction::aaction_key(static_cast<PdfActionEventType>(type));
        if (!key)
            continue;
        pdf_obj* action = fz_guard(_ctx, "CPdfPage::get_aaction", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* aa = pdf_dict_get(_ctx, _dict, PDF_NAME(AA));
            pdf_obj* value = pdf_is_dict(_ctx, aa) ? pdf_dict_gets(_ctx, aa, key) : nullptr;
            return pdf_is_dict(_ctx, value) ? pdf_resolve_indirect_chain(_ctx, value) : nullptr;
        });
        if (action)
            _aactions[type] = _doc.get_action_from_object(action);
    }
    return _aactions;
}
