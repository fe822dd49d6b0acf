// CPdfDoc's carrying over of a source page's actions and annotations onto
// an inserted page, through their clipboard handlers.
#include "document/pdf_doc.h"

#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_action.h"
#include "document/pdf_page.h"
#include "sdk/ps_fz_context.h"

#include <memory>

namespace {

// Lets unique_ptr give the page back with release() instead of deleting it.
struct PageRelease {
    void operator()(CPdfPage* page) const noexcept { page->release(); }
};

// Clipboard data destroyed however the paste ends.
template <class Owner>
struct ClipData {
    Owner& owner;
    void* data;
    ~ClipData()
    {
        try {
            owner.destroy_clipboard_data(data);
        } catch (...) {
            // Data that cannot be destroyed stays on the clipboard page.
        }
    }
};

} // namespace

// A step that declines (can_copy, can_paste) skips the item, while one that agreed and then failed
// raises. Nothing here takes back what earlier turns have already pasted.
void CPdfDoc::carry_over(CPdfDoc& source, pdf_obj* source_page, int index)
{
    constexpr const char* kFunction = "CPdfDoc::insert_pages";
    // Released when the function ends, by a raise as well; the ClipData of the current turn is
    // destroyed before it.
    std::unique_ptr<CPdfPage, PageRelease> page(static_cast<CPdfPage*>(AcquirePage(index)));
    fz_context* ctx = source.ctx();
    // Page actions, by trigger.
    for (const int trigger : {kActionEventPageOpen, kActionEventPageClose}) {
        const char* key = CPdfAction::aaction_key(static_cast<PdfActionEventType>(trigger));
        pdf_obj* dict = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* aa = pdf_dict_get(ctx, source_page, PDF_NAME(AA));
            pdf_obj* value = pdf_is_dict(ctx, aa) ? pdf_dict_gets(ctx, aa, key) : nullptr;
            // A missing or malformed entry becomes null here, and the trigger is passed over.
            return pdf_is_dict(ctx, value) ? pdf_resolve_indirect_chain(ctx, value) : nullptr;
        });
        if (!dict)
            continue;
        CPdfAction* action = source.get_action_from_object(dict);
        if (!action->can_copy())
            continue;
        // Destroyed at the end of this turn, whether it pastes, skips or raises, by the same
        // action that made the data.
        ClipData<CPdfAction> data{*action, action->copy()};
        if (!data.data)
            KV_PDF_RAISE(kFunction, kPdfErrorActionCopy);
        if (!action->can_paste(*this, data.data))
            continue;
        CPdfAction* pasted = action->paste(*this, data.data);
        if (!pasted)
            KV_PDF_RAISE(kFunction, kPdfErrorActionPaste);
        page->set_aaction(trigger, pasted);
    }
    // Annotations, the count read again at each step.
    for (int i = 0;; ++i) {
        pdf_obj* dict = nullptr;
        const bool more = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* annots = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, source_page, PDF_NAME(Annots)));
            if (!pdf_is_array(ctx, annots) || i >= pdf_array_len(ctx, annots))
                return false;
            // The chain is resolved so that the look-up below gets the annotation's object, not a
            // reference to it.
            pdf_obj* entry = pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, annots, i));
            dict = pdf_is_dict(ctx, entry) ? entry : nullptr;
            // True with dict left null marks a broken entry: the loop skips it and goes on, where
            // false ends the loop.
            return true;
        });
        if (!more)
            break;
        if (!dict)
            continue;
        CPdfAnnot* annot = source.get_annot_from_object(dict);
        if (!annot->can_copy())
            continue;
        ClipData<CPdfAnnot> data{*annot, annot->copy()};
        if (!data.data)
            KV_PDF_RAISE(kFunction, kPdfErrorAnnotCopy);
        const PdfRect r = annot->get_rect();
        // The middle of the source rectangle, so the copy is aimed at the same place: left 100,
        // right 200, bottom 50 and top 150 give (150, 100).
        const PdfPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (!annot->can_paste(page.get(), &centre, data.data))
            continue;
        if (!annot->paste(page.get(), &centre, data.data))
            KV_PDF_RAISE(kFunction, kPdfErrorAnnotPaste);
    }
}
