// CPdfPage's drawing into a PsImage: the parameters, the clip and matrix
// rules and the pixel preparation around MuPDF's renderer.
#include "document/pdf_page.h"

#include "document/pdf_doc.h"
#include "api/pdf_exception.h"
#include "sdk/pdf_geometry.h"
#include "render/pdf_page_render.h"
#include "sdk/pdf_pdfsdk.h"
#include "content/pds_content.h"
#include "content/pds_content_writer.h"
#include "content/pds_page_object.h"
#include "sdk/ps_fz_context.h"
#include "render/ps_image.h"
#include "render/ps_render_device_context.h"
#include "render/pdf_win_printing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kDrawFunction = "CPdfPage::draw_content";
// Page flags: the page-object list changed since the content was read.
constexpr int kContentModifiedFlag = 0x1;
// Object state flags: the renderer leaves the object out.
constexpr int kStateNoRenderFlag = kStateNoRender;

bool is_empty(const PdfRect& r) noexcept
{
    return !(r.left < r.right) || !(r.bottom < r.top);
}

int draw_saturate(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

struct Bounds {
    float min_x, min_y, max_x, max_y;
};

Bounds device_bounds(const PdfMatrix& m, const PdfRect& r) noexcept
{
    const fz_rect box = fz_transform_rect(to_fz_rect(r), to_fz_matrix(m));
    return Bounds{box.x0, box.y0, box.x1, box.y1};
}

// The pixels a drawing may touch, within the image.
struct PixelSpan {
    int left, top, right, bottom;
};

template <class Visit>
void for_each_pixel(std::uint8_t* pixels, int stride, const PixelSpan& span, Visit&& visit)
{
    for (int y = span.top; y < span.bottom; ++y) {
        std::uint8_t* p = pixels + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(span.left) * 4;
        for (int x = span.left; x < span.right; ++x, p += 4)
            visit(p);
    }
}

void premultiply(std::uint8_t* p) noexcept
{
    const unsigned a = p[3];
    if (a == 255)
        return;
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<std::uint8_t>((p[i] * a + 127) / 255);
}

void unmultiply(std::uint8_t* p) noexcept
{
    const unsigned a = p[3];
    if (a == 255)
        return;
    for (int i = 0; i < 3; ++i)
        p[i] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (p[i] * 255u + a / 2) / a));
}

} // namespace

bool CPdfPage::DrawContent(const PdfPageRenderParams* params, PdfCancelProc cancel_proc, void* cancel_data)
{
    if (!params)
        KV_PDF_RAISE("CPdfPage::DrawContent", kPdfErrorMalformedInput);
    draw_content(*params, cancel_proc, cancel_data);
    return true;
}

bool CPdfPage::draws_from_object_list(const PdfPageRenderParams& params) const noexcept
{
    // Content streams no longer say what the page holds once its objects
    // changed, and they cannot leave text or hidden objects out.
    if ((_flags & kContentModifiedFlag) || (params.render_flags & kRenderNoText))
        return true;
    if (_content)
        for (int i = 0; i < _content->size(); ++i)
            if (_content->at(i).state_flags() & kStateNoRenderFlag)
                return true;
    return false;
}

void CPdfPage::draw_from_object_list(const PdfPageRenderParams& params, PdfCancelProc cancel_proc,
                                     void* cancel_data)
{
    // The objects are written into a content of their own, left in no
    // file: forms are drawn from their streams, and the image objects the
    // writer had to add for inline images go again afterwards.
    CPdsContent& objects = *content();
    CPdsContentWriter writer(_doc, false);
    const bool no_text = (params.render_flags & kRenderNoText) != 0;
    writer.set_filter([no_text](const CPdsPageObject& object) {
        return !(object.state_flags() & kStateNoRenderFlag) && !(no_text && object.kind() == kPdsPageText);
    });
    struct Added {
        fz_context* ctx;
        pdf_document* doc;
        const std::vector<int>& numbers;
        ~Added()
        {
            for (const int num : numbers)
                fz_attempt(ctx, [&]() noexcept { pdf_delete_object(ctx, doc, num); });
        }
    } added{_ctx, _doc.doc(), writer.added_objects()};
    writer.write(objects);
    fz_context* ctx = _ctx;
    const std::string& text = writer.text();
    fz_buffer* buffer = fz_guard(ctx, kDrawFunction, kPdfErrorUnknown, [&]() noexcept {
        return fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    });
    struct BufferHold {
        fz_context* ctx;
        fz_buffer* buffer;
        ~BufferHold() { fz_drop_buffer(ctx, buffer); }
    } hold{ctx, buffer};
    draw_pixels(params, cancel_proc, cancel_data, buffer, writer.resources());
}

void CPdfPage::draw_content(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data)
{
    CPdfSDK& root = CPdfSDK::instance();
    if (params.device) {
        if (!root.owns_render_device_context(params.device))
            KV_PDF_RAISE(kDrawFunction, kPdfErrorMalformedInput);
        // Type 1 holds a cairo context; no other kind can be drawn to.
        auto* context = static_cast<CPsRenderDeviceContext*>(params.device);
        if (context->GetType() != kRenderDeviceTypeDirectX)
            KV_PDF_RAISE("CPsRenderDeviceContext::get_render_device", kPdfErrorNotImplemented);
        auto* cr = static_cast<cairo_t*>(context->device());
        if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            KV_PDF_RAISE("CPdfWinRenderDevice::CPdfWinRenderDevice", kPdfErrorMalformedInput);
    } else if (!params.image || !root.owns_image(params.image)) {
        KV_PDF_RAISE(kDrawFunction, kPdfErrorMalformedInput);
    }
    if (draws_from_object_list(params) || has_unwritten_changes())
        draw_from_object_list(params, cancel_proc, cancel_data);
    else
        draw_pixels(params, cancel_proc, cancel_data, nullptr, nullptr);
}

std::unique_ptr<PdfPageRecording> CPdfPage::record_content(const PdfPageRenderParams& params,
                                                          PdfCancelProc cancel_proc, void* cancel_data)
{
    std::unique_ptr<PdfPageRecording> recording;
    struct Reset {
        std::unique_ptr<PdfPageRecording>*& target;
        ~Reset() { target = nullptr; }
    } reset{_recording};
    _recording = &recording;
    draw_content(params, cancel_proc, cancel_data);
    return recording;
}

void CPdfPage::draw_pixels(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data,
                           fz_buffer* contents, pdf_obj* contents_resources)
{
    if (cancel_proc && cancel_proc(cancel_data))
        KV_PDF_RAISE(kDrawFunction, kPdfErrorCancelled);
    if (params.device) {
        draw_device(params, cancel_proc, cancel_data, contents, contents_resources);
        return;
    }

    CPsImage& image = *static_cast<CPsImage*>(params.image);
    std::uint8_t* pixels = image.get_buffer();
    const int stride = image.get_stride();
    const int width = image.width();
    const int height = image.height();
    const int flags = params.render_flags;
    if (!(flags & kRenderNoBackground))
        image.fill_rect(0, 0, width, height, 0xFFFFFFFFu);
    if (flags & kRenderBorder) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        image.draw_line(0, 0, 0, h, 0xFF000000u);
        image.draw_line(0, h, w, h, 0xFF000000u);
        image.draw_line(w, h, w, 0, 0xFF000000u);
        image.draw_line(w, 0, 0, 0, 0xFF000000u);
    }

    PdfMatrix matrix = params.matrix;
    Bounds clip{};
    if (is_empty(params.clip_box)) {
        const PdfRect crop = get_crop_box();
        const PdfRect whole{0, std::max(crop.top, static_cast<float>(height)),
                            std::max(crop.right, static_cast<float>(width)), 0};
        clip = device_bounds(matrix, whole);
    } else {
        // The clipped part of the page starts at pixel (0, 0).
        const Bounds c = device_bounds(matrix, params.clip_box);
        matrix.e -= c.min_x;
        matrix.f -= c.min_y;
        clip = Bounds{0, 0, c.max_x - c.min_x, c.max_y - c.min_y};
    }
    const fz_irect device_clip{draw_saturate(std::round(clip.min_x)), draw_saturate(std::round(clip.min_y)),
                               draw_saturate(std::ceil(clip.max_x)), draw_saturate(std::ceil(clip.max_y))};
    const PixelSpan span{std::max(device_clip.x0, 0), std::max(device_clip.y0, 0), std::min(device_clip.x1, width),
                         std::min(device_clip.y1, height)};
    if (span.left >= span.right || span.top >= span.bottom)
        return;

    // MuPDF blends over premultiplied pixels. A filled image is opaque
    // already; without alpha the pixels count as opaque whatever they hold.
    const bool keeps_pixels = (flags & kRenderNoBackground) != 0;
    const bool straight_alpha = keeps_pixels && image.has_alpha();
    if (keeps_pixels && !image.has_alpha())
        for_each_pixel(pixels, stride, span, [](std::uint8_t* p) { p[3] = 255; });
    if (straight_alpha)
        for_each_pixel(pixels, stride, span, premultiply);

    PdfPageRenderJob job{};
    job.doc = _doc.doc();
    job.page = _dict;
    job.resources = find_inheritable(PDF_NAME(Resources));
    job.ctm = to_fz_matrix(matrix);
    job.clip = device_clip;
    job.samples = pixels;
    job.width = width;
    job.height = height;
    job.stride = stride;
    job.rgb_order = (flags & kRenderLimitedCache) != 0;
    job.grayscale = (flags & kRenderGrayscale) != 0;
    job.annotations = (flags & kRenderAnnot) != 0;
    job.printing = (flags & kRenderPrinting) != 0;
    job.cancel = cancel_proc;
    job.cancel_data = cancel_data;
    job.contents = contents;
    job.contents_resources = contents_resources;
    if (_recording && !job.contents) {
        std::unique_ptr<PdfPageRecording> recording;
        const PdfPageRenderResult recorded = pdf_record_page(_ctx, job, recording);
        if (recorded == PdfPageRenderResult::kFailed)
            KV_PDF_RAISE(kDrawFunction, kPdfErrorUnknown);
        if (recorded == PdfPageRenderResult::kCancelled)
            KV_PDF_RAISE(kDrawFunction, kPdfErrorCancelled);
        if (straight_alpha)
            recording->after = [pixels, stride, span] { for_each_pixel(pixels, stride, span, unmultiply); };
        *_recording = std::move(recording);
        return;
    }
    const PdfPageRenderResult result = pdf_render_page(_ctx, job);

    if (straight_alpha)
        for_each_pixel(pixels, stride, span, unmultiply);
    if (result == PdfPageRenderResult::kFailed)
        KV_PDF_RAISE(kDrawFunction, kPdfErrorUnknown);
    if (result == PdfPageRenderResult::kCancelled)
        KV_PDF_RAISE(kDrawFunction, kPdfErrorCancelled);
}

void CPdfPage::draw_device(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data,
                           fz_buffer* contents, pdf_obj* contents_resources)
{
    auto* cr = static_cast<cairo_t*>(static_cast<CPsRenderDeviceContext*>(params.device)->device());
    PdfMatrix matrix = params.matrix;
    Bounds clip{};
    if (is_empty(params.clip_box)) {
        clip = device_bounds(matrix, get_crop_box());
    } else {
        // The clipped part of the page starts at (0, 0), as in an image.
        const Bounds c = device_bounds(matrix, params.clip_box);
        matrix.e -= c.min_x;
        matrix.f -= c.min_y;
        clip = Bounds{0, 0, c.max_x - c.min_x, c.max_y - c.min_y};
    }
    const fz_irect device_clip{draw_saturate(std::floor(clip.min_x)), draw_saturate(std::floor(clip.min_y)),
                               draw_saturate(std::ceil(clip.max_x)), draw_saturate(std::ceil(clip.max_y))};
    if (device_clip.x0 >= device_clip.x1 || device_clip.y0 >= device_clip.y1)
        return;
    const int flags = params.render_flags;
    PdfPageRenderJob job{};
    job.doc = _doc.doc();
    job.page = _dict;
    job.resources = find_inheritable(PDF_NAME(Resources));
    job.ctm = to_fz_matrix(matrix);
    job.clip = device_clip;
    job.annotations = (flags & kRenderAnnot) != 0;
    job.printing = (flags & kRenderPrinting) != 0;
    job.cancel = cancel_proc;
    job.cancel_data = cancel_data;
    job.contents = contents;
    job.contents_resources = contents_resources;
    const PdfPageRenderResult result = pdf_render_page_to_cairo(_ctx, job, cr, !(flags & kRenderNoBackground));
    if (result == PdfPageRenderResult::kFailed)
        KV_PDF_RAISE(kDrawFunction, kPdfErrorUnknown);
    if (result == PdfPageRenderResult::kCancelled)
        KV_PDF_RAISE(kDrawFunction, kPdfErrorCancelled);
}
