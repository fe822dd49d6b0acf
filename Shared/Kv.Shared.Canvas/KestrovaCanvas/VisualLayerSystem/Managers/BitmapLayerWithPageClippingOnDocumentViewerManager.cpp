// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/PageBackdrop.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QPainter>
#include <QQuickWindow>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Extensions::UIExtensions;
using Diagnostics::Logging::Logger;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

// The test is written as a negated range so that NaN, which fails both comparisons, is refused
// too. 0 and 1 themselves pass; 1.5 throws.
float CheckedOpacity(float opacity)
{
    if (!(opacity >= 0.0F && opacity <= 1.0F))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), static_cast<double>(opacity),
                                                       QStringLiteral("Value must be between 0 and 1."));
    return opacity;
}

} // namespace

BitmapLayerWithPageClippingOnDocumentViewerManager::BitmapLayerWithPageClippingOnDocumentViewerManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : BitmapLayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

BitmapLayerWithPageClippingOnDocumentViewerManager::~BitmapLayerWithPageClippingOnDocumentViewerManager() = default;

// Nests two items: a container that clips to the page and, inside it, a control covering the whole
// viewer. The owner can thus draw in viewer coordinates while strokes beyond the page edge stay
// hidden. Without an orchestrator nothing is made.
void BitmapLayerWithPageClippingOnDocumentViewerManager::CreateBitmapLayer()
{
    const auto orchestrator = _orchestrator.lock();
    if (!orchestrator)
        return;
    _page = CurrentPage();
    const Matrix2D m = _page ? orchestrator->OverlayToViewerMatrix(*_page) : Matrix2D::Identity();
    const Rectangle2D crop = _page && _page->Page() ? _page->Page()->CropBounds() : Rectangle2D();
    const double s = _page ? _page->Scale() : 1.0;
    QQuickItem* viewer = orchestrator->Viewer();
    const double viewerWidth = viewer ? viewer->width() : 0.0;
    const double viewerHeight = viewer ? viewer->height() : 0.0;

    // In its own coordinates (page overlay space) the clip is exactly the
    // displayed page.
    _pageClippingContainer.reset(new QQuickItem());
    _pageClippingContainer->setObjectName(GenerateElementName(containerNameClipping));
    // The clip is in page units times scale: a crop of 600 by 800 at scale 1.5 gives 900 by 1200.
    // The matrix set below then places it in the viewer.
    _pageClippingContainer->setSize(QSizeF(WidthOf(crop) * s, HeightOf(crop) * s));
    _pageClippingContainer->setClip(true);
    AffineTransform2D::Set(_pageClippingContainer.get(), m);

    CreateBitmapLayerContainer(_pageClippingContainer.get());
    // A pixel ratio of 2 asks for 192 dpi, so strokes get as many pixels as the screen has, unless
    // the target is shrunk.
    const double dpr = viewer && viewer->window() ? viewer->window()->effectiveDevicePixelRatio() : 1.0;
    SetCanvasRenderTarget(VisualLayerHelper::CreateCanvasRenderTarget(
        *CanvasDevice::GetSharedDevice(), static_cast<float>(viewerWidth), static_cast<float>(viewerHeight),
        static_cast<float>(BitmapDpi * dpr)));
    // Undoes the sizing done by SetCanvasRenderTarget, as the control has to span the viewer
    // whatever size the target got.
    _canvasControl->setSize(QSizeF(viewerWidth, viewerHeight));
    // Back in viewer space, where the owner draws.
    Matrix2D inverse;
    // The control inherits the container's matrix, and its own inverse cancels it. If the
    // container is moved by (40, 10), the control sits at (-40, -10) inside it and so at the
    // viewer's origin. A matrix without an inverse leaves the control untransformed.
    if (!m.TryInvert(inverse))
        inverse = Matrix2D::Identity();
    AffineTransform2D::Set(_canvasControl, inverse);

    // The service gets the same matrix that places the clip, so page overlay positions it converts
    // agree with what is displayed.
    _tiService->SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(m);
}

// Only stores the values: the control takes them up at the next Redraw, and DrawToPage reads them
// when it runs. The opacity is not checked here; one out of range shows up later as a logged
// failure of Redraw.
void BitmapLayerWithPageClippingOnDocumentViewerManager::Configure(bool highlightMode, float opacity)
{
    _highlightMode = highlightMode;
    _opacity = opacity;
}

void BitmapLayerWithPageClippingOnDocumentViewerManager::Redraw(const std::optional<QRectF>& region)
{
    OnCustomBitmapLayerContainerDraw(region);
}

// Brings opacity, colours and source up to date before asking for a repaint, so a change made
// through Configure shows with the same call. Without a control or target there is nothing to
// show.
void BitmapLayerWithPageClippingOnDocumentViewerManager::OnCustomBitmapLayerContainerDraw(
    const std::optional<QRectF>& region)
{
    if (!_canvasControl || !_canvasRenderTarget)
        return;
    try {
        // Checked before anything on the control is changed: a bad opacity throws here, is logged
        // below, and the control stays as it was without a repaint.
        _canvasControl->setOpacity(CheckedOpacity(_opacity));
        const bool night = _page && _page->InvertColor();
        if (_highlightMode && _page) {
            // A highlighter lies on the page multiplied with what it shows,
            // under night mode with the page's real colours.
            if (!_canvasControl->IsMultiplied() || _canvasControl->IsNightBackdrop() != night) {
                // The backdrop is made anew only when the control has none yet or night mode was
                // switched, not on each redraw during a stroke.
                _canvasControl->SetMultiplyBackdrop(PageBackdrop(_page, *_canvasControl), night);
            }
            // Night mode went in with the backdrop, so the control's own inversion stays off here.
            _canvasControl->SetInvertColors(false);
        } else {
            // Under night mode the strokes show inverted like the page.
            _canvasControl->SetInvertColors(night);
        }
        // The source has to be in place before the repaint is requested, or a swapped target would
        // not be the one shown.
        if (_canvasControl->Source() != _canvasRenderTarget)
            _canvasControl->SetSource(_canvasRenderTarget);
        if (region)
            _canvasControl->Invalidate(*region);
        else
            _canvasControl->Invalidate();
    } catch (...) {
        // A drawing failure is the layer's, never its owner's.
        Logger::Write(std::current_exception(), true);
    }
}

void BitmapLayerWithPageClippingOnDocumentViewerManager::Merge()
{
    // Without a page there is nowhere to merge to. The manager must be held by a shared_ptr for
    // shared_from_this to work.
    if (_page)
        VisualLayerHelper::MergeIntoPage(*_page, std::dynamic_pointer_cast<IVisualLayer>(shared_from_this()));
}

// Draws the whole viewer-sized bitmap through one transform and leaves it to the painter to cut
// off what falls outside the tile.
void BitmapLayerWithPageClippingOnDocumentViewerManager::DrawToPage(QPainter& ds, const QImage* background,
                                                                    const Rectangle2D& targetBounds, double targetScale)
{
    if (!_canvasRenderTarget)
        return;
    try {
        // The matrix is read now, not kept from CreateBitmapLayer, so the service must still
        // describe the view in which the strokes were drawn. With no matrix, or one that cannot be
        // inverted, nothing is drawn.
        const auto pageToViewer = _tiService->MatrixTransformFromPageSpaceToDocumentViewerSpace();
        Matrix2D viewerToPage;
        if (!pageToViewer || !pageToViewer->TryInvert(viewerToPage))
            return;
        // Viewer space → tile: to the page, flipped about the tile's centre
        // line, moved to its corner, scaled.
        const Matrix2D flip(1, 0, 0, -1, 0, targetBounds.MinY() + targetBounds.MaxY(),
                            Types::Geometry::TransformationMode::Scale);
        // The factors apply from left to right. For a tile from x 100 and y 200 to 300 at scale 2,
        // page point (110, 290) flips to (110, 210), moves to (10, 10) and scales to (20, 20),
        // near the tile's top.
        const Matrix2D t = viewerToPage.Multiply(flip)
                               .Multiply(Matrix2D::CreateTranslation(-targetBounds.MinX(), -targetBounds.MinY()))
                               .Multiply(Matrix2D::CreateScale(targetScale));
        const QImage& image = _canvasRenderTarget->Image();
        if (image.isNull())
            return;
        const PainterStateGuard state(ds);
        ds.setTransform(UIExtensions::ToWin2D(t), true);
        if (!_highlightMode) {
            ds.setOpacity(_opacity);
            ds.drawImage(QPointF(0, 0), image);
        } else if (background) {
            // The tile's image already holds the page: multiplying onto it
            // is the exact highlighter blend.
            const QImage faded =
                VisualLayerHelper::CreateOpacityEffect(image, Types::Numerics::ProportionF(CheckedOpacity(_opacity)));
            // Multiplying keeps dark text readable: on white paper an opaque yellow stroke gives
            // yellow, while black stays black.
            ds.setCompositionMode(QPainter::CompositionMode_Multiply);
            ds.drawImage(QPointF(0, 0), faded);
        }
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to draw bitmap layer to page"))
            .WithProperty(QStringLiteral("HighlightMode"), _highlightMode)
            .WithProperty(QStringLiteral("TargetScale"), targetScale)
            .WithProperty(QStringLiteral("TargetBounds"), targetBounds)
            .Write();
    }
}

void BitmapLayerWithPageClippingOnDocumentViewerManager::Finish()
{
    // Released first, so a redraw or merge that arrives from here on finds no target and returns.
    _canvasRenderTarget.reset();
    // Also a layer whose items were never made leaves the live set.
    RemoveLayer();
    if (_canvasControl)
        _canvasControl->SetSource(nullptr);
    _canvasControl = nullptr;
    // Destroys the control along with the container that owns it, which is why the control has
    // dropped its source and the pointer is cleared before.
    _pageClippingContainer.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
