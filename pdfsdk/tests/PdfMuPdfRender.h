// MuPDF's own drawing of the first page of PDF bytes, for comparing a page
// before and after the engine rewrote it.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_MUPDF_RENDER_H
#define KESTROVA_PDFSDK_TESTS_PDF_MUPDF_RENDER_H

#include "PdfEngineTestSupport.h"

#include <mupdf/fitz.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kv_test {

// MuPDF's own drawing of page 1 at 72 dpi, RGB.
struct Pixels {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;
};

inline std::optional<Pixels> mupdf_render(const std::string& pdf)
{
    // The context lives for this one call, so a failure here cannot leak into the next drawing.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx)
        return std::nullopt;
    std::optional<Pixels> result;
    fz_buffer* buffer = nullptr;
    fz_stream* stream = nullptr;
    fz_document* doc = nullptr;
    fz_pixmap* pix = nullptr;
    // fz_try is built on setjmp, so locals assigned inside it need fz_var; without it their values
    // after a throw are undefined and the drops below could work on stale pointers.
    fz_var(buffer);
    fz_var(stream);
    fz_var(doc);
    fz_var(pix);
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(pdf.data()), pdf.size());
        stream = fz_open_buffer(ctx, buffer);
        doc = fz_open_document_with_stream(ctx, "application/pdf", stream);
        // The final 0 asks for no alpha channel, which is why a pixel takes three bytes below.
        pix = fz_new_pixmap_from_page_number(ctx, doc, 0, fz_identity, fz_device_rgb(ctx), 0);
    }
    // A throw leaves pix null, and the empty result reports it.
    fz_catch(ctx) {}
    if (pix) {
        Pixels p;
        p.w = fz_pixmap_width(ctx, pix);
        p.h = fz_pixmap_height(ctx, pix);
        const int stride = fz_pixmap_stride(ctx, pix);
        const unsigned char* samples = fz_pixmap_samples(ctx, pix);
        // Rows are copied one at a time because the stride may exceed w * 3; the copy is packed,
        // so a page 200 wide takes 600 bytes a row.
        for (int y = 0; y < p.h; ++y)
            p.rgb.insert(p.rgb.end(), samples + y * stride, samples + y * stride + p.w * 3);
        result = std::move(p);
    }
    // MuPDF's drop functions accept null, so this also runs after a failure. The context goes last
    // because the other drops need it.
    fz_drop_pixmap(ctx, pix);
    fz_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    fz_drop_buffer(ctx, buffer);
    fz_drop_context(ctx);
    return result;
}

// Channels that do not agree; -1 for another size.
inline int differing_channels(const Pixels& a, const Pixels& b)
{
    if (a.w != b.w || a.h != b.h)
        return -1;
    return differing_channels(std::span<const unsigned char>(a.rgb), std::span<const unsigned char>(b.rgb));
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_MUPDF_RENDER_H
