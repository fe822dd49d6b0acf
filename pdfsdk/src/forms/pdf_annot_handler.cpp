// Annotation clipboard handlers: the handler kinds, the registry look-up
// of an annotation's handler, the standard procedures and the
// annotation's clipboard operations. A copy lives on the first page of the
// root's clipboard document, without the keys that tie it to its page, its
// structure or its reply thread; its action and additional actions travel
// as action clipboard data.
#include "forms/pdf_annot_handler.h"

#include "document/pdf_action.h"
#include "annots/pdf_action_handler.h"
#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "forms/pdf_acroform.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <map>
#include <utility>

namespace {

constexpr const char* kAnnotCopyBase = "CPdfAnnotHandler::copy_annot_base";
constexpr const char* kPasteBase = "CPdfAnnotHandler::paste_annot_base";

const CPdfCopySkipSet& standard_excluded()
{
    static const CPdfCopySkipSet keys = {"P", "StructParent", "A", "AA", "OC", "IRT"};
    return keys;
}

// What the standard copy hands out.
struct AnnotClipData {
    CPdfDoc* doc = nullptr;
    CPdfAnnot* annot = nullptr; // the copy on the clipboard page
    CPdfAction* action = nullptr;
    void* action_data = nullptr;
    std::map<int, std::pair<CPdfAction*, void*>> aactions;
};

AnnotClipData* annot_clip_data(void* data)
{
    return static_cast<AnnotClipData*>(data);
}

pdf_obj* annot_entry(fz_context* ctx, pdf_obj* dict, const char* key, const char* function)
{
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
        return pdf_is_null(ctx, value) ? nullptr : value;
    });
}

bool annot_is_dict(fz_context* ctx, pdf_obj* obj)
{
    return obj &&
           fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(ctx, obj) != 0; });
}

pdf_obj* clipboard_annots(CPdfDoc& clip)
{
    fz_context* ctx = clip.ctx();
    pdf_obj* page = clip.lookup_page(0);
    pdf_obj* annots = page ? annot_entry(ctx, page, "Annots", kAnnotCopyBase) : nullptr;
    if (!annots || !fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_array(ctx, annots) != 0; }))
        KV_PDF_RAISE(kAnnotCopyBase, kPdfErrorInvalidDocument);
    return annots;
}

void* copy_annot_base(PdfAnnot* handle, const CPdfCopySkipSet& excluded, bool widget)
{
    CPdfAnnot* annot = handle ? annot_from_handle(handle) : nullptr;
    if (!annot)
        KV_PDF_RAISE(kAnnotCopyBase, kPdfErrorMalformedInput);
    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    pdf_obj* annots = clipboard_annots(clip);
    CPdfDoc& source = annot->doc();
    fz_context* ctx = clip.ctx();
    // Dest goes as a page index, like the go-to action over it: copied as
    // it stands it would drag the source page, and its page tree, along.
    pdf_obj* dest = annot_entry(ctx, annot->dict(), "Dest", kAnnotCopyBase);
    CPdfCopySkipSet keys = excluded;
    if (dest)
        keys.insert("Dest");
    PdfObjPtr copy = clip.copy_object(annot->dict(), source, keys);
    pdf_obj* direct = copy.get();
    if (pdf_obj* ref = fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            return pdf_is_indirect(ctx, direct) ? nullptr : pdf_add_object(ctx, clip.doc(), direct);
        }))
        copy.reset(ref);
    pdf_obj* reference = copy.get();
    pdf_obj* copied = fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept {
        pdf_array_push(ctx, annots, reference);
        return pdf_resolve_indirect(ctx, reference);
    });
    if (dest) {
        PdfObjPtr index_dest = page_index_destination(clip, source, dest);
        if (index_dest)
            fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(ctx, copied, PDF_NAME(Dest), index_dest.get()); });
    }
    if (widget) {
        // A field of its own, named as the source's field is.
        PdfObjPtr name = pds_new_text_string(ctx, source.get_inter_form().full_name_of(annot->dict()));
        fz_guard(ctx, kAnnotCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(ctx, copied, PDF_NAME(T), name.get()); });
    }
    auto data = std::make_unique<AnnotClipData>();
    data->doc = &clip;
    data->annot = clip.get_annot_from_object(copied);
    if (CPdfAction* action = annot->get_action(); action && action->can_copy()) {
        data->action = action;
        data->action_data = action->copy();
    }
    for (const auto& [trigger, action] : annot->get_aactions())
        if (action && action->can_copy())
            data->aactions[trigger] = {action, action->copy()};
    return data.release();
}

// Adds (dx, dy) to every pair of numbers of array.
void move_pairs(fz_context* ctx, pdf_obj* array, float dx, float dy)
{
    fz_guard(ctx, kPasteBase, kPdfErrorUnknown, [&]() noexcept {
        if (!pdf_is_array(ctx, array))
            return;
        const int n = pdf_array_len(ctx, array);
        for (int i = 0; i + 1 < n; i += 2) {
            pdf_array_put_drop(ctx, array, i, pdf_new_real(ctx, pdf_array_get_real(ctx, array, i) + dx));
            pdf_array_put_drop(ctx, array, i + 1, pdf_new_real(ctx, pdf_array_get_real(ctx, array, i + 1) + dy));
        }
    });
}

void move_annot(fz_context* ctx, pdf_obj* dict, float dx, float dy)
{
    // CL too: a callout's line is in page space and would otherwise point
    // where the copy came from once its appearance is made again.
    for (const char* key : {"Rect", "L", "QuadPoints", "Vertices", "CL"})
        move_pairs(ctx, annot_entry(ctx, dict, key, kPasteBase), dx, dy);
    pdf_obj* ink = annot_entry(ctx, dict, "InkList", kPasteBase);
    const int strokes = ink ? fz_guard(ctx, kPasteBase, kPdfErrorUnknown, [&]() noexcept {
        return pdf_is_array(ctx, ink) ? pdf_array_len(ctx, ink) : 0;
    })
                            : 0;
    for (int i = 0; i < strokes; ++i)
        move_pairs(ctx, fz_guard(ctx, kPasteBase, kPdfErrorUnknown,
                                 [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, ink, i)); }),
                   dx, dy);
}

CPdfPage* page_of(PdfPage* handle) noexcept
{
    return handle ? dynamic_cast<CPdfPage*>(handle) : nullptr;
}

} // namespace

CPdfAnnotHandler::CPdfAnnotHandler(std::string type)
    : CPsClipboardHandler(std::move(type), kPdfErrorInvalidAnnotHandler)
{
}

void CPdfAnnotHandler::Destroy()
{
    if (retired())
        return;
    // Retires this handler: nothing of it is touched afterwards.
    CPdfSDK::instance().remove_annot_handler(type());
}

#define KV_SET_PROC(method, field)                           \
    void CPdfAnnotHandler::method(decltype(field) proc)      \
    {                                                        \
        set_proc(field, proc, "CPdfAnnotHandler::" #method); \
    }
KV_SET_PROC(SetCanCopyProc, _can_copy)
KV_SET_PROC(SetCopyProc, _copy)
KV_SET_PROC(SetCanPasteProc, _can_paste)
KV_SET_PROC(SetPasteProc, _paste)
KV_SET_PROC(SetDestroyDataProc, _destroy_data)
KV_SET_PROC(SetDestroyProc, _destroy)
#undef KV_SET_PROC

bool CPdfAnnotHandler::can_copy(CPdfAnnot& annot)
{
    return !_can_copy || _can_copy(annot.handle());
}

void* CPdfAnnotHandler::copy(CPdfAnnot& annot)
{
    if (!_copy)
        return nullptr;
    if (_can_copy && !_can_copy(annot.handle()))
        KV_PDF_RAISE("CPdfAnnotHandler::copy", kPdfErrorAnnotCopy);
    return _copy(annot.handle());
}

bool CPdfAnnotHandler::can_paste(PdfPage* page, const PdfPoint* point, void* data)
{
    return !_can_paste || _can_paste(page, point, data);
}

PdfAnnot* CPdfAnnotHandler::paste(PdfPage* page, const PdfPoint* point, void* data)
{
    if (!_paste)
        return nullptr;
    if (_can_paste && !_can_paste(page, point, data))
        KV_PDF_RAISE("CPdfAnnotHandler::paste", kPdfErrorAnnotPaste);
    return _paste(page, point, data);
}

void CPdfAnnotHandler::destroy_data(void* data)
{
    if (_destroy_data && data)
        _destroy_data(data);
}

void* CPdfAnnotHandler::copy_annot(PdfAnnot* annot)
{
    return copy_annot_base(annot, standard_excluded(), false);
}

void* CPdfAnnotHandler::copy_widget(PdfAnnot* annot)
{
    CPdfCopySkipSet keys = standard_excluded();
    keys.insert("T");
    keys.insert("Parent");
    return copy_annot_base(annot, keys, true);
}

PdfAnnot* CPdfAnnotHandler::paste_annot(PdfPage* page_handle, const PdfPoint* point, void* data)
{
    CPdfPage* page = page_of(page_handle);
    if (!page || !data)
        KV_PDF_RAISE(kPasteBase, kPdfErrorMalformedInput);
    AnnotClipData& clip = *annot_clip_data(data);
    if (!clip.doc || !clip.annot)
        KV_PDF_RAISE(kPasteBase, kPdfErrorMalformedInput);
    CPdfDoc& doc = page->doc();
    fz_context* ctx = doc.ctx();
    PdfObjPtr copy = doc.copy_object(clip.annot->dict(), *clip.doc, {});
    pdf_obj* held = copy.get();
    pdf_obj* dict = fz_guard(ctx, kPasteBase, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
    if (!annot_is_dict(ctx, dict))
        KV_PDF_RAISE(kPasteBase, kPdfErrorInvalidAnnot);
    pdf_obj* popup = annot_entry(ctx, dict, "Popup", kPasteBase);
    if (!annot_is_dict(ctx, popup))
        popup = nullptr;

    // The copy is not reachable yet: it is placed directly, before it
    // becomes an edit of the page.
    float cx = 0, cy = 0;
    fz_guard(ctx, kPasteBase, kPdfErrorUnknown, [&]() noexcept {
        const fz_rect r = pdf_dict_get_rect(ctx, dict, PDF_NAME(Rect));
        cx = (r.x0 + r.x1) / 2;
        cy = (r.y0 + r.y1) / 2;
    });
    PdfPoint target{};
    if (point) {
        target = *point;
    } else {
        const PdfRect box = page->get_crop_box();
        target = PdfPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    const float dx = target.x - cx, dy = target.y - cy;
    if (dx != 0 || dy != 0) {
        move_annot(ctx, dict, dx, dy);
        // The popup stays beside its parent, on the page it is pasted to.
        if (popup)
            move_pairs(ctx, annot_entry(ctx, popup, "Rect", kPasteBase), dx, dy);
    }
    PdfObjPtr page_ref = doc.stored_form(page->dict());
    fz_guard(ctx, kPasteBase, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(ctx, dict, PDF_NAME(P), page_ref.get()); });

    CPdfAnnot* made = doc.get_annot_from_object(dict);
    page->add_annot_obj(-1, *made);
    if (popup)
        page->add_annot_obj(-1, *doc.get_annot_from_object(popup));
    // A later paste of the same data makes annotations of its own.
    doc.forget_copy(*clip.doc, CPdfObjectCopier::indirect_number(ctx, clip.doc->doc(), clip.annot->dict()));
    if (pdf_obj* clip_popup = annot_entry(ctx, clip.annot->dict(), "Popup", kPasteBase))
        doc.forget_copy(*clip.doc, CPdfObjectCopier::indirect_number(ctx, clip.doc->doc(), clip_popup));

    CPdsDictionary* wrapped = doc.wrap_dict(dict);
    if (!wrapped)
        KV_PDF_RAISE(kPasteBase, kPdfErrorInvalidAnnot);
    if (clip.action && clip.action_data && clip.action->can_paste(doc, clip.action_data)) {
        CPdfAction* pasted = clip.action->paste(doc, clip.action_data);
        if (pasted && pasted->dict())
            wrapped->set_element("A", doc.stored_form(pasted->dict()).get());
    }
    if (!clip.aactions.empty()) {
        CPdsObject* aa_object = doc.objects().create_object(pds_new_dict(ctx, doc.doc()), true);
        wrapped->set_element("AA", pds_new_reference(ctx, doc.doc(), aa_object->id(), aa_object->gen()).get());
        CPdsDictionary* aa = as_dictionary(wrapped->element("AA"));
        for (const auto& [trigger, pair] : clip.aactions) {
            const char* key = CPdfAction::aaction_key(static_cast<PdfActionEventType>(trigger));
            if (!aa || !key || !pair.second || !pair.first->can_paste(doc, pair.second))
                continue;
            CPdfAction* pasted = pair.first->paste(doc, pair.second);
            if (pasted && pasted->dict())
                aa->set_element(key, doc.stored_form(pasted->dict()).get());
        }
    }
    return made->handle();
}

bool CPdfAnnotHandler::can_paste_link(PdfPage* page_handle, const PdfPoint* point, void* data)
{
    kv_unused(point);
    CPdfPage* page = page_of(page_handle);
    // Without a page or data the paste itself reports the malformed input.
    if (!page || !data)
        return true;
    AnnotClipData& clip = *annot_clip_data(data);
    if (clip.annot &&
        annot_entry(clip.annot->doc().ctx(), clip.annot->dict(), "Dest", "CPdfAnnotHandler::can_paste_link"))
        return true;
    if (clip.action && clip.action_data)
        return clip.action->can_paste(page->doc(), clip.action_data);
    return true;
}

bool CPdfAnnotHandler::destroy_annot_data(void* data)
{
    std::unique_ptr<AnnotClipData> clip(annot_clip_data(data));
    if (!clip)
        return true;
    if (clip->doc && clip->annot) {
        CPdfDoc& doc = *clip->doc;
        fz_context* ctx = doc.ctx();
        pdf_obj* annots = clipboard_annots(doc);
        const int num = CPdfObjectCopier::indirect_number(ctx, doc.doc(), clip->annot->dict());
        fz_guard(ctx, "CPdfAnnotHandler::destroy_annot_data", kPdfErrorUnknown, [&]() noexcept {
            const int n = pdf_array_len(ctx, annots);
            for (int i = 0; i < n; ++i) {
                pdf_obj* item = pdf_array_get(ctx, annots, i);
                if (num > 0 && pdf_is_indirect(ctx, item) && pdf_to_num(ctx, item) == num) {
                    pdf_array_delete(ctx, annots, i);
                    return;
                }
            }
        });
    }
    if (clip->action && clip->action_data)
        clip->action->destroy_clipboard_data(clip->action_data);
    for (const auto& [trigger, pair] : clip->aactions)
        if (pair.first && pair.second)
            pair.first->destroy_clipboard_data(pair.second);
    return true;
}

CPdfLinkAnnotHandler::CPdfLinkAnnotHandler()
    : CPdfAnnotHandler("Link")
{
    _can_paste = &can_paste_link;
}

CPdfWidgetAnnotHandler::CPdfWidgetAnnotHandler()
    : CPdfAnnotHandler("Widget")
{
    _copy = &copy_widget;
}

CPdfNoncopiableAnnotHandler::CPdfNoncopiableAnnotHandler(std::string type)
    : CPdfAnnotHandler(std::move(type))
{
    _can_copy = [](PdfAnnot*) { return false; };
    _copy = [](PdfAnnot*) -> void* { KV_PDF_RAISE("CPdfNoncopiableAnnotHandler::copy", kPdfErrorAnnotNotCopyable); };
    _can_paste = [](PdfPage*, const PdfPoint*, void*) { return false; };
    _paste = [](PdfPage*, const PdfPoint*, void*) -> PdfAnnot* {
        KV_PDF_RAISE("CPdfNoncopiableAnnotHandler::paste", kPdfErrorAnnotNotCopyable);
    };
}

std::unique_ptr<CPdfAnnotHandler> make_annot_handler(const std::string& subtype)
{
    if (subtype == "Link")
        return std::make_unique<CPdfLinkAnnotHandler>();
    if (subtype == "Widget")
        return std::make_unique<CPdfWidgetAnnotHandler>();
    if (subtype == "Popup")
        return std::make_unique<CPdfNoncopiableAnnotHandler>(subtype);
    return std::make_unique<CPdfAnnotHandler>(subtype);
}

CPdfAnnotHandler& annot_handler_of(CPdfAnnot& annot)
{
    fz_context* ctx = annot.doc().ctx();
    pdf_obj* dict = annot.dict();
    const std::string subtype = pds_name_bytes(
        ctx, fz_guard(ctx, "CPdfAnnot::get_annot_handler", kPdfErrorUnknown, [&]() noexcept { return pdf_dict_get(ctx, dict, PDF_NAME(Subtype)); }));
    CPdfSDK& root = CPdfSDK::instance();
    CPdfAnnotHandler* handler = root.find_annot_handler(subtype);
    return handler ? *handler : root.register_annot_handler(subtype);
}

// The annotation's clipboard operations.

bool CPdfAnnot::can_copy()
{
    return annot_handler_of(*this).can_copy(*this);
}

bool CPdfAnnot::can_paste(PdfPage* page, const PdfPoint* point, void* data)
{
    return annot_handler_of(*this).can_paste(page, point, data);
}

void* CPdfAnnot::copy()
{
    return annot_handler_of(*this).copy(*this);
}

PdfAnnot* CPdfAnnot::paste(PdfPage* page, const PdfPoint* point, void* data)
{
    return annot_handler_of(*this).paste(page, point, data);
}

void CPdfAnnot::destroy_clipboard_data(void* data)
{
    annot_handler_of(*this).destroy_data(data);
}
