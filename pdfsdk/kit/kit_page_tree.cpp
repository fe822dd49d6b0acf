#include "kit_page_tree.h"

#include "kit_error.h"

#include <mutex>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

void check_index(const Document& document, int index, int limit)
{
    if (index < 0 || index > limit)
        KIT_FAIL(Error::kArgument, "page index out of range");
    (void)document;
}

} // namespace

Page insert_blank_page(Document& document, int index, const Rect& box)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, index, document.page_count());
    if (!(box.x2 > box.x1) || !(box.y2 > box.y1))
        KIT_FAIL(Error::kArgument, "empty page box");
    const fz_rect media = fz_make_rect(static_cast<float>(box.x1), static_cast<float>(box.y1),
                                       static_cast<float>(box.x2), static_cast<float>(box.y2));
    pdf_obj* page = KIT_FZ(ctx, pdf_add_page(ctx, doc, media, 0, nullptr, nullptr));
    Obj held(core, page);
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, page));
    core->touch();
    return Page(held);
}

void insert_page(Document& document, int index, const Page& page)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, index, document.page_count());
    pdf_obj* dict = page.object().handle();
    if (!dict || page.object().core() != core)
        KIT_FAIL(Error::kArgument, "page of another document");
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, dict));
    core->touch();
}

void remove_page(Document& document, int index)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, index, document.page_count() - 1);
    KIT_FZ(ctx, pdf_delete_page(ctx, doc, index));
    core->touch();
}

} // namespace kit
