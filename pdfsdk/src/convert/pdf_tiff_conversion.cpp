#include "convert/pdf_tiff_conversion.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "render/pdf_page_render.h"
#include "render/pdf_page_view.h"
#include "render/ps_image.h"
#include "render/ps_image_utils.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "streams/ps_stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <system_error>
#include <vector>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace {

constexpr const char* kTiffSaveFunction = "CPdfTiffConversion::save";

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

struct ConversionTiffCloser {
    void operator()(TIFF* tiff) const noexcept { TIFFClose(tiff); }
};

// Appends pages to the TIFF on a thread of its own, one page at a time, so
// that the next page is drawn while one is written: writing a page's pixels
// takes about half as long as drawing it. Streams of the caller's own
// procedures are written on the caller's thread, where it expects them.
class PageWriter {
public:
    PageWriter(TIFF* tiff, CPsStream& stream, bool on_thread) : _tiff(tiff), _stream(stream), _on_thread(on_thread) {}
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;
    ~PageWriter()
    {
        if (_thread.joinable())
            _thread.join();
    }

    // The pixels must stay untouched until the next write or finish.
    void write(CPsImage& image, int width, int height, const TiffPageInfo& info)
    {
        finish();
        const std::uint8_t* pixels = image.get_buffer();
        const int stride = image.get_stride();
        if (!_on_thread) {
            PsImageUtils::add_tiff_page(_tiff, pixels, stride, width, height, info);
            _stream.start_write_back();
            return;
        }
        _thread = std::thread([this, pixels, stride, width, height, info] {
            try {
                PsImageUtils::add_tiff_page(_tiff, pixels, stride, width, height, info);
                // Storage takes each page while the next is drawn: the
                // flush at the end waits for little.
                _stream.start_write_back();
            } catch (...) {
                _error = std::current_exception();
            }
        });
    }

    // Waits for the page being written; its failure is raised here.
    void finish()
    {
        if (_thread.joinable())
            _thread.join();
        if (_error)
            std::rethrow_exception(std::exchange(_error, nullptr));
    }

private:
    TIFF* _tiff;
    CPsStream& _stream;
    bool _on_thread;
    std::thread _thread;
    std::exception_ptr _error;
};

// Draws recorded pages on threads of their own, a few at once, and hands
// them to the writer in page order. A page's drawing is nearly all
// rasterising, which needs nothing of the document once recorded.
class PageDrawer {
public:
    explicit PageDrawer(PageWriter& writer) : _writer(writer) {}
    PageDrawer(const PageDrawer&) = delete;
    PageDrawer& operator=(const PageDrawer&) = delete;
    ~PageDrawer()
    {
        for (Pending& pending : _pending)
            if (pending.thread.joinable())
                pending.thread.join();
    }

    std::size_t in_flight() const noexcept { return _pending.size(); }

    // The image must stay untouched until the page is written. A null
    // recording is a page drawn already.
    void add(std::unique_ptr<PdfPageRecording> recording, CPsImage& image, int width, int height,
             const TiffPageInfo& info)
    {
        _pending.push_back(Pending{std::move(recording), &image, width, height, info, {}, true});
        Pending& pending = _pending.back(); // a deque keeps its place
        if (!pending.recording)
            return;
        try {
            pending.thread = std::thread([&pending] { pending.drawn = pending.recording->draw(); });
        } catch (const std::system_error&) {
            pending.drawn = pending.recording->draw(); // no thread to be had: drawn here
        }
    }

    // Waits for the oldest page and passes it to the writer; a failed
    // drawing raises here.
    void retire()
    {
        Pending& pending = _pending.front();
        if (pending.thread.joinable())
            pending.thread.join();
        const bool drawn = pending.drawn;
        CPsImage& image = *pending.image;
        const int width = pending.width;
        const int height = pending.height;
        const TiffPageInfo info = pending.info;
        _pending.pop_front(); // the recording goes on the thread it was made on
        if (!drawn)
            KV_PDF_RAISE(kTiffSaveFunction, kPdfErrorUnknown);
        _writer.write(image, width, height, info);
    }

    void finish()
    {
        while (!_pending.empty())
            retire();
    }

private:
    struct Pending {
        std::unique_ptr<PdfPageRecording> recording;
        CPsImage* image;
        int width;
        int height;
        TiffPageInfo info;
        std::thread thread;
        bool drawn;
    };
    PageWriter& _writer;
    std::deque<Pending> _pending;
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
        KV_PDF_RAISE(kTiffSaveFunction, kPdfErrorMalformedInput);
    const float zoom = static_cast<float>(_dpi) / 72.0f;
    const std::set<int>& pages = pages_to_convert();
    const int page_count = static_cast<int>(pages.size());
    CPdfSDKProgressControl pages_progress(progress.child(page_count));
    pages_progress.check_cancel(kTiffSaveFunction);

    std::unique_ptr<TIFF, ConversionTiffCloser> tiff(PsImageUtils::open_tiff(stream, "w"));
    // Up to kDrawing pages are drawn at once while one more is written, each
    // in an image of its own taking turns. Pages of one size reuse them, as
    // a fresh image a page costs more in page faults than the drawing of a
    // simple page.
    const std::size_t drawing = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
    std::vector<std::unique_ptr<CPsImage, ImageDestroyer>> images(drawing + 1);
    PageWriter writer(tiff.get(), stream, stream.kind() != kProcStream);
    PageDrawer drawer(writer);
    std::size_t written = 0;
    for (const int index : pages) {
        std::unique_ptr<CPdfPage, PageReleaser> page(static_cast<CPdfPage*>(document->AcquirePage(index)));
        // The display matrix turns the page by its own Rotate already: no
        // extra turn here, or a turned page comes out upside down.
        std::unique_ptr<CPdfPageView, ViewReleaser> view(page->acquire_page_view(zoom, 0));
        int width = 0;
        int height = 0;
        view->get_device_size(width, height);
        if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > PsImageUtils::kMaxPixels)
            KV_PDF_RAISE(kTiffSaveFunction, kPdfErrorWriteImage);
        // The image's last page is written: the drawer holds fewer than
        // drawing pages, and the writer finishes one before the next.
        while (drawer.in_flight() >= drawing)
            drawer.retire();
        std::unique_ptr<CPsImage, ImageDestroyer>& image = images[written % images.size()];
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
        // Drawn red first, as the TIFF stores it: rows go out unchanged.
        params.render_flags = _render_flags | kRenderLimitedCache;
        std::unique_ptr<PdfPageRecording> recording = page->record_content(params, nullptr, nullptr);
        TiffPageInfo info;
        info.page_index = static_cast<int>(written);
        info.page_count = page_count;
        info.dpi = _dpi;
        info.red_first = true;
        drawer.add(std::move(recording), *image, width, height, info);
        ++written;
        view.reset();
        page.reset();
        pages_progress.step();
    }
    drawer.finish();
    writer.finish();
    PsImageUtils::close_tiff(tiff.release());
}
