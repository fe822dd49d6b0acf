#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerManagerBase.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QPointer>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// The rubber band of the rectangle-drag tools: a bitmap the size of the
// dragged rectangle in page overlay space, clipped to the page.
class ResizableBitmapLayerOnPageOverlayManager final : public BitmapLayerManagerBase
{
public:
    ResizableBitmapLayerOnPageOverlayManager(
        std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
        const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~ResizableBitmapLayerOnPageOverlayManager() override;

    QQuickItem* PageClippingContainer() const { return _pageClippingContainer.get(); }
    QQuickItem* PageSizingContainer() const { return _pageSizingContainer; }

    void CreateBitmapLayer();
    // Moves and sizes the layer to posBounds (page overlay space) and
    // replaces the render target with one of that size (shrunk to the
    // device's limit). A rectangle that is not valid counts as 0 × 0; a
    // negative side is refused ("Must be greater than or equal to {0}.")
    // before anything changes.
    void CreatePageOverlayResizableBitmapLayerRenderTarget(const Types::Geometry::Rectangle2D& posBounds);
    // Shows the render target again.
    void Redraw(const std::optional<QRectF>& region = std::nullopt);
    void Finish() override;
    QQuickItem* RootElement() const override { return _pageClippingContainer.get(); }

private:
    // Under night mode the band shows inverted like the page below it.
    void FollowPageInversion();

    std::shared_ptr<DocumentViewerPage> _page;
    QPointer<QQuickItem> _pageSizingContainer;
    OwnedItem _pageClippingContainer;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
