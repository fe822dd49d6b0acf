#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerManagerBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// A viewer-sized bitmap in viewer space, over the whole viewer.
class BitmapLayerOnDocumentViewerManager final : public BitmapLayerManagerBase
{
public:
    BitmapLayerOnDocumentViewerManager(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                       const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~BitmapLayerOnDocumentViewerManager() override;

    void CreateBitmapLayer();
    // Shows the render target again; a region (viewer units) uploads only
    // the tiles it touches.
    void Redraw(const std::optional<QRectF>& region = std::nullopt);
    void Finish() override;
    QQuickItem* RootElement() const override { return _root.get(); }

private:
    OwnedItem _root;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
