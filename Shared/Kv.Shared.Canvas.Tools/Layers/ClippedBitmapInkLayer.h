#pragma once

#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::Layers {

// A pen's live layer on the visual layer system: the viewer-sized bitmap
// clipped to the page. Pieces come in page units and are painted through
// the page-to-viewer matrix; each repaint uploads only the tiles it touches.
class ClippedBitmapInkLayer final : public IInkLiveLayer
{
public:
    using Manager = KestrovaCanvas::VisualLayerSystem::Managers::BitmapLayerWithPageClippingOnDocumentViewerManager;

    // None when the factory gives no layer.
    static std::shared_ptr<ClippedBitmapInkLayer>
    Create(KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService& factory,
           std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService, float opacity,
           bool isHighlightMode);
    ClippedBitmapInkLayer(std::shared_ptr<Manager> manager,
                          std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService);

    const std::shared_ptr<Manager>& LayerManager() const { return _manager; }

    void Clear() override;
    void Fill(const QPainterPath& pagePiece, QColor color) override;
    void Stroke(const QPainterPath& pagePath, QColor color, double width) override;
    void SetBounds(const Types::Geometry::Rectangle2D& pageBounds) override;
    void Merge() override;
    void Finish() override;

private:
    template <typename Draw>
    void Paint(const QRectF& pageArea, const Draw& draw);

    std::shared_ptr<Manager> _manager;
    std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> _tiService;
    bool _finished = false;
};

} // namespace Kestrova::Shared::Canvas::Tools::Layers
