#include "kit_annotation_appearance.h"

#include "kit_document_core.h"
#include "kit_error.h"

#include <mupdf/pdf.h>

#include <mutex>

namespace kit {

namespace {

struct LoadedPage {
    fz_context* ctx;
    pdf_page* page;
    ~LoadedPage() { fz_drop_page(ctx, &page->super); }
};

} // namespace

int build_missing_appearances(Document& document, int index)
{
    const CorePtr& core = document.core();
    std::lock_guard hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    LoadedPage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
    int built = 0;
    for (pdf_annot* annot = KIT_FZ(ctx, pdf_first_annot(ctx, page.page)); annot;
         annot = KIT_FZ(ctx, pdf_next_annot(ctx, annot))) {
        pdf_obj* obj = pdf_annot_obj(ctx, annot);
        if (KIT_FZ(ctx, pdf_dict_get(ctx, obj, PDF_NAME(AP))))
            continue;
        fz_rect rect{};
        fz_rect* into = &rect;
        KIT_FZ(ctx, (void)(*into = pdf_dict_get_rect(ctx, obj, PDF_NAME(Rect))));
        try {
            KIT_FZ(ctx, pdf_dirty_annot(ctx, annot));
            KIT_FZ(ctx, (void)pdf_update_annot(ctx, annot));
        } catch (const Error&) {
            // A subtype MuPDF has no drawing for: it stays without one.
            continue;
        }
        pdf_obj* normal = KIT_FZ(ctx, pdf_dict_getp(ctx, obj, "AP/N"));
        if (!normal)
            continue;
        ++built;
        // The drawing may have grown the rectangle (line widths, icons); the
        // record's own stays, the appearance drawn in page space within it.
        if (!fz_is_empty_rect(rect)) {
            KIT_FZ(ctx, pdf_dict_put_rect(ctx, obj, PDF_NAME(Rect), rect));
            if (KIT_FZ(ctx, pdf_is_stream(ctx, normal))) {
                KIT_FZ(ctx, pdf_dict_put_rect(ctx, normal, PDF_NAME(BBox), rect));
                KIT_FZ(ctx, pdf_dict_put_matrix(ctx, normal, PDF_NAME(Matrix), fz_identity));
            }
        }
    }
    core->touch();
    return built;
}

} // namespace kit
