// Everything here runs inside fz_try and is left by longjmp on a MuPDF
// error: only plain values and MuPDF objects live in these frames.
#include "render/pdf_page_render.h"

#include "render/ps_cancel_device.h"
#include "sdk/ps_fz_context.h"

#include <cstring>

namespace {

constexpr int kMaxResourceDepth = 64;

// Annotation flags (/F).
constexpr int kAnnotInvisible = 1;
constexpr int kAnnotHidden = 2;
constexpr int kAnnotPrint = 4;
constexpr int kAnnotNoView = 32;

int resources_use_blending(fz_context* ctx, pdf_obj* resources, int depth);

int extgstate_uses_blending(fz_context* ctx, pdf_obj* state)
{
    pdf_obj* mode = pdf_dict_get(ctx, state, PDF_NAME(BM));
    return mode && !pdf_name_eq(ctx, mode, PDF_NAME(Normal));
}

int is_transparency_group(fz_context* ctx, pdf_obj* dict)
{
    return pdf_name_eq(ctx, pdf_dict_getp(ctx, dict, "Group/S"), PDF_NAME(Transparency));
}

// Whether anything the resources draw blends: then the page is drawn as an
// isolated transparency group, as MuPDF's own page loader decides.
int resources_use_blending(fz_context* ctx, pdf_obj* resources, int depth)
{
    if (!pdf_is_dict(ctx, resources))
        return 0;
    if (depth > kMaxResourceDepth)
        return 1; // deeper than any real file: the group costs time only
    if (pdf_mark_obj(ctx, resources))
        return 0;
    int found = 0;
    fz_var(found);
    fz_try(ctx)
    {
        pdf_obj* states = pdf_dict_get(ctx, resources, PDF_NAME(ExtGState));
        for (int i = 0, n = pdf_dict_len(ctx, states); i < n && !found; ++i)
            found = extgstate_uses_blending(ctx, pdf_dict_get_val(ctx, states, i));
        pdf_obj* patterns = pdf_dict_get(ctx, resources, PDF_NAME(Pattern));
        for (int i = 0, n = pdf_dict_len(ctx, patterns); i < n && !found; ++i) {
            pdf_obj* pattern = pdf_dict_get_val(ctx, patterns, i);
            found = resources_use_blending(ctx, pdf_dict_get(ctx, pattern, PDF_NAME(Resources)), depth + 1) ||
                    extgstate_uses_blending(ctx, pdf_dict_get(ctx, pattern, PDF_NAME(ExtGState)));
        }
        pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
        for (int i = 0, n = pdf_dict_len(ctx, xobjects); i < n && !found; ++i) {
            pdf_obj* xobject = pdf_dict_get_val(ctx, xobjects, i);
            found = is_transparency_group(ctx, xobject) ||
                    resources_use_blending(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Resources)), depth + 1);
        }
    }
    fz_always(ctx) pdf_unmark_obj(ctx, resources);
    fz_catch(ctx) fz_rethrow(ctx);
    return found;
}

fz_default_colorspaces* load_default_colorspaces(fz_context* ctx, pdf_document* doc, pdf_obj* resources)
{
    fz_default_colorspaces* base = fz_new_default_colorspaces(ctx);
    fz_default_colorspaces* result = nullptr;
    fz_try(ctx)
    {
        result = pdf_update_default_colorspaces(ctx, base, resources);
        if (fz_colorspace* intent = pdf_document_output_intent(ctx, doc))
            fz_set_default_output_intent(ctx, result, intent);
    }
    fz_always(ctx) fz_drop_default_colorspaces(ctx, base);
    fz_catch(ctx)
    {
        fz_drop_default_colorspaces(ctx, result);
        fz_rethrow(ctx);
    }
    return result;
}

void run_contents(fz_context* ctx, const PdfPageRenderJob& job, fz_device* dev, fz_default_colorspaces* default_cs,
                  const char* usage, fz_cookie* cookie)
{
    pdf_processor* proc = nullptr;
    fz_colorspace* group_cs = nullptr;
    int grouped = 0;
    fz_var(proc);
    fz_var(group_cs);
    fz_var(grouped);
    fz_try(ctx)
    {
        if (is_transparency_group(ctx, job.page) || resources_use_blending(ctx, job.resources, 0)) {
            fz_rect box{};
            fz_matrix unused{};
            pdf_page_obj_transform(ctx, job.page, &box, &unused);
            if (pdf_obj* group = pdf_dict_get(ctx, job.page, PDF_NAME(Group))) {
                if (pdf_obj* cs = pdf_dict_get(ctx, group, PDF_NAME(CS))) {
                    fz_try(ctx) group_cs = pdf_load_colorspace(ctx, cs);
                    fz_catch(ctx) group_cs = nullptr;
                }
            } else {
                group_cs = fz_keep_colorspace(ctx, fz_default_output_intent(ctx, default_cs));
            }
            fz_begin_group(ctx, dev, fz_transform_rect(box, job.ctm), group_cs, 1, 0, 0, 1);
            grouped = 1;
        }
        proc = pdf_new_run_processor(ctx, dev, job.ctm, usage, nullptr, default_cs, cookie);
        if (job.contents)
            pdf_process_glyph(ctx, proc, job.doc, job.contents_resources, job.contents);
        else
            pdf_process_contents(ctx, proc, job.doc, job.resources, pdf_dict_get(ctx, job.page, PDF_NAME(Contents)),
                                 cookie);
        pdf_close_processor(ctx, proc);
        if (grouped)
            fz_end_group(ctx, dev);
    }
    fz_always(ctx)
    {
        pdf_drop_processor(ctx, proc);
        fz_drop_colorspace(ctx, group_cs);
    }
    fz_catch(ctx) fz_rethrow(ctx);
}

// The normal appearance, or the one /AS picks of a set of states.
pdf_obj* normal_appearance(fz_context* ctx, pdf_obj* annot)
{
    pdf_obj* ap = pdf_dict_getp(ctx, annot, "AP/N");
    if (!pdf_is_stream(ctx, ap))
        ap = pdf_dict_get(ctx, ap, pdf_dict_get(ctx, annot, PDF_NAME(AS)));
    return pdf_is_stream(ctx, ap) ? ap : nullptr;
}

// Maps the appearance's box, under its matrix, onto the annotation's /Rect.
fz_matrix appearance_matrix(fz_context* ctx, pdf_obj* annot, pdf_obj* ap)
{
    const fz_rect rect = pdf_dict_get_rect(ctx, annot, PDF_NAME(Rect));
    const fz_rect bbox = fz_transform_rect(pdf_xobject_bbox(ctx, ap), pdf_xobject_matrix(ctx, ap));
    const float w = bbox.x1 == bbox.x0 ? 0 : (rect.x1 - rect.x0) / (bbox.x1 - bbox.x0);
    const float h = bbox.y1 == bbox.y0 ? 0 : (rect.y1 - rect.y0) / (bbox.y1 - bbox.y0);
    return fz_pre_scale(fz_translate(rect.x0 - bbox.x0 * w, rect.y0 - bbox.y0 * h), w, h);
}

// The page's /Annots as they stand now, in their order.
void run_annotations(fz_context* ctx, const PdfPageRenderJob& job, fz_device* dev, fz_default_colorspaces* default_cs,
                     const char* usage, fz_cookie* cookie)
{
    pdf_obj* annots = pdf_dict_get(ctx, job.page, PDF_NAME(Annots));
    const int count = pdf_array_len(ctx, annots);
    if (count == 0)
        return;
    pdf_processor* proc = nullptr;
    fz_var(proc);
    fz_try(ctx)
    {
        proc = pdf_new_run_processor(ctx, dev, job.ctm, usage, nullptr, default_cs, cookie);
        for (int i = 0; i < count && !cookie->abort; ++i) {
            pdf_obj* annot = pdf_array_get(ctx, annots, i);
            if (!pdf_is_dict(ctx, annot))
                continue;
            const int flags = pdf_dict_get_int(ctx, annot, PDF_NAME(F));
            if ((flags & (kAnnotInvisible | kAnnotHidden)) ||
                pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Popup)))
                continue;
            if (job.printing ? !(flags & kAnnotPrint) : (flags & kAnnotNoView))
                continue;
            if (pdf_is_ocg_hidden(ctx, job.doc, nullptr, usage, pdf_dict_get(ctx, annot, PDF_NAME(OC))))
                continue;
            pdf_obj* ap = normal_appearance(ctx, annot);
            if (!ap)
                continue;
            const fz_matrix m = appearance_matrix(ctx, annot, ap);
            proc->op_q(ctx, proc);
            proc->op_cm(ctx, proc, m.a, m.b, m.c, m.d, m.e, m.f);
            proc->op_Do_form(ctx, proc, nullptr, ap, job.resources);
            proc->op_Q(ctx, proc);
        }
        pdf_close_processor(ctx, proc);
    }
    fz_always(ctx) pdf_drop_processor(ctx, proc);
    fz_catch(ctx) fz_rethrow(ctx);
}

// The gray pixmap starts from the image's pixels and goes back into them.
void copy_to_gray(const PdfPageRenderJob& job, fz_pixmap* gray)
{
    const int red = job.rgb_order ? 0 : 2;
    const int blue = 2 - red;
    for (int y = 0; y < gray->h; ++y) {
        const unsigned char* s = job.samples + static_cast<std::size_t>(gray->y + y) * job.stride + gray->x * 4;
        unsigned char* d = gray->samples + static_cast<std::size_t>(y) * gray->stride;
        for (int x = 0; x < gray->w; ++x, s += 4, d += 2) {
            d[0] = static_cast<unsigned char>((s[red] * 77 + s[1] * 150 + s[blue] * 29 + 128) >> 8);
            d[1] = s[3];
        }
    }
}

void copy_from_gray(const PdfPageRenderJob& job, const fz_pixmap* gray)
{
    for (int y = 0; y < gray->h; ++y) {
        unsigned char* d = job.samples + static_cast<std::size_t>(gray->y + y) * job.stride + gray->x * 4;
        const unsigned char* s = gray->samples + static_cast<std::size_t>(y) * gray->stride;
        for (int x = 0; x < gray->w; ++x, s += 2, d += 4) {
            d[0] = d[1] = d[2] = s[0];
            d[3] = s[1];
        }
    }
}

} // namespace

void pdf_run_page(fz_context* ctx, const PdfPageRenderJob& job, fz_device* dev, fz_cookie* cookie)
{
    const char* usage = job.printing ? "Print" : "View";
    fz_default_colorspaces* default_cs = load_default_colorspaces(ctx, job.doc, job.resources);
    fz_try(ctx)
    {
        fz_set_default_colorspaces(ctx, dev, default_cs);
        run_contents(ctx, job, dev, default_cs, usage, cookie);
        if (job.annotations && !cookie->abort)
            run_annotations(ctx, job, dev, default_cs, usage, cookie);
    }
    fz_always(ctx) fz_drop_default_colorspaces(ctx, default_cs);
    fz_catch(ctx) fz_rethrow(ctx);
}

PdfPageRenderResult pdf_render_page(fz_context* ctx, const PdfPageRenderJob& job) noexcept
{
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    const bool drawn = fz_attempt(ctx, [&]() noexcept {
        fz_pixmap* target = nullptr;
        fz_pixmap* gray = nullptr;
        fz_device* draw = nullptr;
        fz_device* cancel = nullptr;
        fz_var(target);
        fz_var(gray);
        fz_var(draw);
        fz_var(cancel);
        fz_try(ctx)
        {
            fz_colorspace* colors = job.rgb_order ? fz_device_rgb(ctx) : fz_device_bgr(ctx);
            target = fz_new_pixmap_with_data(ctx, colors, job.width, job.height, nullptr, 1, job.stride, job.samples);
            const fz_irect clip = fz_intersect_irect(job.clip, fz_pixmap_bbox(ctx, target));
            fz_pixmap* drawn_into = target;
            if (job.grayscale && !fz_is_empty_irect(clip)) {
                gray = fz_new_pixmap_with_bbox(ctx, fz_device_gray(ctx), clip, nullptr, 1);
                copy_to_gray(job, gray);
                drawn_into = gray;
            }
            draw = fz_new_draw_device_with_bbox(ctx, fz_identity, drawn_into, &clip);
            fz_device* dev = draw;
            if (job.cancel)
                dev = cancel = ps_new_cancel_device(ctx, draw, job.cancel, job.cancel_data, &cookie);
            pdf_run_page(ctx, job, dev, &cookie);
            if (cancel)
                fz_close_device(ctx, cancel);
            fz_close_device(ctx, draw);
            if (gray)
                copy_from_gray(job, gray);
        }
        fz_always(ctx)
        {
            fz_drop_device(ctx, cancel);
            fz_drop_device(ctx, draw);
            fz_drop_pixmap(ctx, gray);
            fz_drop_pixmap(ctx, target);
        }
        fz_catch(ctx) fz_rethrow(ctx);
    });
    if (!drawn)
        return PdfPageRenderResult::kFailed;
    return cookie.abort ? PdfPageRenderResult::kCancelled : PdfPageRenderResult::kDone;
}

PdfPageRenderResult pdf_record_page(fz_context* ctx, const PdfPageRenderJob& job,
                                    std::unique_ptr<PdfPageRecording>& recording) noexcept
{
    fz_cookie cookie;
    std::memset(&cookie, 0, sizeof cookie);
    fz_display_list* list = nullptr;
    fz_pixmap* gray = nullptr;
    const fz_irect clip = fz_intersect_irect(job.clip, fz_irect{0, 0, job.width, job.height});
    const bool recorded = fz_attempt(ctx, [&]() noexcept {
        fz_device* record = nullptr;
        fz_device* cancel = nullptr;
        fz_var(record);
        fz_var(cancel);
        fz_try(ctx)
        {
            // The gray form starts from the pixels as they are now.
            if (job.grayscale && !fz_is_empty_irect(clip)) {
                gray = fz_new_pixmap_with_bbox(ctx, fz_device_gray(ctx), clip, nullptr, 1);
                copy_to_gray(job, gray);
            }
            list = fz_new_display_list(ctx, fz_rect_from_irect(clip));
            record = fz_new_list_device(ctx, list);
            fz_device* dev = record;
            if (job.cancel)
                dev = cancel = ps_new_cancel_device(ctx, record, job.cancel, job.cancel_data, &cookie);
            pdf_run_page(ctx, job, dev, &cookie);
            if (cancel)
                fz_close_device(ctx, cancel);
            fz_close_device(ctx, record);
        }
        fz_always(ctx)
        {
            fz_drop_device(ctx, cancel);
            fz_drop_device(ctx, record);
        }
        fz_catch(ctx) fz_rethrow(ctx);
    });
    if (!recorded || cookie.abort) {
        fz_attempt(ctx, [&]() noexcept {
            fz_drop_pixmap(ctx, gray);
            fz_drop_display_list(ctx, list);
        });
        return recorded ? PdfPageRenderResult::kCancelled : PdfPageRenderResult::kFailed;
    }
    try {
        recording = std::make_unique<PdfPageRecording>(ctx, job, list, gray);
    } catch (...) {
        fz_attempt(ctx, [&]() noexcept {
            fz_drop_pixmap(ctx, gray);
            fz_drop_display_list(ctx, list);
        });
        return PdfPageRenderResult::kFailed;
    }
    return PdfPageRenderResult::kDone;
}

PdfPageRecording::PdfPageRecording(fz_context* ctx, const PdfPageRenderJob& job, fz_display_list* list,
                                   fz_pixmap* gray) noexcept
    : _ctx(ctx)
    , _job(job)
    , _list(list)
    , _gray(gray)
{
    // Nothing of the document is reached once recorded.
    _job.doc = nullptr;
    _job.page = nullptr;
    _job.resources = nullptr;
    _job.cancel = nullptr;
    _job.contents = nullptr;
    _job.contents_resources = nullptr;
}

PdfPageRecording::~PdfPageRecording()
{
    fz_attempt(_ctx, [this]() noexcept {
        fz_drop_pixmap(_ctx, _gray);
        fz_drop_display_list(_ctx, _list);
    });
}

bool PdfPageRecording::draw() noexcept
{
    FzContextPtr owner;
    try {
        owner = CPsFzContext::clone();
    } catch (...) {
        return false;
    }
    fz_context* c = owner.get();
    const fz_irect clip = fz_intersect_irect(_job.clip, fz_irect{0, 0, _job.width, _job.height});
    if (fz_is_empty_irect(clip))
        return true;
    const bool drawn = fz_attempt(c, [&]() noexcept {
        fz_pixmap* target = nullptr;
        fz_device* draw = nullptr;
        fz_var(target);
        fz_var(draw);
        fz_try(c)
        {
            fz_pixmap* drawn_into = _gray;
            if (!_gray) {
                fz_colorspace* colors = _job.rgb_order ? fz_device_rgb(c) : fz_device_bgr(c);
                target = fz_new_pixmap_with_data(c, colors, _job.width, _job.height, nullptr, 1, _job.stride,
                                                 _job.samples);
                drawn_into = target;
            }
            draw = fz_new_draw_device_with_bbox(c, fz_identity, drawn_into, &clip);
            fz_run_display_list(c, _list, draw, fz_identity, fz_infinite_rect, nullptr);
            fz_close_device(c, draw);
        }
        fz_always(c)
        {
            fz_drop_device(c, draw);
            fz_drop_pixmap(c, target);
        }
        fz_catch(c) fz_rethrow(c);
    });
    if (!drawn)
        return false;
    if (_gray)
        copy_from_gray(_job, _gray);
    try {
        if (after)
            after();
    } catch (...) {
        return false;
    }
    return true;
}
