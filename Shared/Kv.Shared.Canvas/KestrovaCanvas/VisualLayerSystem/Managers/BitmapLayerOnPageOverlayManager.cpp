// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQuickWindow>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Diagnostics::Logging::Logger;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

BitmapLayerOnPageOverlayManager::BitmapLayerOnPageOverlayManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : LayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

BitmapLayerOnPageOverlayManager::~BitmapLayerOnPageOverlayManager() = default;

// Names carry the target page's number, or 0 without a page, so CreateBitmapLayer stores the page
// before it names its items.
QString BitmapLayerOnPageOverlayManager::GenerateElementName(const QString& containerName) const
{
    return ElementName(_targetPage ? _targetPage->PageNumber() : 0, containerName);
}

// Keeps the bounds, scale and opacity of this moment; DrawToPage works from these later, so a zoom
// after creation does not change how the bitmap's pixels map to the page.
void BitmapLayerOnPageOverlayManager::CreateBitmapLayer(const std::shared_ptr<DocumentViewerPage>& page,
                                                        const Rectangle2D& bounds, Types::Numerics::ProportionF opacity,
                                                        bool isHighlightMode)
{
    _targetPage = page;
    _psBounds = bounds;
    _highlightMode = isHighlightMode;
    _opacity = opacity.Value();
    const Rectangle2D crop = page && page->Page() ? page->Page()->CropBounds() : Rectangle2D();
    _scale = page ? page->Scale() : 1.0;

    _layerContainer.reset(new QQuickItem());
    _layerContainer->setObjectName(GenerateElementName(containerNameLayer));
    _layerContainer->setSize(QSizeF(WidthOf(crop), HeightOf(crop)));

    // The control is measured in page units times scale: bounds of 200 by 50 at scale 2 give 400
    // by 100.
    const double width = WidthOf(bounds) * _scale;
    const double height = HeightOf(bounds) * _scale;
    _canvasControl = new CanvasControl(_layerContainer.get());
    _canvasControl->setObjectName(GenerateElementName(containerNameBitmap));
    _canvasControl->setSize(QSizeF(width, height));
    _canvasControl->setPosition(QPointF(bounds.MinX(), bounds.MinY()));
    _canvasControl->setTransformOrigin(QQuickItem::TopLeft);
    // The container is sized in unscaled page units, so the control is scaled back down: 400 wide
    // at scale 2 covers 200 again. A scale of 0 or less has no usable inverse and leaves the size
    // alone.
    AffineTransform2D::Set(_canvasControl, Matrix2D::CreateScale(_scale > 0 ? 1.0 / _scale : 1.0));
    // A long stroke at high zoom would ask for hundreds of megabytes: the
    // target is shrunk to the device's limit and DrawToPage reads it in
    // its own pixels.
    const double dpr =
        _canvasControl->window() ? _canvasControl->window()->effectiveDevicePixelRatio() : 1.0;
    _canvasRenderTarget = VisualLayerHelper::CreateCanvasRenderTarget(
        *CanvasDevice::GetSharedDevice(), static_cast<float>(width), static_cast<float>(height),
        static_cast<float>(CanvasRenderTarget::DefaultDpi * dpr));
    // Its content reaches the screen only by Merge.
}

void BitmapLayerOnPageOverlayManager::Merge()
{
    // shared_from_this needs the manager to be held by a shared_ptr, so this must not be called
    // from a constructor or destructor.
    if (_targetPage)
        VisualLayerHelper::MergeIntoPage(*_targetPage, std::dynamic_pointer_cast<IVisualLayer>(shared_from_this()));
}

// Draws the part of the bitmap that lies in one tile. The overlap of both bounds is found in page
// units, then expressed once in bitmap pixels and once in tile pixels.
void BitmapLayerOnPageOverlayManager::DrawToPage(QPainter& ds, const QImage* background, const Rectangle2D& targetBounds,
                                                 double targetScale)
{
    if (!_canvasRenderTarget)
        return;
    // Declared outside the try block so that the log entry can report it; it is still the default
    // rectangle if the intersection itself fails.
    Rectangle2D rel;
    try {
        rel = _psBounds.Intersect(targetBounds);
        if (!rel.HasDimensions())
            return;
        const QImage& image = _canvasRenderTarget->Image();
        if (image.isNull())
            return;
        // The bitmap's rows run up the page from Bounds' bottom edge.
        const double pixels = _scale * _canvasRenderTarget->PixelRatio();
        // With bounds starting at x 100, an overlap starting at 150, scale 2 and pixel ratio 1,
        // reading starts at pixel column 100. A shrunk target has a lower ratio, which moves the
        // column accordingly.
        const QRectF src((rel.MinX() - _psBounds.MinX()) * pixels, (rel.MinY() - _psBounds.MinY()) * pixels,
                         WidthOf(rel) * pixels, HeightOf(rel) * pixels);
        const QRectF dst((rel.MinX() - targetBounds.MinX()) * targetScale,
                         (rel.MinY() - targetBounds.MinY()) * targetScale, WidthOf(rel) * targetScale, HeightOf(rel) * targetScale);
        const double tileHeight = HeightOf(targetBounds) * targetScale;

        const PainterStateGuard state(ds);
        // Both rectangles count y upwards from the lower page edge, while the tile counts down
        // from its top. In a tile 512 high, y 0 lands at 512 and y 512 at 0.
        ds.setTransform(QTransform(1, 0, 0, -1, 0, tileHeight), true);
        if (!_highlightMode) {
            ds.setOpacity(_opacity);
            ds.drawImage(dst, image, src);
            return;
        }
        // A highlight is defined only against the page's colours, so without a background it is
        // left out.
        if (!background)
            return;
        // Cutting out the piece first means only the pixels this tile needs are faded. The
        // rectangle grows to whole pixels: 10.4 to 15.6 becomes 10 to 16.
        const QImage piece = image.copy(src.toAlignedRect());
        const QImage faded = VisualLayerHelper::CreateOpacityEffect(
            piece, Types::Numerics::ProportionF(_opacity));
        // The tile's image already holds the page: multiplying onto it is
        // the exact highlighter blend.
        ds.setCompositionMode(QPainter::CompositionMode_Multiply);
        ds.drawImage(dst, faded);
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to draw bitmap layer to page"))
            .WithProperty(QStringLiteral("HighlightMode"), _highlightMode)
            .WithProperty(QStringLiteral("TargetScale"), targetScale)
            .WithProperty(QStringLiteral("TargetBounds"), targetBounds)
            .WithProperty(QStringLiteral("RelevantBounds"), rel)
            .Write();
    }
}

void BitmapLayerOnPageOverlayManager::Finish()
{
    RemoveLayer();
    _canvasRenderTarget.reset();
    _canvasControl = nullptr;
    // The control is a child of this container and goes with it. With the target released as well,
    // a later DrawToPage returns at once.
    _layerContainer.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
