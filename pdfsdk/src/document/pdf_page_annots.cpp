// CPdfPage's annotations: counting, look-ups, creation, insertion and
// removal over the page's /Annots array.
#include "document/pdf_page.h"

#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "forms/pdf_acroform.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <memory>

namespace {

// /Annots resolved when it is an array, else null.
pdf_obj* annots_array(fz_context* ctx, pdf_obj* page)
{
    // Null covers both a missing /Annots and one of another kind; callers decide whether that
    // means no annotations or an error. The array is borrowed from the page.
    return fz_guard(ctx, "CPdfPage::annots", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_dict_get(ctx, page, PDF_NAME(Annots));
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
    // A page without /Annots simply has none here, while get_annot_obj and get_annot_index raise
    // for it.
    return annots ? array_len(_ctx, annots) : 0;
}

pdf_obj* CPdfPage::get_annot_obj(int index)
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    if (!annots)
        KV_PDF_RAISE("CPdfPage::get_annot_obj", kPdfErrorInvalidObject);
    if (index < 0 || index >= array_len(_ctx, annots))
        KV_PDF_RAISE("CPdfPage::get_annot_obj", kPdfErrorIndexOutOfBounds);
    return fz_guard(_ctx, "CPdfPage::get_annot_obj", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* entry = pdf_array_get(_ctx, annots, index);
        // An entry of another kind gives null rather than an error, which lets RemoveAnnot tell a
        // useless entry from a bad index.
        return pdf_is_dict(_ctx, entry) ? pdf_resolve_indirect_chain(_ctx, entry) : nullptr;
    });
}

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
        // The count stands for not found, so callers must test the result before using it as a
        // position. With references to 7, 9 and 12, annotation 9 gives 1 and annotation 20 gives
        // 3.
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

PdfAnnot* CPdfPage::CreateAnnot(PdfAnnotSubtype subtype, const PdfRect* rect)
{
    if (!rect)
        KV_PDF_RAISE("CPdfPage::CreateAnnot", kPdfErrorMalformedInput);
    // Made as an indirect object because add_annot_obj refuses a dictionary without a number. The
    // new annotation is not yet in /Annots; that takes a call of AddAnnot.
    CPdsObject* object = _doc.objects().create_object(pds_new_dict(_ctx, _doc.doc()), true);
    CPdsDictionary* dict = as_dictionary(object);
    if (!dict)
        KV_PDF_RAISE("CPdfPage::CreateAnnot", kPdfErrorUnknown);
    dict->set_element("Type", pds_new_name(_ctx, "Annot").get());
    // The caller's corners may come in any order: left 200 and right 100 are stored as 100 and
    // 200. The array below then runs left, bottom, right, top, as a PDF rectangle does.
    const float l = std::min(rect->left, rect->right), r = std::max(rect->left, rect->right);
    const float b = std::min(rect->bottom, rect->top), t = std::max(rect->bottom, rect->top);
    PdfObjPtr box = pds_new_array(_ctx, _doc.doc());
    fz_guard(_ctx, "CPdfPage::CreateAnnot", kPdfErrorUnknown, [&]() noexcept {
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

void CPdfPage::add_annot_obj(int index, CPdfAnnot& annot)
{
    // -1 is the one negative index allowed and means append. An index above the count is not
    // tested here but passed on to insert_element.
    if (index < -1)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorIndexOutOfBounds);
    // An object number means something only within its own document: 9 from another document would
    // refer here to an unrelated object. That is why the document is compared too, and both tests
    // come before the first edit, so a refused annotation leaves the page as it was.
    const int num = fz_guard(_ctx, "CPdfPage::AddAnnot", kPdfErrorUnknown,
                             [&]() noexcept { return pdf_obj_parent_num(_ctx, annot.dict()); });
    // /Annots holds references only; a direct dictionary cannot be shared.
    if (num == 0 || &annot.doc() != &_doc)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorMalformedInput);
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    if (!page)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorInvalidObject);
    CPdsArray* annots = as_array(page->element("Annots"));
    // An /Annots of another kind is treated like a missing one and replaced by an empty array. It
    // is read back through the page to get the wrapper of the array just stored.
    if (!annots) {
        page->set_element("Annots", pds_new_array(_ctx, _doc.doc()).get());
        annots = as_array(page->element("Annots"));
        if (!annots)
            KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorUnknown);
    }
    // With three entries, -1 inserts at 3, behind the last one, while 0 puts the annotation in
    // front of the others.
    const int at = index == -1 ? annots->count() : index;
    annots->insert_element(at, pds_new_reference(_ctx, _doc.doc(), num, 0).get());
    // A widget belongs to the interactive form as well as to the page, so both are updated;
    // remove_annot does the reverse with remove_field.
    if (annot.map_subtype() == kAnnotWidget)
        _doc.get_inter_form().add_field(annot.dict());
}

bool CPdfPage::AddAnnot(int index, PdfAnnot* annot)
{
    CPdfAnnot* object = annot ? annot_from_handle(annot) : nullptr;
    if (!object)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorMalformedInput);
    add_annot_obj(index, *object);
    return true;
}

void CPdfPage::remove_annot(CPdfAnnot& annot, int flags)
{
    kv_unused(flags);
    auto emit = [&](PdfEventType type) {
        auto event = std::make_unique<CPsEvent>(type);
        event->set_doc(&_doc);
        event->set_page(this);
        CPdfSDK::instance().emit_event(std::move(event));
    };
    // Sent before anything changes, so listeners still find the annotation on the page. When the
    // removal raises, no did-remove event follows.
    emit(kEventPageWillRemoveAnnot);
    if (annot.map_subtype() == kAnnotWidget)
        _doc.get_inter_form().remove_field(annot.dict());
    // Looked up only after the event and the form's update, since either may have changed /Annots;
    // an array or position taken earlier could be out of date.
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    CPdsArray* annots = page ? as_array(page->element("Annots")) : nullptr;
    if (!annots)
        KV_PDF_RAISE("CPdfPage::remove_annot", kPdfErrorInvalidObject);
    const int at = get_annot_index(annot);
    // An annotation that is not in /Annots gives the count as its position. Nothing is removed
    // then, but the did-remove event is still sent.
    if (at < annots->count())
        annots->remove_element(at);
    emit(kEventPageDidRemoveAnnot);
}

bool CPdfPage::RemoveAnnot(int index, int flags)
{
    if (pdf_obj* dict = get_annot_obj(index)) {
        remove_annot(*_doc.get_annot_from_object(dict), flags);
        return true;
    }
    // The entry is no dictionary, so there is no annotation to tell listeners or the form about;
    // only its place in the array goes. The index was already checked by get_annot_obj.
    CPdsArray* annots = as_array(_doc.wrap_dict(_dict)->element("Annots"));
    if (annots)
        annots->remove_element(index);
    return true;
}

int CPdfPage::count_hits(const std::function<int(CPdfAnnot&)>& hits, bool strict, int target, CPdfAnnot** found)
{
    pdf_obj* annots = annots_array(_ctx, _dict);
    const int n = annots ? array_len(_ctx, annots) : 0;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        pdf_obj* dict = fz_guard(_ctx, "CPdfPage::count_hits", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* entry = pdf_array_get(_ctx, annots, i);
            return pdf_is_dict(_ctx, entry) ? pdf_resolve_indirect_chain(_ctx, entry) : nullptr;
        });
        if (!dict) {
            if (strict)
                KV_PDF_RAISE("CPdfPage::count_hits", kPdfErrorInvalidAnnot);
            continue;
        }
        CPdfAnnot* annot = _doc.get_annot_from_object(dict);
        const int h = hits(*annot);
        // Hits are numbered across annotations, each taking the range from total up to total + h.
        // With 2, 0 and 3 hits, target 3 falls in the third annotation's range of 2 to 4, and an
        // annotation without hits is never chosen. The walk stops there, so the result is then a
        // partial count.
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
    // Target -1 lies below every range and found is null, so the walk covers all entries and gives
    // the full count.
    return count_hits([&](CPdfAnnot& a) { return a.count_point_hits(*point); }, true, -1, nullptr);
}

PdfAnnot* CPdfPage::GetAnnotAtPoint(const PdfPoint* point, int index)
{
    if (!point)
        KV_PDF_RAISE("CPdfPage::GetAnnotAtPoint", kPdfErrorMalformedInput);
    if (index < 0 || index >= GetNumAnnots())
        KV_PDF_RAISE("CPdfPage::GetAnnotAtPoint", kPdfErrorIndexOutOfBounds);
    CPdfAnnot* found = nullptr;
    // Not strict, so an entry that is no dictionary is passed by here, though it makes
    // GetNumAnnotsAtPoint raise. found stays null when there are no more than index hits.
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
    // The index counts hits, not entries of /Annots. A negative one, or one at or past the number
    // of hits, matches no range and gives null rather than an error.
    count_hits([&](CPdfAnnot& a) { return a.count_rect_hits(*rect); }, false, index, &found);
    return found ? found->handle() : nullptr;
}
