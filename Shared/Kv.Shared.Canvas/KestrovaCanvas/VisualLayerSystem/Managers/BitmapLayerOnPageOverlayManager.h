#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QPointer>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// Finished platform ink strokes: a bitmap over fixed page bounds at the
// page's scale, shown only by merging it into the page's tiles.
class BitmapLayerOnPageOverlayManager final : public LayerManagerBase, public IVisualLayer
{
public:
    static inline const QString containerNameBitmap = QStringLiteral("BitmapContainer");
    static inline const QString containerNameLayer = QStringLiteral("LayerContainer");

    BitmapLayerOnPageOverlayManager(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~BitmapLayerOnPageOverlayManager() override;

    Types::Geometry::Rectangle2D Bounds() const override { return _psBounds; }
    CanvasControl* GetCanvasControl() const { return _canvasControl; }
    // Covers Bounds at the page's scale, shrunk to the device's limit; a
    // painter on Image() works in page units × scale from Bounds' top-left
    // (y down).
    const std::shared_ptr<CanvasRenderTarget>& GetCanvasRenderTarget() const { return _canvasRenderTarget; }
    QQuickItem* LayerContainer() const { return _layerContainer.get(); }
    const std::shared_ptr<DocumentViewerPage>& TargetPage() const { return _targetPage; }
    bool HighlightMode() const { return _highlightMode; }
    float Opacity() const { return _opacity; }

    void CreateBitmapLayer(const std::shared_ptr<DocumentViewerPage>& page, const Types::Geometry::Rectangle2D& bounds,
                           Types::Numerics::ProportionF opacity, bool isHighlightMode);
    void Merge() override;
    void Finish() override;
    void DrawToPage(QPainter& ds, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                    double targetScale) override;
    QQuickItem* RootElement() const override { return _layerContainer.get(); }

protected:
    QString GenerateElementName(const QString& containerName) const override;

private:
    Types::Geometry::Rectangle2D _psBounds;
    std::shared_ptr<DocumentViewerPage> _targetPage;
    bool _highlightMode = false;
    float _opacity = 1.0F;
    // The page's scale when the target was made, and the target's pixels
    // per page-scaled unit (below 1 when it was shrunk).
    double _scale = 1.0;
    double _shrinkX = 1.0;
    double _shrinkY = 1.0;
    QPointer<CanvasControl> _canvasControl;
    std::shared_ptr<CanvasRenderTarget> _canvasRenderTarget;
    OwnedItem _layerContainer;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
