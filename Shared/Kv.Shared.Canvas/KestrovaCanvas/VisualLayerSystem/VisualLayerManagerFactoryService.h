/*
 * Lets callers ask for a canvas layer manager without knowing the viewer that builds it: a setter
 * puts a creation function into a private field, and the matching Create call runs it. Each setter
 * must have run before its Create call, which throws while the field is empty.
 * VisualLayerOrchestrator::SetCurrentState fills all seven fields in one pass, and doing so again,
 * from the same or another orchestrator, redirects later Create calls to the newer functions.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// Holds one creation function per layer kind and creates nothing itself.
// Shared by the viewer's view model, the page ink managers, the selection
// and the tools of one document.
class VisualLayerManagerFactoryService final : public IVisualLayerManagerFactoryService
{
public:
    // The result is whatever the installed function returns; the service does not check it for
    // null and keeps no reference to it.
    std::shared_ptr<Managers::BitmapLayerOnDocumentViewerManager> CreateBitmapLayerOnDocumentViewer() override;
    // Replaces the function set before; an empty one is refused with ArgumentNullException and
    // changes nothing.
    void SetFactoryMethodForCreateBitmapLayerOnDocumentViewerManager(
        CreateBitmapLayerOnDocumentViewerFunction createLayerManager) override;
    std::shared_ptr<Managers::BitmapLayerWithPageClippingOnDocumentViewerManager>
    CreateBitmapLayerWithPageClippingOnDocumentViewer() override;
    void SetFactoryMethodForCreateBitmapLayerWithPageClippingOnDocumentViewerManager(
        CreateBitmapLayerWithPageClippingOnDocumentViewerFunction createLayerManager) override;
    std::shared_ptr<Managers::ResizableBitmapLayerOnPageOverlayManager>
    CreateResizableBitmapLayerOnPageOverlay() override;
    void SetFactoryMethodForCreateResizableBitmapLayerOnPageOverlayManager(
        CreateResizableBitmapLayerOnPageOverlayFunction createLayerManager) override;
    std::shared_ptr<Managers::BitmapLayerOnPageOverlayManager>
    CreateBitmapLayerOnPageOverlay(const PagePtr& page, const Types::Geometry::Rectangle2D& bounds,
                                   Types::Numerics::ProportionF opacity, bool isHighlightMode) override;
    void SetFactoryMethodForCreateBitmapLayerOnPageOverlayManager(
        CreateBitmapLayerOnPageOverlayFunction createLayerManager) override;
    // A null page is allowed through; with the orchestrator's function the layer then takes the
    // page of the current tool input.
    std::shared_ptr<Managers::VectorLayerOnPageOverlayManager> CreateVectorLayerOnPageOverlay(const PagePtr& page) override;
    void SetFactoryMethodForVectorLayerOnPageOverlayManager(
        CreateVectorLayerOnPageOverlayFunction createLayerManager) override;
    std::shared_ptr<Managers::InvertLayerOnDocumentViewerManager> CreateInvertLayerOnDocumentViewer() override;
    void SetFactoryMethodForInvertLayerOnDocumentViewerManager(
        CreateInvertLayerOnDocumentViewerFunction createLayerManager) override;
    std::shared_ptr<Managers::SelectionLayerManager>
    CreateSelectionLayer(QQuickItem* target, const PagePtr& page, const Types::Geometry::Rectangle2D& bounds) override;
    void SetFactoryMethodForCreateSelectionLayer(CreateSelectionLayerFunction createLayerManager) override;

private:
    // Defined in the .cpp file, so it can be instantiated only there. It calls the function
    // without arguments, which is why kinds that need a page or bounds do not use it.
    template <typename Function>
    static auto InvokeFactoryMethod(const Function& function) -> decltype(function());

    // The fields start empty and, once set, stay filled, because the setters accept no empty
    // function.
    CreateBitmapLayerOnDocumentViewerFunction _createBitmapLayerOnDocumentViewerManager;
    CreateBitmapLayerWithPageClippingOnDocumentViewerFunction _createBitmapLayerWithPageClippingOnDocumentViewerManager;
    CreateResizableBitmapLayerOnPageOverlayFunction _createResizableBitmapLayerOnPageOverlayManager;
    CreateBitmapLayerOnPageOverlayFunction _createBitmapLayerOnPageOverlayManager;
    CreateVectorLayerOnPageOverlayFunction _createVectorLayerOnPageOverlayManager;
    CreateInvertLayerOnDocumentViewerFunction _createInvertLayerOnDocumentViewerManager;
    CreateSelectionLayerFunction _createSelectionLayer;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
