#pragma once

#include "Kv.Shared.Document.PdfTron/Services/IPdfTronRasterizerService.h"
#include "Kv.Shared.Document.PdfTron/Services/TileBufferPool.h"

#include "Kv.Shared.Types/Async/AsyncSemaphore.h"

#include "kit_render.h"

#include <QAnyStringView>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Shared::Document::PdfTron {
class PdfTronDocument;
}

namespace Kestrova::Shared::Document::PdfTron::Services {

// A pool of kit rasterizers: at most the pool size of renders run at once,
// each on a thread-pool thread under the document's read scope; further
// callers wait in order for a free rasterizer. Owned by a shared_ptr.
class PdfTronRasterizerService : public IPdfTronRasterizerService,
                                 public std::enable_shared_from_this<PdfTronRasterizerService>
{
public:
    static constexpr std::uint32_t DefaultThreadCount = 2;
    static constexpr std::uint32_t MaxThreadCount = 8;
    // Bigger images are refused: a tile never needs them, and their byte
    // count would not fit the image's 32-bit fields.
    static constexpr std::int64_t MaxPixelSide = 32768;
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 26;

    // threadCount 0 is taken as the default; more than MaxThreadCount is capped.
    explicit PdfTronRasterizerService(std::uint32_t threadCount = DefaultThreadCount);
    ~PdfTronRasterizerService() override;
    PdfTronRasterizerService(const PdfTronRasterizerService&) = delete;
    PdfTronRasterizerService& operator=(const PdfTronRasterizerService&) = delete;

    std::uint32_t ThreadCount() const { return _threadCount; }

    Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    Rasterize(std::shared_ptr<IPage> page, Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations,
              bool highlightForms, std::stop_token token) override;
    // Drawn over white and settled opaque in place on the worker: no copy
    // composes it later.
    Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    RasterizeOnWhite(std::shared_ptr<IPage> page, Types::Geometry::Rectangle2D bounds, double scale,
                     bool includeAnnotations, bool highlightForms, std::stop_token token) override;

    // Waiting callers end with the object-disposed error; lent rasterizers
    // are dropped when they come back.
    void Dispose();
    bool IsDisposed() const { return _isDisposed.load(); }

    // Fails with an out-of-range error naming name when the image would be
    // larger than the caps.
    static void CheckPixelSize(std::int64_t width, std::int64_t height, QAnyStringView name);

private:
    struct Rasterizer
    {
        kit::RenderCancel cancel;
    };

    std::unique_ptr<Rasterizer> TakeRasterizer();
    void EnqueueRasterizer(std::unique_ptr<Rasterizer> rasterizer);
    Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    RasterizeOn(std::shared_ptr<IPage> page, Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations,
                bool highlightForms, bool onWhite, std::stop_token token);
    static std::shared_ptr<ImageContent> RasterizeNow(Rasterizer& rasterizer, TileBufferPool& buffers,
                                                      PdfTronDocument& document,
                                                      std::uint32_t pageNumber, Types::Geometry::Rectangle2D bounds,
                                                      double scale, bool includeAnnotations, bool highlightForms,
                                                      bool onWhite, const std::stop_token& token);

    const std::uint32_t _threadCount;
    Types::Async::AsyncSemaphore _slots;
    std::mutex _queueMutex;
    std::deque<std::unique_ptr<Rasterizer>> _rasterizers;
    std::atomic<bool> _isDisposed{false};
    std::stop_source _disposing;
    // Tiles' pixels, reused once the viewer lets go of a tile.
    TileBufferPool _buffers;
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
