/*
 * Shows a bitmap through a control: creating the control and setting the render target may come in
 * either order, since a target set first is only stored and the draw call attaches it later.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerManagerBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

void BitmapLayerManagerBase::CreateBitmapLayerContainer(QQuickItem* parent)
{
    _canvasControl = new CanvasControl(parent);
    _canvasControl->setObjectName(GenerateElementName(containerNameBitmap));
    _canvasControl->setAntialiasing(false);
}

void BitmapLayerManagerBase::OnBitmapLayerContainerDraw()
{
    if (!_canvasControl)
        return;
    // A swapped target must be attached again; when only its pixels changed, a repaint is enough.
    if (_canvasControl->Source() != _canvasRenderTarget)
        _canvasControl->SetSource(_canvasRenderTarget);
    else
        _canvasControl->Invalidate();
}

void BitmapLayerManagerBase::SetCanvasRenderTarget(std::shared_ptr<CanvasRenderTarget> target)
{
    _canvasRenderTarget = std::move(target);
    if (_canvasControl) {
        _canvasControl->SetSource(_canvasRenderTarget);
        if (_canvasRenderTarget) {
            const QSizeF size = _canvasRenderTarget->Size();
            _canvasControl->setSize(size);
        }
    }
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
