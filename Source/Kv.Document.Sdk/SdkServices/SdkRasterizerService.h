#pragma once

#include "Kv.Document.Sdk/SdkServices/ISdkPdfRasterizerService.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Kestrova::Sdk {
class SdkDocument;
}

namespace Kestrova::Services::Sdk {

// Renders page regions on the thread pool, straight into an engine bitmap
// of the requested size. Each call holds only a read scope of its document.
class SdkRasterizerService : public ISdkPdfRasterizerService
{
public:
    static constexpr std::uint32_t Components = 4;
    // Larger regions are refused: a side above this, or more pixels in all.
    static constexpr std::int64_t MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = std::int64_t{64} * 1024 * 1024;

    // Neither governs rendering, which runs one call per pool thread.
    SdkRasterizerService(std::uint32_t threadCount, std::int32_t timeMilliseconds);

    // Fails when disposed, or for bounds that miss the page.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Rectangle2D bounds, double scale,
              bool includeAnnotations, bool highlightForms, std::stop_token token) override;
    void Dispose() { _isDisposed = true; }

    // Pixel sides of bounds at scale, rounded up; none when a side is
    // below 1 or the region is too large.
    static bool PixelSize(const Shared::Types::Geometry::Rectangle2D& bounds, double scale, std::int32_t& width,
                          std::int32_t& height);
    // The work, on the calling thread.
    static std::shared_ptr<Shared::Document::ImageContent>
    SdkRasterize(::Kestrova::Sdk::SdkDocument& document, std::uint32_t pageNumber,
                 Shared::Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
                 std::stop_token token);

private:
    std::uint32_t _threadCount;
    std::chrono::milliseconds _waitDelay;
    std::atomic<bool> _isDisposed{false};
};

} // namespace Kestrova::Services::Sdk
