// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnDocumentViewerManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

BitmapLayerOnDocumentViewerManager::BitmapLayerOnDocumentViewerManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : BitmapLayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

BitmapLayerOnDocumentViewerManager::~BitmapLayerOnDocumentViewerManager() = default;

void BitmapLayerOnDocumentViewerManager::CreateBitmapLayer()
{
    const auto orchestrator = _orchestrator.lock();
    if (!orchestrator)
        return;
    // The tool service gets a new matrix only when there is a current page; otherwise this leaves
    // the service as it was.
    if (const auto page = CurrentPage())
        _tiService->SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(orchestrator->OverlayToViewerMatrix(*page));
    QQuickItem* viewer = orchestrator->Viewer();
    const auto width = static_cast<float>(viewer ? viewer->width() : 0.0);
    const auto height = static_cast<float>(viewer ? viewer->height() : 0.0);
    CreateBitmapLayerContainer(nullptr);
    // Made without a parent above, the control has no owner until _root takes it; _canvasControl
    // only watches it.
    _root.reset(_canvasControl);
    SetCanvasRenderTarget(
        VisualLayerHelper::CreateCanvasRenderTarget(*CanvasDevice::GetSharedDevice(), width, height, BitmapDpi));
    // SetCanvasRenderTarget has just sized the control to the target; this puts it back to the
    // viewer's size, should the two differ.
    _canvasControl->setSize(QSizeF(width, height));
}

// A region only repaints what is already attached, while a full redraw also attaches a render
// target that was swapped since. Without a control, as before CreateBitmapLayer or after Finish,
// nothing happens.
void BitmapLayerOnDocumentViewerManager::Redraw(const std::optional<QRectF>& region)
{
    if (!_canvasControl)
        return;
    if (region)
        _canvasControl->Invalidate(*region);
    else
        OnBitmapLayerContainerDraw();
}

void BitmapLayerOnDocumentViewerManager::Finish()
{
    _canvasRenderTarget.reset();
    RemoveLayer();
    // The control was given the render target too, so it has to let go of it as well as the member
    // above.
    if (_canvasControl)
        _canvasControl->SetSource(nullptr);
    _canvasControl = nullptr;
    _root.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
