// MuPDF's appearance synthesis for the subtypes the engine does not draw
// itself. MuPDF edits through its own page objects, so it runs on a copy
// of the dictionary on a page of a scratch document; the stream it made is
// copied back through the object layer.
#include "annots/pdf_annot_generate.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

#include <cmath>
#include <span>

namespace {

constexpr const char* kSynthesisFn = "synthesize_annot_appearance";

// Entries that lead to other objects of the document: the scratch copy
// needs none of them to draw.
bool skipped_key(fz_context* ctx, pdf_obj* key) noexcept
{
    // Grafting copies everything reachable through indirect references, so following P or Parent
    // would pull the page and much of the document into the scratch copy. P is set again later, to
    // the scratch page. AP is left out so that the copy arrives without an old drawing.
    static pdf_obj* const kSkipped[] = {PDF_NAME(P),  PDF_NAME(Popup), PDF_NAME(IRT), PDF_NAME(Parent),
                                        PDF_NAME(AP), PDF_NAME(AA),    PDF_NAME(A),   PDF_NAME(StructParent)};
    for (pdf_obj* name : kSkipped)
        if (pdf_name_eq(ctx, key, name))
            return true;
    return false;
}

// Holds what the synthesis hands back once the scratch document is gone. The bytes are a copy, and
// the objects are owned references already grafted into the target document, so an early return
// releases them.
struct Synthesised {
    std::string content;
    PdfObjPtr bbox;
    PdfObjPtr matrix;
    PdfObjPtr resources;
    PdfObjPtr rect;
};

} // namespace

// Works in two phases: MuPDF draws inside the guard and leaves its results in local pointers, then
// the object layer writes them to the annotation. Until the second phase the annotation dictionary
// is only read, so a false return leaves it as it was.
bool synthesize_annot_appearance(CPdfDoc& doc, pdf_obj* dict)
{
    fz_context* ctx = doc.ctx();
    pdf_document* target = doc.doc();
    Synthesised out;
    // Plain pointers, because they are filled inside the guarded block; the owning wrappers take
    // them over after it.
    pdf_obj* bbox = nullptr;
    pdf_obj* matrix = nullptr;
    pdf_obj* resources = nullptr;
    pdf_obj* rect = nullptr;
    fz_buffer* content = nullptr;
    const bool has_rect = fz_guard(ctx, kSynthesisFn, kPdfErrorUnknown, [&]() noexcept -> bool {
        return pdf_is_array(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Rect)));
    });
    if (!has_rect)
        return false;
    fz_guard(ctx, kSynthesisFn, kPdfErrorUnknown, [&]() noexcept {
        pdf_document* scratch = nullptr;
        pdf_graft_map* map = nullptr;
        pdf_graft_map* back = nullptr;
        pdf_obj* copy = nullptr;
        pdf_obj* page_obj = nullptr;
        pdf_page* page = nullptr;
        // These are assigned inside fz_try and read in fz_always. MuPDF reports errors by longjmp,
        // and without fz_var the cleanup could see stale values.
        fz_var(scratch);
        fz_var(map);
        fz_var(back);
        fz_var(copy);
        fz_var(page_obj);
        fz_var(page);
        fz_try(ctx)
        {
            scratch = pdf_create_document(ctx);
            // One map serves all entries, so an object that several of them refer to is copied
            // only once.
            map = pdf_new_graft_map(ctx, scratch);
            copy = pdf_new_dict(ctx, scratch, 16);
            const int n = pdf_dict_len(ctx, dict);
            for (int i = 0; i < n; ++i) {
                pdf_obj* key = pdf_dict_get_key(ctx, dict, i);
                if (skipped_key(ctx, key))
                    continue;
                // Resolved first, so that the value itself goes into the copy rather than a
                // reference. The put then takes over the grafted object's reference.
                pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_dict_get_val(ctx, dict, i));
                pdf_dict_put_drop(ctx, copy, key, pdf_graft_mapped_object(ctx, map, value));
            }
            // MuPDF draws nothing without a colour; the engine's defaults are
            // black strokes and yellow highlights and notes.
            if (!pdf_is_array(ctx, pdf_dict_get(ctx, copy, PDF_NAME(C)))) {
                // Reached only when C is missing or is no array; an empty array is kept. A
                // Highlight without C gets 1 1 0, an Ink 0 0 0.
                pdf_obj* subtype = pdf_dict_get(ctx, copy, PDF_NAME(Subtype));
                const bool yellow = pdf_name_eq(ctx, subtype, PDF_NAME(Highlight)) || pdf_name_eq(ctx, subtype, PDF_NAME(Text));
                pdf_obj* colour = pdf_dict_put_array(ctx, copy, PDF_NAME(C), 3);
                pdf_array_push_real(ctx, colour, yellow ? 1 : 0);
                pdf_array_push_real(ctx, colour, yellow ? 1 : 0);
                pdf_array_push_real(ctx, colour, 0);
            }
            const fz_rect box = pdf_dict_get_rect(ctx, copy, PDF_NAME(Rect));
            // The page covers at least 612 by 792 and grows to take in the annotation: a Rect of
            // 600 700 700 800 gives 0 0 700 800.
            const fz_rect media = fz_union_rect(box, fz_make_rect(0, 0, 612, 792));
            page_obj = pdf_add_page(ctx, scratch, media, 0, nullptr, nullptr);
            pdf_insert_page(ctx, scratch, -1, page_obj);
            // The copy must be complete and listed in Annots before the page is loaded, since
            // loading is what builds MuPDF's annotation from it.
            pdf_dict_put(ctx, copy, PDF_NAME(P), page_obj);
            pdf_obj* annots = pdf_dict_put_array(ctx, page_obj, PDF_NAME(Annots), 1);
            pdf_array_push_drop(ctx, annots, pdf_add_object(ctx, scratch, copy));
            page = pdf_load_page(ctx, scratch, 0);
            if (pdf_annot* annot = pdf_first_annot(ctx, page)) {
                // The request makes the following update draw a new appearance. The objects read
                // afterwards are borrowed from the annotation, so they are used before the page is
                // dropped.
                pdf_annot_request_resynthesis(ctx, annot);
                pdf_update_annot(ctx, annot);
                pdf_obj* made = pdf_annot_obj(ctx, annot);
                pdf_obj* normal = pdf_dict_getl(ctx, made, PDF_NAME(AP), PDF_NAME(N), nullptr);
                // Read after the update, because drawing can change the Rect. Unless the box is
                // non-empty, finite and within 1e7 on every side, content stays null and the
                // function returns false.
                const fz_rect drawn = pdf_dict_get_rect(ctx, made, PDF_NAME(Rect));
                // Nothing to draw (a markup without quads) leaves no usable box.
                if (pdf_is_stream(ctx, normal) && !fz_is_empty_rect(drawn) && !fz_is_infinite_rect(drawn) &&
                    std::fabs(drawn.x0) < 1e7f && std::fabs(drawn.y0) < 1e7f && std::fabs(drawn.x1) < 1e7f &&
                    std::fabs(drawn.y1) < 1e7f) {
                    // Objects cannot be shared between documents, so a second map copies the other
                    // way, from scratch to target.
                    back = pdf_new_graft_map(ctx, target);
                    // Loads the decoded bytes, so the scratch stream's filters need not be carried
                    // over.
                    content = pdf_load_stream(ctx, normal);
                    if (pdf_obj* v = pdf_dict_get(ctx, normal, PDF_NAME(BBox)))
                        bbox = pdf_graft_mapped_object(ctx, back, v);
                    if (pdf_obj* v = pdf_dict_get(ctx, normal, PDF_NAME(Matrix)))
                        matrix = pdf_graft_mapped_object(ctx, back, v);
                    // The resolved dictionary is grafted, so Resources ends up as a direct entry
                    // of the new stream, while objects inside it may stay indirect.
                    if (pdf_obj* v = pdf_dict_get(ctx, normal, PDF_NAME(Resources)))
                        resources = pdf_graft_mapped_object(ctx, back, pdf_resolve_indirect_chain(ctx, v));
                    if (pdf_obj* v = pdf_dict_get(ctx, made, PDF_NAME(Rect)))
                        rect = pdf_graft_mapped_object(ctx, back, v);
                }
            }
        }
        fz_always(ctx)
        {
            // Runs on success and on failure, and the drops accept null for whatever was not
            // reached. The grafted results belong to the target and outlive the scratch document.
            fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
            pdf_drop_obj(ctx, page_obj);
            pdf_drop_obj(ctx, copy);
            pdf_drop_graft_map(ctx, back);
            pdf_drop_graft_map(ctx, map);
            pdf_drop_document(ctx, scratch);
        }
        fz_catch(ctx) { fz_rethrow(ctx); }
    });
    // Ownership moves here, before the first return that follows.
    out.bbox.reset(bbox);
    out.matrix.reset(matrix);
    out.resources.reset(resources);
    out.rect.reset(rect);
    // Null means that no usable appearance was made. A stream that loaded with zero bytes is not
    // null and is still written.
    if (!content)
        return false;
    {
        unsigned char* data = nullptr;
        // The storage call only lends a pointer into the buffer, so the bytes are copied before
        // the buffer is dropped.
        const std::size_t size = fz_buffer_storage(ctx, content, &data);
        out.content.assign(reinterpret_cast<const char*>(data), size);
        fz_drop_buffer(ctx, content);
    }

    CPdsDictionary* annot = doc.wrap_dict(dict);
    if (!annot)
        KV_PDF_RAISE(kSynthesisFn, kPdfErrorInvalidAnnot);
    CPdsDictionary& ap = appearance::take_ap(doc, *annot);
    CPdsStream& stream = appearance::take_stream(doc, ap, "N");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(out.content.data());
    stream.set_data(std::span<const std::uint8_t>(bytes, out.content.size()), true);
    CPdsDictionary& sdict = stream.dict();
    sdict.set_element("Type", pds_new_name(ctx, "XObject").get());
    sdict.set_element("Subtype", pds_new_name(ctx, "Form").get());
    sdict.set_element("FormType", pds_new_int(ctx, 1).get());
    if (out.bbox)
        sdict.set_element("BBox", out.bbox.get());
    if (out.matrix)
        sdict.set_element("Matrix", out.matrix.get());
    // The stream may be one that was already under N, so Resources left from its former content
    // are removed when the new drawing has none.
    if (out.resources)
        sdict.set_element("Resources", out.resources.get());
    else if (sdict.has_key("Resources"))
        sdict.remove_element("Resources");
    // MuPDF widens the Rect over what it drew (ink strokes, icons).
    if (out.rect) {
        // The comparison looks through references, so a Rect with equal numbers is not written
        // again, even when it is stored indirectly.
        pdf_obj* old = annot->raw_element("Rect");
        const bool same = old && fz_guard(ctx, kSynthesisFn, kPdfErrorUnknown, [&]() noexcept -> bool {
                              return pdf_objcmp_resolve(ctx, old, out.rect.get()) == 0;
                          });
        if (!same)
            annot->set_element("Rect", out.rect.get());
    }
    // Needed for a newly made stream, which AP does not refer to until now; by this point its data
    // and dictionary are filled in.
    appearance::set_stream_ref(doc, ap, "N", stream);
    return true;
}
