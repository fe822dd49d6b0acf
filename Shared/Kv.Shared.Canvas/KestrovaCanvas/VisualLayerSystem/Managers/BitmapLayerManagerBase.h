#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// A layer that shows a bitmap its owner paints into.
class BitmapLayerManagerBase : public LayerManagerBase
{
public:
    static constexpr float BitmapDpi = 96.0F;
    static inline const QString containerNameBitmap = QStringLiteral("BitmapContainer");
    static inline const QString containerNameClipping = QStringLiteral("ClippingContainer");
    static inline const QString containerNameSizing = QStringLiteral("SizingContainer");

    CanvasControl* GetCanvasControl() const { return _canvasControl; }
    // What the owner paints into (Image(), device-independent units); null
    // until made.
    const std::shared_ptr<CanvasRenderTarget>& GetCanvasRenderTarget() const { return _canvasRenderTarget; }

protected:
    using LayerManagerBase::LayerManagerBase;

    // The control that shows the render target, named "BitmapContainer",
    // under parent (which owns it).
    void CreateBitmapLayerContainer(QQuickItem* parent);
    // Has the control show the render target as it is now.
    void OnBitmapLayerContainerDraw();
    void SetCanvasRenderTarget(std::shared_ptr<CanvasRenderTarget> target);

    QPointer<CanvasControl> _canvasControl;
    std::shared_ptr<CanvasRenderTarget> _canvasRenderTarget;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
