// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Diagnostics::Guard;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

ResizableBitmapLayerOnPageOverlayManager::ResizableBitmapLayerOnPageOverlayManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : BitmapLayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

ResizableBitmapLayerOnPageOverlayManager::~ResizableBitmapLayerOnPageOverlayManager() = default;

// Builds two nested items: the outer one clips to the page, the inner one carries the bitmap and
// starts at 0 × 0 until a rectangle is given. Without an orchestrator nothing is made and
// RootElement stays null.
void ResizableBitmapLayerOnPageOverlayManager::CreateBitmapLayer()
{
    const auto orchestrator = _orchestrator.lock();
    if (!orchestrator)
        return;
    const auto page = CurrentPage();
    _page = page;
    const Matrix2D m = page ? orchestrator->OverlayToViewerMatrix(*page) : Matrix2D::Identity();
    const Rectangle2D crop = page && page->Page() ? page->Page()->CropBounds() : Rectangle2D();
    const double s = page ? page->Scale() : 1.0;

    _pageClippingContainer.reset(new QQuickItem());
    _pageClippingContainer->setObjectName(GenerateElementName(containerNameClipping));
    // The clip is the crop box in overlay units: 600 × 800 at page scale 1.5 becomes 900 × 1200.
    // The matrix set below then takes it to viewer space.
    _pageClippingContainer->setSize(QSizeF(WidthOf(crop) * s, HeightOf(crop) * s));
    _pageClippingContainer->setClip(true);
    AffineTransform2D::Set(_pageClippingContainer.get(), m);

    // A child of the clipping item and deleted with it, which is why it is held by a QPointer.
    _pageSizingContainer = new QQuickItem(_pageClippingContainer.get());
    _pageSizingContainer->setObjectName(GenerateElementName(containerNameSizing));
    _pageSizingContainer->setSize(QSizeF(0, 0));
    AffineTransform2D::Set(_pageSizingContainer, Matrix2D::Identity());

    CreateBitmapLayerContainer(_pageSizingContainer);
    // Comes last because it does nothing until the canvas control exists.
    FollowPageInversion();
}

void ResizableBitmapLayerOnPageOverlayManager::FollowPageInversion()
{
    if (_canvasControl)
        _canvasControl->SetInvertColors(_page && _page->InvertColor());
}

void ResizableBitmapLayerOnPageOverlayManager::CreatePageOverlayResizableBitmapLayerRenderTarget(
    const Rectangle2D& posBounds)
{
    // Needs CreateBitmapLayer to have run. Bounds from (10, 20) to (110, 70) then give a 100 × 50
    // item moved by (10, 20).
    if (!_pageSizingContainer)
        return;
    const bool valid = posBounds.IsValid();
    const double width = valid ? posBounds.MaxX() - posBounds.MinX() : 0.0;
    const double height = valid ? posBounds.MaxY() - posBounds.MinY() : 0.0;
    // Both sides are checked before either is written.
    Guard::IsGreaterThanOrEqualTo(width, 0.0, "value");
    Guard::IsGreaterThanOrEqualTo(height, 0.0, "value");
    _pageSizingContainer->setSize(QSizeF(width, height));
    AffineTransform2D::Set(_pageSizingContainer, valid ? Matrix2D::CreateTranslation(posBounds.MinX(), posBounds.MinY())
                                                       : Matrix2D::Identity());
    // The old target is let go before its successor is made, so this layer does not hold both at
    // once.
    _canvasRenderTarget.reset();
    SetCanvasRenderTarget(VisualLayerHelper::CreateCanvasRenderTarget(
        *CanvasDevice::GetSharedDevice(), static_cast<float>(width), static_cast<float>(height), BitmapDpi));
    // The control takes the full size even when the target was shrunk to the device's limit.
    if (_canvasControl)
        _canvasControl->setSize(QSizeF(width, height));
}

void ResizableBitmapLayerOnPageOverlayManager::Redraw(const std::optional<QRectF>& region)
{
    if (!_canvasControl)
        return;
    // Read again at each redraw, so a switch of night mode shows from the next redraw on.
    FollowPageInversion();
    if (region)
        _canvasControl->Invalidate(*region);
    else
        OnBitmapLayerContainerDraw();
}

void ResizableBitmapLayerOnPageOverlayManager::Finish()
{
    _canvasRenderTarget.reset();
    // Done while RootElement still returns the clipping item, which the orchestrator may need to
    // find what it removes.
    RemoveLayer();
    if (_canvasControl)
        _canvasControl->SetSource(nullptr);
    _canvasControl = nullptr;
    // Cleared ahead of the clipping container, whose reset deletes the sizing item.
    _pageSizingContainer = nullptr;
    _pageClippingContainer.reset();
    _page.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
