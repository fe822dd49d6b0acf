/*
 * Shows one rectangular piece of a page as a Qt Quick item backed by a bitmap. ReloadBackground
 * has the page rasterized and keeps the result; Invalidate then schedules a polish, in which
 * OnDraw adds the attached layers and colour inversion to a copy and hands it to the item, whose
 * updatePaintNode uploads it as a texture. Loading starts when the item enters a window and is
 * repeated for a new device or pixel ratio, while Update folds bursts of requests into few passes.
 * The segment deletes its item later, and the item refers back weakly, so neither keeps the other
 * alive.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegment.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/TileImagePool.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/ImageContent.h"

#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::Logging::Logger;
using Types::Async::SharedTask;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

// Whole pixels of a side, computed in 64 bits and clamped.
std::int64_t PixelSide(double size, double scale, std::uint32_t maximum)
{
    // A side of 10.3 at scale 2 gives 20.6 and so 20 pixels. The maximum is compared while the
    // value is still a double, because converting one too large for the integer type is undefined.
    // The negated test also turns NaN into 0.
    const double value = std::floor(size * scale);
    if (!(value > 0))
        return 0;
    return value >= static_cast<double>(maximum) ? static_cast<std::int64_t>(maximum)
                                                 : static_cast<std::int64_t>(value);
}

} // namespace

DocumentViewerPageSegmentItem::DocumentViewerPageSegmentItem(std::weak_ptr<DocumentViewerPageSegment> segment)
    : _segment(std::move(segment))
{
    // Without this flag Qt Quick does not call updatePaintNode, and the item would stay blank.
    setFlag(ItemHasContents, true);
}

void DocumentViewerPageSegmentItem::SetImage(const QImage& image)
{
    // The same pixels (a redraw with nothing new) keep the texture.
    if (!image.isNull() && image.cacheKey() == _image.cacheKey()) {
        update();
        return;
    }
    _image = image;
    // The counter tells updatePaintNode that the pixels differ from those it uploaded last; update
    // alone only asks for another pass.
    ++_generation;
    update();
}

// Gets a finished tile on screen without waiting for the window's own update timing, and acts only
// for the software renderer.
void DocumentViewerPageSegmentItem::RequestFrameNow()
{
    QQuickWindow* const target = window();
    if (!target || !target->isVisible())
        return;
    // Other graphics APIs pace their frames to the display.
    if (target->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return;
    // The mark sits on the window, not on the item, so all tiles of one window share it: ten tiles
    // finishing in the same turn of the event loop cause one extra frame, not ten.
    static constexpr char FrameQueued[] = "_kvTileFrameQueued";
    if (target->property(FrameQueued).toBool())
        return;
    target->setProperty(FrameQueued, true);
    QMetaObject::invokeMethod(
        target,
        [target] {
            // Cleared before the frame is drawn, so that a tile asking again during the drawing
            // can queue the next one.
            target->setProperty(FrameQueued, false);
            // The software scene graph draws the frame while it handles this.
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(target, &request);
        },
        Qt::QueuedConnection);
}

// With a threaded render loop Qt calls this on the render thread while the GUI thread is blocked,
// which is why the item's image can be read here without a lock.
QSGNode* DocumentViewerPageSegmentItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* imageNode = static_cast<QSGImageNode*>(node);
    // The node is deleted here and null returned, which takes the item out of the scene graph.
    // Resetting the generation makes a later node upload its texture afresh.
    if (_image.isNull() || !window()) {
        delete imageNode;
        _uploadedGeneration = 0;
        return nullptr;
    }
    if (!imageNode) {
        imageNode = window()->createImageNode();
        // The node deletes its texture when it is given another and when it is destroyed, so the
        // replaced uploads below need no cleanup.
        imageNode->setOwnsTexture(true);
        _uploadedGeneration = 0;
    }
    // Uploads only when SetImage has brought new pixels. A pass caused by a move or a zoom keeps
    // the texture and just updates the rectangle and the filter.
    if (_uploadedGeneration != _generation) {
        imageNode->setTexture(window()->createTextureFromImage(_image));
        _uploadedGeneration = _generation;
        _lastUpload.store(std::chrono::steady_clock::now().time_since_epoch().count());
        _uploads.fetch_add(1);
    }
    imageNode->setRect(boundingRect());
    // One texel to one pixel is drawn exactly; any other zoom is smoothed.
    const QRectF onScreen = mapRectToScene(boundingRect());
    // An item 512 wide at pixel ratio 2 has an image of 1024 pixels. Shown unzoomed it covers 512
    // * 2 = 1024 device pixels and is drawn with nearest filtering; zoomed by 1.5 it covers 1536
    // and is smoothed. The 0.01 absorbs rounding in the transforms.
    const double dpr = window()->effectiveDevicePixelRatio();
    const bool exact = std::abs(onScreen.width() * dpr - _image.width()) < 0.01
                       && std::abs(onScreen.height() * dpr - _image.height()) < 0.01;
    imageNode->setFiltering(exact ? QSGTexture::Nearest : QSGTexture::Linear);
    return imageNode;
}

void DocumentViewerPageSegmentItem::updatePolish()
{
    // Qt calls this before the frame is synchronised, so the image OnDraw sets here is uploaded in
    // the same frame. The lock also keeps the segment alive while it draws.
    if (auto segment = _segment.lock())
        segment->OnDraw();
}

void DocumentViewerPageSegmentItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // The connection belongs to the window being left; its scene graph must not trigger
        // reloads of this item any more. A null window below means the item was only taken out.
        disconnect(_invalidated);
        _uploadedGeneration = 0;
        if (!value.window)
            return;
        // The scene graph's resources are gone (a lost device): rebuild.
        _invalidated = connect(
            value.window, &QQuickWindow::sceneGraphInvalidated, this,
            [this] {
                if (auto segment = _segment.lock())
                    segment->OnCreateResources(DocumentViewerPageSegment::ResourceReason::NewDevice);
            },
            Qt::QueuedConnection);
        if (auto segment = _segment.lock())
            segment->OnCreateResources(DocumentViewerPageSegment::ResourceReason::FirstCreation);
    } else if (change == ItemDevicePixelRatioHasChanged) {
        // Bitmaps are rendered at scale times pixel ratio, so a new ratio needs a new
        // rasterization, not just another upload.
        if (auto segment = _segment.lock())
            segment->OnCreateResources(DocumentViewerPageSegment::ResourceReason::DpiChanged);
    }
}

std::shared_ptr<DocumentViewerPageSegment>
DocumentViewerPageSegment::Create(std::shared_ptr<Document::IPage> page,
                                  std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                                  const Rectangle2D& bounds, double scale, bool includeAnnotations,
                                  bool highlightForms, bool invertColor, bool isBackground, QImage readyBitmap,
                                  std::uint32_t maximumBitmapSize)
{
    Diagnostics::Guard::IsNotNull(threadDispatcher, "threadDispatcher");
    if (!bounds.HasDimensions())
        throw Diagnostics::ArgumentException(QStringLiteral("Dimensions are required"), QStringLiteral("bounds"));
    if (!(scale > 0))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("scale"), scale,
                                                       QStringLiteral("Must be greater than zero."));
    // The segment has to be owned by a shared pointer before the item is made, since the item
    // takes a weak pointer to it.
    std::shared_ptr<DocumentViewerPageSegment> segment(new DocumentViewerPageSegment(
        std::move(page), std::move(threadDispatcher), bounds, scale, includeAnnotations, highlightForms, invertColor,
        isBackground, std::move(readyBitmap), maximumBitmapSize));
    auto* item = new DocumentViewerPageSegmentItem(segment);
    // The item's size is in logical pixels, without the device pixel ratio: bounds of 300 x 200 at
    // scale 2 make an item of 600 x 400. ReloadBackground multiplies the ratio in for the bitmap.
    const std::int64_t w = PixelSide(bounds.Width(), scale, maximumBitmapSize);
    const std::int64_t h = PixelSide(bounds.Height(), scale, maximumBitmapSize);
    item->setSize(QSizeF(static_cast<double>(w), static_cast<double>(h)));
    // A Qt Quick item's default origin is its centre, while the mapping below counts from the top
    // left corner. With scale 2 and a height of 200, canvas point (100, 50) becomes page point
    // (50, 175).
    item->setTransformOrigin(QQuickItem::TopLeft);
    // Canvas (x, y) to page (x / scale, height - y / scale): row 0 on the top edge.
    AffineTransform2D::Set(item, Matrix2D::CreateScale(1.0 / scale)
                                     .Multiply(Matrix2D::CreateFlipY(Types::Geometry::Point2D(0, bounds.Height() / 2))));
    item->setObjectName(QStringLiteral("%1 p:(%2,%3)   s:(%4x%5)   ")
                            .arg(segment->_background.isNull() ? QString() : QStringLiteral("BG -"))
                            .arg(static_cast<qint64>(bounds.MinX()), 4, 10, QLatin1Char('0'))
                            .arg(static_cast<qint64>(bounds.MinY()), 4, 10, QLatin1Char('0'))
                            .arg(w, 4, 10, QLatin1Char('0'))
                            .arg(h, 4, 10, QLatin1Char('0')));
    segment->_canvas = item;
    return segment;
}

DocumentViewerPageSegment::DocumentViewerPageSegment(
    std::shared_ptr<Document::IPage> page, std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
    const Rectangle2D& bounds, double scale, bool includeAnnotations, bool highlightForms, bool invertColor,
    bool isBackground, QImage readyBitmap, std::uint32_t maximumBitmapSize)
    : _threadDispatcher(std::move(threadDispatcher))
    , _page(std::move(page))
    , _includeAnnotations(includeAnnotations)
    , _highlightForms(highlightForms)
    , _invertColor(invertColor)
    , _background(std::move(readyBitmap))
    , _bounds(bounds)
    , _scale(scale)
    , _maximumBitmapSize(maximumBitmapSize)
    , _isBackground(isBackground)
{
}

DocumentViewerPageSegment::~DocumentViewerPageSegment()
{
    // Deferred because the last reference may be the one updatePolish takes: deleting at once
    // would destroy the item inside its own method.
    if (_canvas)
        _canvas->deleteLater();
}

bool DocumentViewerPageSegment::IsSignificant() const
{
    // True once there is something to draw. A layer alone is enough, and OnDraw then starts from a
    // transparent image.
    return !_background.isNull() || !_intermediateLayer.isNull() || !_layers.empty();
}

double DocumentViewerPageSegment::DevicePixelRatio() const
{
    if (_canvas && _canvas->window())
        return _canvas->window()->effectiveDevicePixelRatio();
    // Outside a window there is no screen to ask. Entering a window later raises a resource event,
    // from which the real ratio is used.
    return 1.0;
}

void DocumentViewerPageSegment::OnCreateResources(ResourceReason reason)
{
    if (IsDisposed())
        return;
    // An item that enters a second window reports a first creation again; with resources already
    // loaded it counts as a new device, so the tile is rendered afresh.
    if (reason == ResourceReason::FirstCreation && _resourcesLoaded.load())
        reason = ResourceReason::NewDevice;
    CreateResourcesAsync(reason);
}

SharedTask<> DocumentViewerPageSegment::CreateResourcesAsync(ResourceReason reason)
{
    const auto self = shared_from_this();
    if (IsDisposed())
        co_return;
    if (_isDisabled && reason == ResourceReason::FirstCreation)
        co_return;
    try {
        if (reason == ResourceReason::FirstCreation) {
            _resourcesLoaded = true;
            // A ready bitmap given to Create serves as the first picture, and the page is not
            // rasterized for it.
            if (_background.isNull())
                co_await ReloadBackground();
        } else {
            // Both bitmaps were made for the former device or ratio. Until the reload ends OnDraw
            // has nothing to draw unless layers are attached, and the item keeps the image it last
            // got.
            _background = QImage();
            _intermediateLayer = QImage();
            co_await ReloadBackground();
        }
    } catch (...) {
        // Left pending, Render would wait on this tile for ever.
        Logger::Write(std::current_exception(), true);
        _startupSource.TrySetResult(false);
        co_return;
    }
    if (IsDisposed())
        co_return;
    if (_background.isNull()) {
        _startupSource.TrySetResult(false);
        co_return;
    }
    Invalidate();
    if (_canvas)
        _canvas->RequestFrameNow();
    // Completes the startup result with success. The Try form makes this harmless on later
    // reloads, when the result is already set.
    _startupSource.TrySetResult(true);
    Loaded.Raise(self);
}

namespace {

// The rows of a ImageContent, or null when its rows, stride or size do not
// add up or a side exceeds the maximum.
const char* CheckedRows(const Document::ImageContent& content, std::uint32_t maximumBitmapSize)
{
    const std::int64_t width = content.Width();
    const std::int64_t height = content.Height();
    const std::int64_t stride = content.Stride();
    if (width <= 0 || height <= 0 || content.Components() != 4 || width > maximumBitmapSize
        || height > maximumBitmapSize)
        return nullptr;
    if (stride < width * 4)
        return nullptr;
    // The last row may lack its padding, so it counts with its pixels alone: width 3, height 2 and
    // stride 16 need 16 + 12 = 28 bytes, not 32.
    if (static_cast<std::int64_t>(content.Data().size()) < stride * (height - 1) + width * 4)
        return nullptr;
    return content.Data().constData();
}

// A premultiplied pixel drawn over white: each colour channel plus the
// alpha it lacks, saturating, so channels above their alpha (not
// premultiplied) cannot carry into the next.
inline std::uint32_t OverWhite(std::uint32_t pixel)
{
    // The pixel 0x80400000 has alpha 128 and red 64. It lacks 127 of full cover, so red becomes
    // 191, green and blue 127, and the result is 0xFFBF7F7F.
    const std::uint32_t uncovered = 255u - (pixel >> 24);
    const std::uint32_t b = std::min(255u, (pixel & 0xFFu) + uncovered);
    const std::uint32_t g = std::min(255u, ((pixel >> 8) & 0xFFu) + uncovered);
    const std::uint32_t r = std::min(255u, ((pixel >> 16) & 0xFFu) + uncovered);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// One row of width pixels from unaligned BGRA bytes.
void RowOverWhite(const char* in, std::uint32_t* out, int width)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the same saturating sum.
    const __m128i full = _mm_set1_epi32(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + static_cast<std::ptrdiff_t>(x) * 4));
        // Each lane now holds 255 minus its alpha, copied next into the three colour bytes with
        // the alpha byte left at 0. For 0x80400000 that gives 0x007F7F7F; the bytewise saturating
        // sum is 0x80BF7F7F, and the final OR sets alpha to 255, matching OverWhite.
        const __m128i uncovered = _mm_sub_epi32(full, _mm_srli_epi32(pixels, 24));
        const __m128i spread =
            _mm_or_si128(uncovered, _mm_or_si128(_mm_slli_epi32(uncovered, 8), _mm_slli_epi32(uncovered, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_adds_epu8(pixels, spread), opaque));
    }
#endif
    // Takes the pixels left over after the groups of four, or the whole row without SSE2: of 10
    // pixels, the last 2. The memcpy is needed because the input may not be aligned for a 32-bit
    // read.
    for (; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, in + static_cast<std::ptrdiff_t>(x) * 4, 4);
        out[x] = OverWhite(pixel);
    }
}

} // namespace

// Copies the content with its alpha kept, into an image that owns its pixels. Content that fails
// the checks gives a null image.
QImage DocumentViewerPageSegment::ToImage(const Document::ImageContent& content, std::uint32_t maximumBitmapSize)
{
    const char* source = CheckedRows(content, maximumBitmapSize);
    if (!source)
        return {};
    const int width = static_cast<int>(content.Width());
    const int height = static_cast<int>(content.Height());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // BGRA bytes are ARGB32 words on a little-endian machine.
    const auto row = static_cast<std::size_t>(width) * 4;
    // Row by row, as the content's stride may be longer than the image's own rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), source + static_cast<std::int64_t>(y) * content.Stride(), row);
    return image;
}

QImage DocumentViewerPageSegment::ToOpaqueImage(const Document::ImageContent& content,
                                                std::uint32_t maximumBitmapSize)
{
    const char* source = CheckedRows(content, maximumBitmapSize);
    if (!source)
        return {};
    const int width = static_cast<int>(content.Width());
    const int height = static_cast<int>(content.Height());
    // QImage needs 32-bit rows to start on 4-byte boundaries, hence the tests of both the address
    // and the stride. Content that fails any of the three is composed into an image of our own
    // below.
    if (content.IsOpaque() && content.Stride() % 4 == 0 && reinterpret_cast<std::uintptr_t>(source) % 4 == 0) {
        // Already on white: the image shares the content's bytes, read-only
        // (a write copies them), and holds them until its last copy goes.
        auto* held = new QByteArray(content.Data());
        return QImage(
            reinterpret_cast<const uchar*>(source), width, height, static_cast<qsizetype>(content.Stride()),
            QImage::Format_RGB32, [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, held);
    }
    QImage image = TileImagePool::Shared().Take(width, height);
    if (image.isNull())
        return {};
    // One pass: the copy is the composition.
    for (int y = 0; y < height; ++y)
        RowOverWhite(source + static_cast<std::int64_t>(y) * content.Stride(),
                     reinterpret_cast<std::uint32_t*>(image.scanLine(y)), width);
    // Tracked once written: writing a tracked image would copy it.
    TileImagePool::Shared().Track(image);
    return image;
}

// Ends with a null image when there is no page, no content, a stop request or a disposed segment.
// Bounds outside the page throw instead, and ReloadBackground catches that.
SharedTask<QImage> DocumentViewerPageSegment::CreateBitmap(double pixelScale, std::stop_token token)
{
    // Holds the segment through the suspension, during which the caller may drop its last
    // reference.
    const auto self = shared_from_this();
    const auto page = _page;
    if (!page)
        co_return QImage();
    if (!_bounds.IntersectsWith(page->Bounds()))
        throw Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("Bounds"), QStringLiteral("The requested dimensions do not intersect with the page bounds."));
    if (token.stop_requested())
        co_return QImage();
    ++_rasterizeCount;
    // Awaited by name: temporaries inside a co_await expression are not safe with this compiler.
    const auto rasterizing = page->RasterizeOnWhite(_bounds, pixelScale, _includeAnnotations, _highlightForms, token);
    const auto content = co_await rasterizing;
    // Asked again after the wait, since a stop or Dispose may have come while the page was being
    // rendered.
    if (!content || token.stop_requested() || IsDisposed())
        co_return QImage();
    _leftPartsOut = content->LeftPartsOut();
    co_return ToOpaqueImage(*content, _maximumBitmapSize);
}

SharedTask<> DocumentViewerPageSegment::ReloadBackground()
{
    const auto self = shared_from_this();
    if (IsDisposed())
        co_return;
    // One pass is current at a time: a new one asks its predecessor to stop and takes its place in
    // _operation.
    if (_operation)
        _operation->request_stop();
    _operation.emplace();
    // A local copy, because _operation may belong to a newer pass by the time the bitmap arrives.
    // Its token tells this pass whether it has been superseded.
    const std::stop_source operation = *_operation;
    const double dpr = DevicePixelRatio();
    const double pixelScale = _scale * dpr;
    QImage bitmap;
    try {
        const auto creating = CreateBitmap(pixelScale, operation.get_token());
        bitmap = co_await creating;
    } catch (...) {
        // A pass that throws leaves _background as it is.
        co_return;
    }
    // A pass a newer one stopped while it rendered may end after it: its
    // picture is older and must not replace the newer one's.
    if (IsDisposed() || operation.get_token().stop_requested())
        co_return;
    if (bitmap.isNull()) {
        // Two tokens compare equal when they share one stop state, so a pass clears _operation
        // only while the entry is still its own.
        if (_operation && _operation->get_token() == operation.get_token())
            _operation.reset();
        co_return;
    }
    // The size the tile should have in device pixels: 300 units at scale 2 and ratio 1.5 make 900.
    const std::int64_t w = PixelSide(_bounds.Width(), pixelScale, _maximumBitmapSize);
    const std::int64_t h = PixelSide(_bounds.Height(), pixelScale, _maximumBitmapSize);
    QImage target;
    // Images shared with the back-end go back to its pool, never to ours.
    bool pooled = false;
    const bool showBorders =
        _testScenarioPageBorders && _testScenarioPageBorders->ShowDocumentViewerPageSegmentBorders();
    const auto drawBorders = [&](QPainter& painter, const QRect& bitmapBounds) {
        if (!showBorders)
            return;
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(QColor::fromRgba(DebugBorderColour), 24));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bitmapBounds);
        painter.restore();
    };
    // The rendered image can serve directly if it has the exact size and no merged layer is
    // waiting to be drawn over it.
    if (bitmap.width() == w && bitmap.height() == h && _intermediateLayer.isNull()) {
        // Already opaque on white: the tile's texture is this very image.
        target = std::move(bitmap);
        if (showBorders) {
            QPainter painter(&target);
            drawBorders(painter, target.rect());
        }
    } else {
        // Opaque like the page it shows, so the scene graph draws nothing under it.
        target = TileImagePool::Shared().Take(static_cast<int>(w), static_cast<int>(h));
        if (target.isNull())
            co_return;
        target.fill(Qt::white);
        QPainter painter(&target);
        pooled = true;
        // Drawn unscaled from the corner: a bitmap smaller than the tile leaves the rest white, a
        // larger one is cut off.
        painter.drawImage(QPoint(0, 0), bitmap);
        drawBorders(painter, bitmap.rect());
        if (!_intermediateLayer.isNull()) {
            QImage intermediate = _intermediateLayer;
            // The target still has ratio 1, so the layer image must have it too for its pixels to
            // fall one on one. Left at 2, it would be drawn at half its size.
            intermediate.setDevicePixelRatio(1.0);
            painter.drawImage(QPoint(0, 0), intermediate);
            // Its content is now part of the new picture; kept, it would be drawn a second time on
            // the next reload.
            _intermediateLayer = QImage();
        }
    }
    // Set after the painting, because a painter on an image with another ratio would scale the
    // coordinates used above.
    target.setDevicePixelRatio(dpr);
    // Replaces the old picture whole, including layers that had been merged into it; what stays
    // visible must come from the page or from an attached layer.
    _background = std::move(target);
    // Tracked once written: writing a tracked image would copy it.
    if (pooled)
        TileImagePool::Shared().Track(_background);
    if (_operation && _operation->get_token() == operation.get_token())
        _operation.reset();
}

// Folds overlapping requests into few passes. If three calls come while a pass runs, the count is
// 3 when the first of them gets the lock; it takes the count to 0 and reloads once, and the other
// two find 0 and return.
SharedTask<> DocumentViewerPageSegment::Update()
{
    const auto self = shared_from_this();
    if (!_resourcesLoaded.load())
        co_return;
    _updateCount.fetch_add(1);
    auto releaser = co_await _updateLock.Lock();
    // The count is zeroed before the pass, not after it, so a request that arrives while the page
    // is being rendered leads to another pass.
    if (!IsDisposed() && _updateCount.exchange(0) != 0) {
        // Not a coroutine lambda: its captures would die before it resumes.
        const auto pass = _threadDispatcher->RunOnUIAsync([self]() { return ReloadPass(self); });
        co_await pass;
    }
}

// The segment is taken by value, so the coroutine's own frame keeps it alive through the wait.
SharedTask<> DocumentViewerPageSegment::ReloadPass(std::shared_ptr<DocumentViewerPageSegment> self)
{
    co_await self->ReloadBackground();
    self->Invalidate();
    if (self->_canvas && !self->IsDisposed())
        self->_canvas->RequestFrameNow();
}

void DocumentViewerPageSegment::Invalidate()
{
    // Polishing is deferred to the next frame, so several calls before it lead to one OnDraw.
    if (_canvas && !IsDisposed())
        _canvas->polish();
}

void DocumentViewerPageSegment::OnDraw()
{
    if (IsDisposed() || !IsSignificant())
        return;
    try {
        const QImage& image = !_background.isNull() ? _background : _intermediateLayer;
        // Shares the pixels at first. With no layers and no inversion the cache key stays that of
        // the background, and SetImage can keep its texture.
        QImage composed = image;
        if (!_layers.empty()) {
            // Layers are drawn on a copy, so the kept background stays clean of them and a layer
            // that is cleared later disappears with the next draw.
            composed = image.isNull() ? CreateTarget() : image.copy();
            composed.setDevicePixelRatio(image.isNull() ? DevicePixelRatio() : image.devicePixelRatio());
            QPainter painter(&composed);
            // A copy of the list, since a layer that raises Committed or Cleared while drawing
            // would change _layers during the loop.
            std::vector<std::shared_ptr<IDocumentViewerLayer>> layers;
            for (const auto& attached : _layers)
                layers.push_back(attached.layer);
            for (const auto& layer : layers) {
                painter.save();
                layer->DrawTo(painter, image.isNull() ? nullptr : &image, _bounds, _scale);
                painter.restore();
            }
        }
        if (_invertColor && !composed.isNull()) {
            if (composed.cacheKey() == image.cacheKey())
                composed = composed.copy();
            // Inverts the composed copy alone. The background keeps its true colours, so the next
            // draw does not invert them back.
            composed.invertPixels(QImage::InvertRgb);
        }
        _composed = composed;
        if (_canvas)
            _canvas->SetImage(composed);
    } catch (...) {
        // Logged and not passed on, as the call comes from Qt's polish pass. Rendered is still
        // raised afterwards.
        Logger::Write(std::current_exception(), true);
    }
    // Raised after the frame work, never inside the scene graph's polish pass.
    QMetaObject::invokeMethod(
        _canvas, [weak = weak_from_this()] {
            if (auto segment = weak.lock(); segment && !segment->IsDisposed())
                segment->Rendered.Raise(segment);
        },
        Qt::QueuedConnection);
}

QImage DocumentViewerPageSegment::CreateTarget() const
{
    const double dpr = DevicePixelRatio();
    const std::int64_t w = PixelSide(_bounds.Width(), _scale * dpr, _maximumBitmapSize);
    const std::int64_t h = PixelSide(_bounds.Height(), _scale * dpr, _maximumBitmapSize);
    // A side can round down to nothing: 0.4 units at scale 2 and ratio 1 give 0.8 and so 0 pixels.
    // The result is then a null image.
    if (w <= 0 || h <= 0)
        return {};
    QImage target(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    target.setDevicePixelRatio(dpr);
    return target;
}

void DocumentViewerPageSegment::AttachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer)
{
    if (!layer || _isDisabled || IsDisposed() || !layer->Bounds().IntersectsWith(_bounds))
        return;
    // The handlers capture the segment weakly, because it holds the layer: a strong capture would
    // make the two keep each other alive.
    const std::weak_ptr<DocumentViewerPageSegment> weak = weak_from_this();
    Attached attached{layer, {}, {}, {}};
    attached.invalidated = layer->Invalidated.Subscribe([weak](const auto& sender, const Rectangle2D& region) {
        auto self = weak.lock();
        if (!self)
            return;
        // An empty region stands for the layer's whole area. Changes that miss this tile cause no
        // redraw here.
        const Rectangle2D area = region.IsEmpty() ? sender->Bounds() : region;
        if (area.IntersectsWith(self->_bounds))
            self->Invalidate();
    });
    attached.committed = layer->Committed.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock()) {
            // Detached before it is merged: a layer both in the bitmap and in the list would be
            // drawn twice, which shows with translucent ink.
            self->DetachLayer(sender);
            if (!self->IsDisposed())
                self->MergeLayer(sender);
        }
    });
    attached.cleared = layer->Cleared.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock()) {
            self->DetachLayer(sender);
            if (!self->IsDisposed())
                self->Invalidate();
        }
    });
    // Layers are drawn in the order they were attached, so this one lies on top.
    _layers.push_back(std::move(attached));
}

void DocumentViewerPageSegment::DetachLayer(const std::shared_ptr<IDocumentViewerLayer>& layer)
{
    const auto it = std::find_if(_layers.begin(), _layers.end(),
                                 [&](const Attached& attached) { return attached.layer == layer; });
    // A layer that is not attached is passed over, so detaching twice does no harm.
    if (it != _layers.end())
        _layers.erase(it);
}

void DocumentViewerPageSegment::DetachAllLayers()
{
    _layers.clear();
}

void DocumentViewerPageSegment::MergeLayer(const std::shared_ptr<IDocumentViewerLayer>& layer)
{
    // A disposed tile has no bitmap left to merge into; saying so beats
    // pretending the merge took.
    if (IsDisposed())
        throw Diagnostics::ObjectDisposedException(QStringLiteral("DocumentViewerPageSegment"),
                                                   QStringLiteral("Cannot perform this operation. Object is already disposed."));
    if (!layer)
        return;
    const QImage& image = !_background.isNull() ? _background : _intermediateLayer;
    // Works on a copy, because the layer also gets the image beneath it to read, and that must not
    // change while the layer is drawing.
    QImage target = image.isNull() ? CreateTarget() : image.copy();
    if (target.isNull())
        return;
    target.setDevicePixelRatio(image.isNull() ? DevicePixelRatio() : image.devicePixelRatio());
    {
        QPainter painter(&target);
        layer->DrawTo(painter, image.isNull() ? nullptr : &image, _bounds, _scale);
    }
    if (!_background.isNull())
        _background = std::move(target);
    else
        _intermediateLayer = std::move(target);
}

void DocumentViewerPageSegment::Dispose()
{
    // The exchange lets one call through; repeated ones return at once.
    if (_isDisposed.exchange(true))
        return;
    DetachAllLayers();
    // Asks a running rasterization to stop. If it ends all the same, the disposed checks after the
    // waits discard its picture.
    if (_operation)
        _operation->request_stop();
    _background = QImage();
    _intermediateLayer = QImage();
    _composed = QImage();
    // Releases whoever still waits for the first picture; the item itself stays until the segment
    // is destroyed.
    _startupSource.TrySetResult(false);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
