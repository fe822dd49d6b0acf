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

// A new indirect copy of one annotation, owned by page.
pdf_obj* copy_annotation(fz_context* ctx, pdf_document* doc, pdf_obj* annot, pdf_obj* page)
{
    pdf_obj* dict = pdf_copy_dict(ctx, annot);
    pdf_obj* ref = nullptr;
    fz_try(ctx)
    {
        pdf_dict_put(ctx, dict, PDF_NAME(P), page);
        ref = pdf_add_object(ctx, doc, dict);
    }
    fz_always(ctx) pdf_drop_obj(ctx, dict);
    fz_catch(ctx) fz_rethrow(ctx);
    return ref;
}

// Fills fresh with copies of annots; Popup, Parent and IRT of a copy that
// name an original of this page then name its copy.
void fill_annotations(fz_context* ctx, pdf_document* doc, pdf_obj* annots, pdf_obj* fresh, pdf_obj* page)
{
    const int n = pdf_array_len(ctx, annots);
    for (int i = 0; i < n; ++i) {
        pdf_obj* annot = pdf_array_get(ctx, annots, i);
        // Anything but a dictionary stays as it was, keeping the indices in step.
        if (pdf_is_dict(ctx, annot))
            pdf_array_push_drop(ctx, fresh, copy_annotation(ctx, doc, annot, page));
        else
            pdf_array_push(ctx, fresh, annot);
    }
    pdf_obj* keys[3] = {PDF_NAME(Popup), PDF_NAME(Parent), PDF_NAME(IRT)};
    for (int i = 0; i < pdf_array_len(ctx, fresh); ++i) {
        pdf_obj* dict = pdf_array_get(ctx, fresh, i);
        for (pdf_obj* key : keys) {
            const int target = pdf_to_num(ctx, pdf_dict_get(ctx, dict, key));
            for (int j = 0; target > 0 && j < n; ++j)
                if (pdf_to_num(ctx, pdf_array_get(ctx, annots, j)) == target)
                    pdf_dict_put(ctx, dict, key, pdf_array_get(ctx, fresh, j));
        }
    }
}

void copy_annotations(fz_context* ctx, pdf_document* doc, pdf_obj* copy)
{
    pdf_obj* annots = pdf_dict_get(ctx, copy, PDF_NAME(Annots));
    if (!pdf_is_array(ctx, annots))
        return;
    pdf_obj* fresh = pdf_new_array(ctx, doc, pdf_array_len(ctx, annots));
    fz_try(ctx)
    {
        fill_annotations(ctx, doc, annots, fresh, copy);
        pdf_dict_put(ctx, copy, PDF_NAME(Annots), fresh);
    }
    fz_always(ctx) pdf_drop_obj(ctx, fresh);
    fz_catch(ctx) fz_rethrow(ctx);
}

// A new indirect page dictionary copied from src, with the inherited
// entries made its own. The caller owns the reference.
pdf_obj* copy_page(fz_context* ctx, pdf_document* doc, pdf_obj* src)
{
    pdf_obj* copy = pdf_copy_dict(ctx, src);
    pdf_obj* ref = nullptr;
    fz_try(ctx)
    {
        pdf_obj* inherited[4] = {PDF_NAME(MediaBox), PDF_NAME(CropBox), PDF_NAME(Resources), PDF_NAME(Rotate)};
        for (pdf_obj* key : inherited)
            if (!pdf_dict_get(ctx, copy, key))
                if (pdf_obj* value = pdf_dict_get_inheritable(ctx, src, key))
                    pdf_dict_put(ctx, copy, key, value);
        pdf_dict_del(ctx, copy, PDF_NAME(Parent));
        ref = pdf_add_object(ctx, doc, copy);
        copy_annotations(ctx, doc, ref);
    }
    fz_always(ctx) pdf_drop_obj(ctx, copy);
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, ref);
        fz_rethrow(ctx);
    }
    return ref;
}

} // namespace

Page duplicate_page(Document& document, int from, int index)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, from, document.page_count() - 1);
    check_index(document, index, document.page_count());
    pdf_obj* src = KIT_FZ(ctx, pdf_lookup_page_obj(ctx, doc, from));
    pdf_obj* ref = KIT_FZ(ctx, copy_page(ctx, doc, src));
    Obj held(core, ref);
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, ref));
    core->touch();
    return Page(held);
}

struct DropBuffer {
    fz_context* ctx;
    fz_buffer* buffer;
    ~DropBuffer() { fz_drop_buffer(ctx, buffer); }
};

Page insert_blank_page(Document& document, int index, const Rect& box, const std::string& contents)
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
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(contents.data());
    const std::size_t length = contents.size();
    DropBuffer buffer{ctx, contents.empty() ? nullptr : KIT_FZ(ctx, fz_new_buffer_from_copied_data(ctx, bytes, length))};
    fz_buffer* data = buffer.buffer;
    pdf_obj* page = KIT_FZ(ctx, pdf_add_page(ctx, doc, media, 0, nullptr, data));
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
