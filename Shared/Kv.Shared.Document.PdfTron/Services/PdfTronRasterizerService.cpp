/*
 * Renders a rectangle of a page into pixels on a bounded set of workers. Both public render calls
 * go to RasterizeOn, which checks its arguments, waits for a semaphore slot, takes a rasterizer
 * from the queue, moves to the thread pool if needed and calls RasterizeNow for the drawing. A
 * slot and a queued rasterizer go together: the slot is waited for first, and EnqueueRasterizer
 * queues the rasterizer before it releases the slot. A caller's stop or Dispose ends the wait; a
 * caller's stop or the document's stop token ends a running render. Null means no image, while bad
 * arguments and refused waits throw.
 */
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "kit_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kestrova::Shared::Document::PdfTron::Services {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Guard;
using Diagnostics::ObjectDisposedException;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;
using Extensions::TronExtensions;
using Types::Async::OperationCanceledException;
using Types::Geometry::Rectangle2D;

namespace {

const QString DisposedMessage = QStringLiteral("Cannot perform this operation. Object is already disposed.");

// The result is never 0, so the semaphore has at least one slot: 0 gives 2, 5 stays 5 and 20
// becomes 8.
std::uint32_t PoolSize(std::uint32_t threadCount)
{
    if (threadCount == 0)
        return PdfTronRasterizerService::DefaultThreadCount;
    return std::min(threadCount, PdfTronRasterizerService::MaxThreadCount);
}

// ceiling(extent * scale) in 64 bits; 0 for an extent that is not valid.
std::int64_t PixelExtent(double extent, double scale)
{
    // Rounding up keeps a partly covered last pixel: 100.2 units at scale 1.5 are 150.3 pixels, so
    // 151.
    const double pixels = std::ceil(extent * scale);
    if (std::isnan(pixels))
        return 0;
    // Converting a double outside the 64-bit range is undefined, so both ends are clamped before
    // the cast. The maximum rounds up to 2^63 as a double, which is why the comparison includes
    // equality.
    if (pixels >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    if (pixels <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(pixels);
}

// Pixels drawn on white whose alpha rounding left them short of 255 get
// the white they lack added, saturating, and alpha 255: every pixel is then
// opaque, as an RGB32 image must be. In place, while the rows are in cache.
void SettleOnWhite(unsigned char* pixels, std::int64_t width, std::int64_t height, std::int64_t stride)
{
    // Rows are found through the stride, four bytes a pixel with alpha in the fourth.
    for (std::int64_t y = 0; y < height; ++y) {
        unsigned char* row = pixels + y * stride;
        std::int64_t x = 0;
#if defined(__SSE2__)
        const __m128i full = _mm_set1_epi32(255);
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        // Four pixels at a time while four remain; the loop after this one takes the last zero to
        // three, or the whole row without SSE2.
        for (; x + 4 <= width; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + x * 4);
            const __m128i four = _mm_loadu_si128(at);
            // Most pixels are opaque already: their bytes stay unwritten.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, opaque), opaque)) == 0xFFFF)
                continue;
            // What alpha lacks of 255, per pixel: alpha 253 gives 2.
            const __m128i uncovered = _mm_sub_epi32(full, _mm_srli_epi32(four, 24));
            // Copies the shortfall into the three colour bytes and leaves the alpha byte 0, so 2
            // becomes 0x00020202. The saturating add then turns a colour byte of 100 into 102 and
            // one of 254 into 255, and the final OR sets alpha.
            const __m128i spread =
                _mm_or_si128(uncovered, _mm_or_si128(_mm_slli_epi32(uncovered, 8), _mm_slli_epi32(uncovered, 16)));
            _mm_storeu_si128(at, _mm_or_si128(_mm_adds_epu8(four, spread), opaque));
        }
#endif
        for (; x < width; ++x) {
            unsigned char* pixel = row + x * 4;
            if (pixel[3] == 255)
                continue;
            // The same arithmetic as the four-pixel step, so a pixel's result does not depend on
            // its place in the row.
            const int uncovered = 255 - pixel[3];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::min(255, pixel[c] + uncovered));
            pixel[3] = 255;
        }
    }
}

// Gives the rasterizer back on every way out of a render.
class Lent
{
public:
    // The callback runs in the destructor, so it must not throw, and whatever it captures by
    // reference must be declared before the Lent object.
    Lent(std::function<void()> giveBack) : _giveBack(std::move(giveBack)) {}
    ~Lent() { _giveBack(); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

private:
    std::function<void()> _giveBack;
};

} // namespace

// Slots and rasterizers are created in equal number, which lets a granted slot count on a queued
// rasterizer until disposal. The buffer pool keeps at most twice the thread count plus 4 free
// buffers, 8 for two threads, and 32 MiB of them.
PdfTronRasterizerService::PdfTronRasterizerService(std::uint32_t threadCount)
    : _threadCount(PoolSize(threadCount))
    , _slots(_threadCount)
    , _buffers(2 * _threadCount + 4, qsizetype(32) << 20)
{
    for (std::uint32_t i = 0; i < _threadCount; ++i)
        _rasterizers.push_back(std::make_unique<Rasterizer>());
}

PdfTronRasterizerService::~PdfTronRasterizerService()
{
    // RasterizeOn holds a shared_ptr to the service while it runs, so no flow that got that far is
    // still using the members here.
    Dispose();
}

void PdfTronRasterizerService::Dispose()
{
    // The flag is set before the stop is requested, so a waiter woken by the stop sees it and
    // reports disposal, not cancellation. The exchange makes a second call do nothing. A render
    // already running is not cut short.
    if (_isDisposed.exchange(true))
        return;
    {
        std::lock_guard hold(_queueMutex);
        _rasterizers.clear();
    }
    _disposing.request_stop();
}

void PdfTronRasterizerService::CheckPixelSize(std::int64_t width, std::int64_t height, QAnyStringView name)
{
    // The sides are tested first, so the product is at most 2^30 and cannot overflow. 8192 x 8192
    // is exactly 2^26 pixels and passes; 32768 x 4096 has allowed sides but too many pixels.
    if (width > MaxPixelSide || height > MaxPixelSide || (width > 0 && height > 0 && width * height > MaxPixels))
        throw ArgumentOutOfRangeException(name.toString(), QVariant::fromValue(std::max(width, height)),
                                          QStringLiteral("The image would be larger than %1 x %1 pixels or %2 pixels in all.")
                                              .arg(MaxPixelSide)
                                              .arg(MaxPixels));
}

// Call it only while holding a slot. Null means that Dispose has emptied the queue.
std::unique_ptr<PdfTronRasterizerService::Rasterizer> PdfTronRasterizerService::TakeRasterizer()
{
    std::lock_guard hold(_queueMutex);
    if (_rasterizers.empty())
        return nullptr;
    std::unique_ptr<Rasterizer> rasterizer = std::move(_rasterizers.front());
    _rasterizers.pop_front();
    return rasterizer;
}

void PdfTronRasterizerService::EnqueueRasterizer(std::unique_ptr<Rasterizer> rasterizer)
{
    if (rasterizer && !_isDisposed) {
        // Clears a cancellation left by the last render, which would otherwise end the next one
        // that uses this rasterizer.
        rasterizer->cancel.reset();
        std::lock_guard hold(_queueMutex);
        _rasterizers.push_back(std::move(rasterizer));
    }
    // Released last, so whoever gets the slot finds the rasterizer already queued. It is released
    // even when the rasterizer is null or dropped, or later callers would wait for a slot that
    // never comes back.
    _slots.Release();
}

Types::Async::SharedTask<std::shared_ptr<ImageContent>>
PdfTronRasterizerService::Rasterize(std::shared_ptr<IPage> page, Rectangle2D bounds, double scale,
                                    bool includeAnnotations, bool highlightForms, std::stop_token token)
{
    return RasterizeOn(std::move(page), bounds, scale, includeAnnotations, highlightForms, false, std::move(token));
}

Types::Async::SharedTask<std::shared_ptr<ImageContent>>
PdfTronRasterizerService::RasterizeOnWhite(std::shared_ptr<IPage> page, Rectangle2D bounds, double scale,
                                           bool includeAnnotations, bool highlightForms, std::stop_token token)
{
    return RasterizeOn(std::move(page), bounds, scale, includeAnnotations, highlightForms, true, std::move(token));
}

Types::Async::SharedTask<std::shared_ptr<ImageContent>>
PdfTronRasterizerService::RasterizeOn(std::shared_ptr<IPage> page, Rectangle2D bounds, double scale,
                                      bool includeAnnotations, bool highlightForms, bool onWhite,
                                      std::stop_token token)
{
    if (_isDisposed)
        throw ObjectDisposedException(QStringLiteral("PdfTronRasterizerService"), DisposedMessage);
    // Must precede the bounds test, which reads the page.
    Guard::IsNotNull(page, u"page");
    if (!bounds.IntersectsWith(page->Bounds(), 0))
        throw ArgumentException(QStringLiteral("The requested dimensions do not intersect with the page bounds."),
                                QStringLiteral("bounds"));
    // A page that is already disposed, or has no kit document, is logged and gives no image
    // instead of an error.
    if (page->IsDisposed()) {
        Logger::Write(SeverityLevel::Error, QStringLiteral("Page/Doc already disposed and cannot be rasterized"));
        co_return nullptr;
    }
    std::shared_ptr<PdfTronDocument> document = std::dynamic_pointer_cast<PdfTronDocument>(page->Document());
    if (!document) {
        Logger::Write(SeverityLevel::Error,
                      QStringLiteral("Page doesn't contain document reference and cannot be rasterized"));
        co_return nullptr;
    }
    // Keeps the service alive across the suspensions below. It is declared before the lent
    // rasterizer, so it outlives the giving back.
    std::shared_ptr<PdfTronRasterizerService> self = shared_from_this();
    // Remembered to tell after the wait whether the flow has left the caller's thread.
    const auto caller = std::this_thread::get_id();
    bool granted = true;
    {
        // Waits end on the caller's stop or on disposal, whichever comes
        // first. The place in line is taken here, in call order; a rasterizer
        // freed later continues this flow on the pool, not via the caller's
        // thread.
        std::stop_source either;
        // Both callbacks refer to the local stop source. They are declared after it and so are
        // destroyed first, and their destructors wait for a callback running on another thread.
        std::stop_callback onCaller(token, [&either] { either.request_stop(); });
        std::stop_callback onDispose(_disposing.get_token(), [&either] { either.request_stop(); });
        try {
            co_await _slots.Wait(either.get_token(), Types::Async::AsyncSemaphore::Continuation::OnThreadPool);
        } catch (const OperationCanceledException&) {
            granted = false;
        }
    }
    if (!granted) {
        // A refused wait looks the same for both causes, so the flag decides; disposal wins when
        // both happened.
        if (_isDisposed)
            throw ObjectDisposedException(QStringLiteral("PdfTronRasterizerService"), DisposedMessage);
        throw OperationCanceledException();
    }
    // Disposal can come just after the slot was granted. Nothing gives the slot back automatically
    // yet, so it is released by hand.
    if (_isDisposed) {
        _slots.Release();
        throw ObjectDisposedException(QStringLiteral("PdfTronRasterizerService"), DisposedMessage);
    }
    std::unique_ptr<Rasterizer> rasterizer = TakeRasterizer();
    // Declared after the rasterizer, so it runs while that pointer still exists. From here on,
    // each return and exception gives back the slot too.
    Lent lent([&] { EnqueueRasterizer(std::move(rasterizer)); });
    // A slot granted at once leaves the flow on the caller's thread.
    if (std::this_thread::get_id() == caller)
        co_await Types::Async::ResumeOnThreadPool();
    // A stop seen before the render starts is an exception; one seen during it makes RasterizeNow
    // return null.
    if (token.stop_requested())
        throw OperationCanceledException();
    // Dispose may have emptied the queue since the check above.
    if (!rasterizer)
        co_return nullptr;
    std::shared_ptr<ImageContent> image = RasterizeNow(*rasterizer, _buffers, *document, page->PageNumber(), bounds, scale,
                                                       includeAnnotations, highlightForms, onWhite, token);
    // A page disposed meanwhile gives none.
    if (page->IsDisposed())
        co_return nullptr;
    co_return image;
}

// A plain function, not a coroutine: it never suspends, so the read lock is taken and released on
// one thread and held until the drawing is over.
std::shared_ptr<ImageContent> PdfTronRasterizerService::RasterizeNow(Rasterizer& rasterizer, TileBufferPool& buffers,
                                                                     PdfTronDocument& document,
                                                                     std::uint32_t pageNumber, Rectangle2D bounds,
                                                                     double scale, bool includeAnnotations,
                                                                     bool highlightForms, bool onWhite,
                                                                     const std::stop_token& token)
{
    // Bounds that are not valid count as 0 x 0 and give null. A negative extent, as from a
    // negative scale, is refused by the guards.
    const bool valid = bounds.IsValid();
    const std::int64_t width = valid ? PixelExtent(bounds.MaxX() - bounds.MinX(), scale) : 0;
    const std::int64_t height = valid ? PixelExtent(bounds.MaxY() - bounds.MinY(), scale) : 0;
    Guard::IsGreaterThanOrEqualTo(width, std::int64_t(0), u"value");
    Guard::IsGreaterThanOrEqualTo(height, std::int64_t(0), u"value");
    // Comes before the allocation and the casts to int and 32-bit fields below, which rely on
    // these caps.
    CheckPixelSize(width, height, u"scale");
    if (width < 1 || height < 1)
        return nullptr;
    PdfTronLockScope scope = document.GetReadLock("Rasterize");
    if (!scope)
        return nullptr;
    // Read under the lock and watched beside the caller's token, so a document being closed need
    // not wait for a whole page to be drawn.
    const std::stop_token disposing = document.RenderStopToken();
    if (token.stop_requested() || disposing.stop_requested())
        return nullptr;
    kit::Document* tron = document.TronDocument();
    if (!tron)
        return nullptr;
    try {
        // Page numbers start at 1 and the kit's index at 0, so page 1 is index 0.
        auto lists = kit::display_lists(*tron, static_cast<int>(pageNumber) - 1);
        // Rows have no padding: 200 pixels take 800 bytes.
        const auto stride = width * 4;
        // Top left of bounds on pixel (0, 0), y down.
        const kit::Matrix device{scale, 0, 0, -scale, -bounds.MinX() * scale, bounds.MaxY() * scale};
        // All bytes 255 is opaque white, premultiplied: the page is drawn
        // over it as over its paper.
        QByteArray pixels = buffers.Take(static_cast<qsizetype>(stride * height), onWhite ? '\xFF' : '\0');
        bool completed = false;
        kit::RenderReport report;
        {
            // The caller's stop, or the document's disposal, ends the render.
            std::stop_callback stopping(token, [&rasterizer] { rasterizer.cancel.cancel(); });
            // Both callbacks end with this block, before the rasterizer is given back, so a late
            // stop cannot cancel another caller's render. A stop already requested runs its
            // callback at once, in the constructor.
            std::stop_callback closing(disposing, [&rasterizer] { rasterizer.cancel.cancel(); });
            completed = kit::render(*lists, device, reinterpret_cast<unsigned char*>(pixels.data()),
                                    static_cast<int>(width), static_cast<int>(height),
                                    static_cast<std::size_t>(stride), {includeAnnotations, highlightForms},
                                    &rasterizer.cancel, &report);
        }
        // An unfinished render is discarded below, so only a finished one is settled.
        if (completed && onWhite)
            SettleOnWhite(reinterpret_cast<unsigned char*>(pixels.data()), width, height, stride);
        // Tracked once written: writing a tracked buffer would copy it.
        buffers.Track(pixels);
        // The buffer is already tracked, so returning here lets the pool reuse it. A render that
        // finished although a stop came in is dropped as well.
        if (!completed || token.stop_requested() || disposing.stop_requested())
            return nullptr;
        if (report.over_memory_bound)
            Logger::Write(SeverityLevel::Warning,
                          QStringLiteral("Page %1 needs more memory to draw than a page may take; parts were left out")
                              .arg(pageNumber));
        // Moving the bytes in copies no pixels; the image and the pool then share one buffer.
        auto image = std::make_shared<ImageContent>(std::move(pixels), static_cast<std::uint32_t>(width),
                                                    static_cast<std::uint32_t>(height), 4,
                                                    static_cast<std::uint32_t>(stride), onWhite);
        image->SetLeftPartsOut(report.over_memory_bound);
        return image;
    } catch (const kit::Error& error) {
        // A state error is logged and gives no image; any other kit error is logged and goes on to
        // the caller.
        if (error.code() == kit::Error::kState) {
            Logger::Write(std::current_exception(), true,
                          QStringLiteral("Native exception calling PDFDoc - document is likely disposed/destroyed"));
            return nullptr;
        }
        TronExtensions::Log(error);
        throw;
    }
}

} // namespace Kestrova::Shared::Document::PdfTron::Services
