#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerManagerBase.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// Wet strokes of the pens, the lasso, signature placement: a viewer-sized
// bitmap the owner paints in viewer space, shown clipped to the page of
// the current input. Its clipping item carries the page's transform
// (overlay space → viewer space) and the bitmap item the inverse.
//
// A highlighter layer shows with its opacity as alpha (the scene graph
// cannot multiply with what lies below); merged, it is an exact multiply.
class BitmapLayerWithPageClippingOnDocumentViewerManager final : public BitmapLayerManagerBase, public IVisualLayer
{
public:
    BitmapLayerWithPageClippingOnDocumentViewerManager(
        std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
        const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~BitmapLayerWithPageClippingOnDocumentViewerManager() override;

    // Page space; set by the owner before Merge.
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    QQuickItem* PageClippingContainer() const { return _pageClippingContainer.get(); }
    const std::shared_ptr<DocumentViewerPage>& Page() const { return _page; }
    bool HighlightMode() const { return _highlightMode; }
    float Opacity() const { return _opacity; }

    void CreateBitmapLayer();
    void Configure(bool highlightMode, float opacity);
    // Shows the render target again; a region (viewer units) uploads only
    // the tiles it touches.
    void Redraw(const std::optional<QRectF>& region = std::nullopt);
    void Merge() override;
    void Finish() override;
    void DrawToPage(QPainter& ds, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                    double targetScale) override;
    QQuickItem* RootElement() const override { return _pageClippingContainer.get(); }

private:
    void OnCustomBitmapLayerContainerDraw(const std::optional<QRectF>& region);

    bool _highlightMode = false;
    float _opacity = 1.0F;
    std::shared_ptr<DocumentViewerPage> _page;
    Types::Geometry::Rectangle2D _bounds;
    OwnedItem _pageClippingContainer;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
