#include "convert/pdf_tiff_conversion.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "render/pdf_page_view.h"
#include "render/ps_image.h"
#include "render/ps_image_utils.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "streams/ps_stream.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kSaveFunction = "CPdfTiffConversion::save";

struct PageReleaser {
    void operator()(CPdfPage* page) const noexcept
    {
        try {
            page->release();
        } catch (...) {
        }
    }
};

struct ViewReleaser {
    void operator()(CPdfPageView* view) const noexcept
    {
        try {
            view->release();
        } catch (...) {
        }
    }
};

struct ImageDestroyer {
    void operator()(CPsImage* image) const noexcept { CPdfSDK::instance().destroy_image(image); }
};

struct TiffCloser {
    void operator()(TIFF* tiff) const noexcept { TIFFClose(tiff); }
};

} // namespace

bool CPdfTiffConversion::SetParams(const PdfTiffParams* params)
{
    if (!params)
        KV_PDF_RAISE("CPdfTiffConversion::SetParams", kPdfErrorMalformedInput);
    _dpi = params->dpi;
    _render_flags = params->render_flags;
    return true;
}

void CPdfTiffConversion::save(const std::string* path, CPsStream& stream, CPdfSDKProgressControl& progress)
{
    kv_unused(path);
    CPdfDoc* document = doc();
    if (!document)
        KV_PDF_RAISE(kSaveFunction, kPdfErrorMalformedInput);
    const float zoom = static_cast<float>(_dpi) / 72.0f;
    const std::set<int>& pages = pages_to_convert();
    const int page_count = static_cast<int>(pages.size());
    CPdfSDKProgressControl pages_progress(progress.child(page_count));
    pages_progress.check_cancel(kSaveFunction);

    std::unique_ptr<TIFF, TiffCloser> tiff(PsImageUtils::open_tiff(stream, "w"));
    // Pages of one size share one image: a fresh one a page costs more in
    // page faults than the drawing of a simple page.
    std::unique_ptr<CPsImage, ImageDestroyer> image;
    int written = 0;
    for (const int index : pages) {
        std::unique_ptr<CPdfPage, PageReleaser> page(static_cast<CPdfPage*>(document->AcquirePage(index)));
        // The display matrix turns the page by its own Rotate already: no
        // extra turn here, or a turned page comes out upside down.
        std::unique_ptr<CPdfPageView, ViewReleaser> view(page->acquire_page_view(zoom, 0));
        int width = 0;
        int height = 0;
        view->get_device_size(width, height);
        if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > PsImageUtils::kMaxPixels)
            KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteImage);
        if (!image || image->width() != width || image->height() != height) {
            image.reset();
            image.reset(static_cast<CPsImage*>(CPdfSDK::instance().CreateImage(width, height, kImageDIBFormatArgb)));
        } else if (_render_flags & kRenderNoBackground) {
            // Drawn over, not filled: the last page must not show through.
            std::memset(image->get_buffer(), 0, static_cast<std::size_t>(image->get_stride()) * height);
        }
        PdfPageRenderParams params{};
        params.image = image.get();
        params.matrix = view->device_matrix();
        params.render_flags = _render_flags;
        page->draw_content(params, nullptr, nullptr);
        TiffPageInfo info;
        info.page_index = written;
        info.page_count = page_count;
        info.dpi = _dpi;
        PsImageUtils::add_tiff_page(tiff.get(), image->get_buffer(), image->get_stride(), width, height, info);
        ++written;
        view.reset();
        page.reset();
        pages_progress.step();
    }
    PsImageUtils::close_tiff(tiff.release());
}
