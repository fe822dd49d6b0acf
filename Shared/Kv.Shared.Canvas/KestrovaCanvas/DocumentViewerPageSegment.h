#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPageSegment.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/ITestScenarioPageBorders.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
class ImageContent;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

class DocumentViewerPageSegment;

// The item that shows a tile: its composed image as one texture, uploaded
// again only when the composition changed.
class DocumentViewerPageSegmentItem final : public QQuickItem
{
    Q_OBJECT

public:
    explicit DocumentViewerPageSegmentItem(std::weak_ptr<DocumentViewerPageSegment> segment);

    // UI thread; the next frame takes it.
    void SetImage(const QImage& image);
    // New pixels: on the software scene graph the window draws its next frame
    // as soon as the event loop is free, instead of when the platform's frame
    // timer fires; tiles arriving together share that frame.
    void RequestFrameNow();
    // Counts frames whose node took a new texture.
    std::uint64_t UploadCount() const { return _uploads.load(); }
    // When the node last took a new texture (steady clock), for measuring.
    std::chrono::steady_clock::time_point LastUploadTime() const
    {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(_lastUpload.load()));
    }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    std::weak_ptr<DocumentViewerPageSegment> _segment;
    QImage _image;
    std::uint64_t _generation = 0;
    std::uint64_t _uploadedGeneration = 0;
    std::atomic<std::uint64_t> _uploads{0};
    std::atomic<std::chrono::steady_clock::rep> _lastUpload{0};
    QMetaObject::Connection _invalidated;
};

// One tile of a page. Created and used on the UI thread, in a shared_ptr
// (its asynchronous work keeps it alive and checks IsDisposed); Update may
// come from any thread. Resources are created when its item enters a
// window, and again after the scene graph was lost or the device pixel
// ratio changed.
class DocumentViewerPageSegment final : public IDocumentViewerPageSegment,
                                        public std::enable_shared_from_this<DocumentViewerPageSegment>
{
public:
    // Default for the largest bitmap side when the graphics back-end does
    // not say.
    static constexpr std::uint32_t DefaultMaximumBitmapSize = 8192;

    enum class ResourceReason { FirstCreation, NewDevice, DpiChanged };

    // Fails naming "threadDispatcher", "bounds" ("Dimensions are required")
    // or "scale" ("Must be greater than zero."). readyBitmap, when given, is
    // the content: such a tile never rasterises on first load.
    static std::shared_ptr<DocumentViewerPageSegment>
    Create(std::shared_ptr<Document::IPage> page,
           std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
           const Types::Geometry::Rectangle2D& bounds, double scale, bool includeAnnotations, bool highlightForms,
           bool invertColor, bool isBackground, QImage readyBitmap = {},
           std::uint32_t maximumBitmapSize = DefaultMaximumBitmapSize);

    ~DocumentViewerPageSegment() override;

    QQuickItem* Canvas() const override { return _canvas; }
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    double Scale() const override { return _scale; }
    bool IsSignificant() const override;
    bool IsDisabled() const override { return _isDisabled; }
    bool IsDisposed() const override { return _isDisposed.load(); }
    bool IsBackground() const override { return _isBackground; }
    bool LeftPartsOut() const override { return _leftPartsOut.load(); }
    const QImage& Bitmap() const override { return _background; }
    Types::Async::SharedTask<bool> Startup() const override { return _startupSource.Task(); }

    void AttachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) override;
    void DetachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) override;
    // Bakes the layer into the bitmap (or the intermediate image before one
    // exists); nothing on a disposed tile.
    void MergeLayer(const std::shared_ptr<IDocumentViewerLayer>& layer) override;
    void Invalidate() override;
    void Disable() override { _isDisabled = true; }
    Types::Async::SharedTask<> Update() override;
    void Dispose() override;

    // The developer switch read at each draw; null draws no outline.
    void SetTestScenarioPageBorders(std::shared_ptr<const ITestScenarioPageBorders> borders)
    {
        _testScenarioPageBorders = std::move(borders);
    }
    // Translucent red, drawn 24 pixels wide on the bitmap's edge.
    static constexpr QRgb DebugBorderColour = 0x28FF0000;

    // The pixels a ImageContent holds, or a null image when its rows,
    // stride or size do not add up or exceed maximumBitmapSize a side.
    static QImage ToImage(const Document::ImageContent& content, std::uint32_t maximumBitmapSize);
    // The same checks; the pixels drawn on white into an opaque image
    // (RGB32), which the scene graph takes as it is. Opaque content is not
    // copied: the image shares its bytes, read-only. Otherwise the image
    // comes from the tile image pool, tracked for reuse.
    static QImage ToOpaqueImage(const Document::ImageContent& content, std::uint32_t maximumBitmapSize);

    // The item's side of the tile.
    void OnCreateResources(ResourceReason reason);
    void OnDraw();
    QImage ComposedImage() const { return _composed; }
    std::uint64_t RasterizeCount() const { return _rasterizeCount; }

private:
    struct Attached
    {
        std::shared_ptr<IDocumentViewerLayer> layer;
        Types::Framework::EventConnection invalidated;
        Types::Framework::EventConnection committed;
        Types::Framework::EventConnection cleared;
    };

    DocumentViewerPageSegment(std::shared_ptr<Document::IPage> page,
                              std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                              const Types::Geometry::Rectangle2D& bounds, double scale, bool includeAnnotations,
                              bool highlightForms, bool invertColor, bool isBackground, QImage readyBitmap,
                              std::uint32_t maximumBitmapSize);

    Types::Async::SharedTask<> CreateResourcesAsync(ResourceReason reason);
    Types::Async::SharedTask<> ReloadBackground();
    static Types::Async::SharedTask<> ReloadPass(std::shared_ptr<DocumentViewerPageSegment> self);
    Types::Async::SharedTask<QImage> CreateBitmap(double pixelScale, std::stop_token token);
    QImage CreateTarget() const;
    double DevicePixelRatio() const;
    void DetachAllLayers();

    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<const ITestScenarioPageBorders> _testScenarioPageBorders;
    QPointer<DocumentViewerPageSegmentItem> _canvas;
    std::shared_ptr<Document::IPage> _page;
    bool _includeAnnotations;
    bool _highlightForms;
    bool _invertColor;
    QImage _background;
    QImage _intermediateLayer;
    std::vector<Attached> _layers;
    Types::Async::AsyncLock<> _updateLock;
    std::atomic<int> _updateCount{0};
    std::optional<std::stop_source> _operation;
    std::atomic<bool> _resourcesLoaded{false};
    Types::Geometry::Rectangle2D _bounds;
    double _scale;
    std::uint32_t _maximumBitmapSize;
    bool _isDisabled = false;
    std::atomic<bool> _isDisposed{false};
    std::atomic<bool> _leftPartsOut{false};
    bool _isBackground;
    Types::Async::TaskCompletionSource<bool> _startupSource;
    QImage _composed;
    std::uint64_t _rasterizeCount = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
