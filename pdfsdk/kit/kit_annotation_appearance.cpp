#include "kit_annotation_appearance.h"

#include "kit_document_core.h"
#include "kit_error.h"

#include <mupdf/pdf.h>

#include <mutex>
#include <vector>

namespace kit {

namespace {

struct LoadedAppearancePage {
    fz_context* ctx;
    pdf_page* page;
    ~LoadedAppearancePage() { fz_drop_page(ctx, &page->super); }
};

// Takes the annotation off the page's Annots again, however the drawing
// ended; Annots itself goes when it was made for the drawing.
struct TemporaryEntry {
    fz_context* ctx;
    pdf_obj* page;
    pdf_obj* annotation;
    bool made_annots;
    ~TemporaryEntry()
    {
        fz_try(ctx)
        {
            pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
            for (int i = pdf_array_len(ctx, annots) - 1; i >= 0; --i)
                if (pdf_to_num(ctx, pdf_array_get(ctx, annots, i)) == pdf_to_num(ctx, annotation)) {
                    pdf_array_delete(ctx, annots, i);
                    break;
                }
            if (made_annots && pdf_array_len(ctx, annots) == 0)
                pdf_dict_del(ctx, page, PDF_NAME(Annots));
        }
        fz_catch(ctx)
        {
            // Nothing left to undo with: the document itself is failing.
        }
    }
};

} // namespace

bool build_appearance(Document& document, int index, const Obj& annotation)
{
    const CorePtr& core = document.core();
    std::lock_guard hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    if (!annotation.is_indirect())
        KIT_FAIL(Error::kArgument, "the annotation is no indirect object");
    pdf_obj* obj = annotation.handle();
    pdf_obj* pageObj = document.page(index).object().handle();
    pdf_obj* annots = KIT_FZ(ctx, pdf_dict_get(ctx, pageObj, PDF_NAME(Annots)));
    const bool made = !KIT_FZ(ctx, pdf_is_array(ctx, annots));
    if (made)
        annots = KIT_FZ(ctx, pdf_dict_put_array(ctx, pageObj, PDF_NAME(Annots), 1));
    KIT_FZ(ctx, pdf_array_push(ctx, annots, obj));
    TemporaryEntry entry{ctx, pageObj, obj, made};
    core->touch();

    fz_rect rect{};
    fz_rect* into = &rect;
    KIT_FZ(ctx, (void)(*into = pdf_dict_get_rect(ctx, obj, PDF_NAME(Rect))));
    {
        LoadedAppearancePage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
        pdf_annot* drawn = nullptr;
        for (pdf_annot* a = KIT_FZ(ctx, pdf_first_annot(ctx, page.page)); a && !drawn;
             a = KIT_FZ(ctx, pdf_next_annot(ctx, a)))
            if (KIT_FZ(ctx, pdf_to_num(ctx, pdf_annot_obj(ctx, a))) == KIT_FZ(ctx, pdf_to_num(ctx, obj)))
                drawn = a;
        if (!drawn)
            return false;
        // Marked as changed, so the drawing goes into the document, not into
        // MuPDF's scratch copy of unchanged annotations.
        KIT_FZ(ctx, pdf_dirty_annot(ctx, drawn));
        KIT_FZ(ctx, (void)pdf_update_annot(ctx, drawn));
    }
    if (!KIT_FZ(ctx, pdf_dict_getp(ctx, obj, "AP/N")))
        return false;
    // The icon may have moved the rectangle; the viewer fits the drawing
    // into the caller's.
    if (!fz_is_empty_rect(rect))
        KIT_FZ(ctx, pdf_dict_put_rect(ctx, obj, PDF_NAME(Rect), rect));
    return true;
}

int build_missing_appearances(Document& document, int index)
{
    const CorePtr& core = document.core();
    std::lock_guard hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    LoadedAppearancePage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
    struct Pending {
        pdf_annot* annot;
        fz_rect rect;
    };
    std::vector<Pending> pending;
    for (pdf_annot* annot = KIT_FZ(ctx, pdf_first_annot(ctx, page.page)); annot;
         annot = KIT_FZ(ctx, pdf_next_annot(ctx, annot))) {
        pdf_obj* obj = pdf_annot_obj(ctx, annot);
        if (KIT_FZ(ctx, pdf_dict_get(ctx, obj, PDF_NAME(AP))))
            continue;
        Pending entry{annot, {}};
        fz_rect* into = &entry.rect;
        KIT_FZ(ctx, (void)(*into = pdf_dict_get_rect(ctx, obj, PDF_NAME(Rect))));
        KIT_FZ(ctx, pdf_dirty_annot(ctx, annot));
        pending.push_back(entry);
    }
    if (pending.empty())
        return 0;
    // One pass draws every marked annotation of the page; updating them one
    // by one redraws the page's marked set each time.
    try {
        KIT_FZ(ctx, (void)pdf_update_page(ctx, page.page));
    } catch (const Error&) {
        for (const Pending& entry : pending) {
            try {
                KIT_FZ(ctx, (void)pdf_update_annot(ctx, entry.annot));
            } catch (const Error&) {
                // A subtype MuPDF has no drawing for: it stays without one.
            }
        }
    }
    // Edits after all drawing: each edit of the document drops MuPDF's
    // scratch state for drawing, which is costly to build again.
    int built = 0;
    for (const Pending& entry : pending) {
        pdf_obj* obj = pdf_annot_obj(ctx, entry.annot);
        pdf_obj* normal = KIT_FZ(ctx, pdf_dict_getp(ctx, obj, "AP/N"));
        if (!normal)
            continue;
        ++built;
        // The drawing may have grown the rectangle (line widths, icons); the
        // record's own stays, the appearance drawn in page space within it.
        if (!fz_is_empty_rect(entry.rect)) {
            KIT_FZ(ctx, pdf_dict_put_rect(ctx, obj, PDF_NAME(Rect), entry.rect));
            if (KIT_FZ(ctx, pdf_is_stream(ctx, normal))) {
                KIT_FZ(ctx, pdf_dict_put_rect(ctx, normal, PDF_NAME(BBox), entry.rect));
                KIT_FZ(ctx, pdf_dict_put_matrix(ctx, normal, PDF_NAME(Matrix), fz_identity));
            }
        }
    }
    core->touch();
    return built;
}

} // namespace kit
