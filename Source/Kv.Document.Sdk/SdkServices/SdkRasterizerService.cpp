/*
 * Renders a rectangle of a page into premultiplied BGRA pixels. Rasterize checks its arguments on
 * the caller's side, moves to a pool thread and passes the work to SdkRasterize, which sizes the
 * bitmap, takes the document's read lock, lets the engine draw and copies the pixels out. Misuse
 * and engine errors surface as exceptions, whereas a region of unusable size, an unavailable
 * document or a late cancellation gives a null result. Callers therefore have to handle both.
 */
#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdfPageRenderParams.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <cmath>

namespace Kestrova::Services::Sdk {

using ::Kestrova::Sdk::SdkDocument;
using ::Kestrova::Sdk::SdkExtensions;
using ::Kestrova::Sdk::SdkPage;
using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::Exception;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::ImageContent;
using Shared::Types::Geometry::Rectangle2D;

SdkRasterizerService::SdkRasterizerService(std::uint32_t threadCount, std::int32_t timeMilliseconds)
    : _threadCount(threadCount), _waitDelay(timeMilliseconds)
{
}

// The outputs are written only on success. Bounds of 256.5 x 100 at scale 2 give 513 x 200. Both
// limits apply: 16384 x 4096 is exactly MaxPixels and passes, while 16384 x 16384 keeps to MaxSide
// but is refused for its total.
bool SdkRasterizerService::PixelSize(const Rectangle2D& bounds, double scale, std::int32_t& width, std::int32_t& height)
{
    const double w = bounds.IsValid() ? static_cast<double>(bounds.Width()) : 0;
    const double h = bounds.IsValid() ? static_cast<double>(bounds.Height()) : 0;
    const double pixelsWide = std::ceil(w * scale);
    const double pixelsHigh = std::ceil(h * scale);
    // Written as negations so that a result that is not a number is refused too.
    if (!(pixelsWide >= 1) || !(pixelsHigh >= 1))
        return false;
    // Checked while still a double, so the casts below cannot overflow and the product fits 64
    // bits.
    if (pixelsWide > MaxSide || pixelsHigh > MaxSide)
        return false;
    const std::int64_t wide = static_cast<std::int64_t>(pixelsWide);
    const std::int64_t high = static_cast<std::int64_t>(pixelsHigh);
    if (wide * high > MaxPixels)
        return false;
    width = static_cast<std::int32_t>(wide);
    height = static_cast<std::int32_t>(high);
    return true;
}

Shared::Types::Async::SharedTask<std::shared_ptr<ImageContent>>
SdkRasterizerService::Rasterize(std::shared_ptr<Shared::Document::IPage> page, Rectangle2D bounds, double scale,
                                bool includeAnnotations, bool highlightForms, std::stop_token token)
{
    if (_isDisposed)
        throw Shared::Diagnostics::ObjectDisposedException(
            QStringLiteral("SdkRasterizerService"), QStringLiteral("Cannot perform this operation. Object is already disposed."));
    if (!bounds.IntersectsWith(page->Bounds()))
        throw ArgumentOutOfRangeException(QStringLiteral("bounds"),
                                          QStringLiteral("The requested dimensions do not intersect with the page bounds."));
    if (page->IsDisposed()) {
        Logger::Write(SeverityLevel::Error, QStringLiteral("Page/Doc already disposed and cannot be rasterized"));
        co_return nullptr;
    }
    // A page of another back-end has a different document type and ends here with a null result.
    // The shared pointer also keeps the document alive while the work waits for a pool thread.
    auto document = std::dynamic_pointer_cast<SdkDocument>(page->Document());
    if (!document) {
        Logger::Write(SeverityLevel::Error, QStringLiteral("Page doesn't contain document reference and cannot be rasterized"));
        co_return nullptr;
    }
    // Taken before the thread changes, so the pool thread works from the document and the number
    // and no longer asks the page.
    const std::uint32_t pageNumber = page->PageNumber();
    // A stop seen here throws; one seen later, inside SdkRasterize, returns null.
    if (token.stop_requested())
        throw Shared::Types::Async::OperationCanceledException();
    co_await Shared::Types::Async::ResumeOnThreadPool();
    co_return SdkRasterize(*document, pageNumber, bounds, scale, includeAnnotations, highlightForms, std::move(token));
}

std::shared_ptr<ImageContent> SdkRasterizerService::SdkRasterize(SdkDocument& document, std::uint32_t pageNumber,
                                                                 Rectangle2D bounds, double scale,
                                                                 bool includeAnnotations, bool /*highlightForms*/,
                                                                 std::stop_token token)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Done before locking, so a refused size never waits for the document.
    if (!PixelSize(bounds, scale, width, height))
        return nullptr;
    ::Kestrova::Sdk::SdkLockScope scope = document.GetReadLock("SdkRasterize");
    if (!scope)
        return nullptr;
    const std::uint32_t stride = static_cast<std::uint32_t>(width) * Components;
    // Checked once the lock is held, because the wait may have been long and the document may have
    // been closed meanwhile.
    if (token.stop_requested() || !document.Doc())
        return nullptr;
    try {
        auto page = document.Doc()->AcquirePage(static_cast<std::int32_t>(pageNumber) - 1);
        if (!page)
            return nullptr;
        const ::Kestrova::Sdk::PdfSDK sdk = ::Kestrova::Sdk::SdkEngine::Instance();
        auto image = sdk.CreateImage(width, height, kImageDIBFormatArgb);
        if (!image)
            throw Exception(sdk.GetError());
        auto shared = std::make_shared<::Kestrova::Sdk::PsImage>(std::move(*image));
        ::Kestrova::Sdk::PdfPageRenderParams params;
        // Example for the matrix below: with scale 2 and bounds from (100, 200) to (356, 456), the
        // top left corner (100, 456) goes to pixel (0, 0) and the bottom right corner (356, 200)
        // to (512, 512).
        params.image = shared;
        // Page space, y up, to the bitmap, y down, with bounds' top left at 0.
        *params.matrix = ::Kestrova::Sdk::PdfMatrix(
            static_cast<float>(scale), 0, 0, static_cast<float>(-scale), static_cast<float>(-bounds.MinX() * scale),
            static_cast<float>(bounds.MaxY() * scale));
        *params.clip_box = SdkExtensions::ToSdk(bounds);
        params.render_flags = includeAnnotations ? kRenderAnnot : 0;
        if (!page->DrawContent(params))
            throw Exception(sdk.GetError());
        // The engine's pixels carry straight alpha; the viewer takes them
        // premultiplied.
        const QImage rows = shared->ReadRows(width, height, kImageDIBFormatArgb)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        shared->Dispose();
        page->Dispose();
        // The rows are copied as one block and described by stride alone, so padding at the row
        // ends would skew the picture.
        if (rows.isNull() || rows.bytesPerLine() != static_cast<qsizetype>(stride))
            throw Exception(QStringLiteral("The engine's bitmap could not be read."));
        if (token.stop_requested())
            return nullptr;
        // This constructor makes its own copy of the pixels, which outlives the local image.
        QByteArray bytes(reinterpret_cast<const char*>(rows.constBits()), rows.sizeInBytes());
        return std::make_shared<ImageContent>(std::move(bytes), static_cast<std::uint32_t>(width),
                                              static_cast<std::uint32_t>(height), Components, stride);
    } catch (...) {
        // Logged here and passed on, so the caller still sees the failure. The null returns above
        // leave no log entry.
        SdkExtensions::Log(std::current_exception());
        throw;
    }
}

} // namespace Kestrova::Services::Sdk
