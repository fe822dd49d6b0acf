#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <unordered_set>
#include <vector>

namespace Kestrova::Shared::Canvas::Model {
class ICanvasModelFeatureFlags;
class ITextInputUIContainer;
} // namespace Kestrova::Shared::Canvas::Model

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class IDocumentViewerLayout;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

namespace Managers {
class LayerManagerBase;
}

// One per viewer: makes the layer managers the factory service is asked
// for, places their elements in the viewer or on a page, keeps the live
// set and takes an element out again. UI thread only.
class VisualLayerOrchestrator final : public std::enable_shared_from_this<VisualLayerOrchestrator>
{
public:
    static constexpr int InvertLayerZIndex = 10;

    // Fails naming "featureFlags", then "textInputUiContainer".
    static std::shared_ptr<VisualLayerOrchestrator>
    Create(std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
           std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer);
    ~VisualLayerOrchestrator();
    VisualLayerOrchestrator(const VisualLayerOrchestrator&) = delete;
    VisualLayerOrchestrator& operator=(const VisualLayerOrchestrator&) = delete;

    // Installs the seven creations into layerManagerFactory for this
    // layout; layers made before stay where they are. The first missing
    // argument fails by name and nothing is stored. A layer is only ever
    // finished by its owner, even when the viewer leaves its window.
    void SetCurrentState(const std::shared_ptr<IVisualLayerManagerFactoryService>& layerManagerFactory,
                         std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                         QQuickItem* viewer, QQuickItem* dvGrid, std::shared_ptr<IDocumentViewerLayout> docLayout);
    // Drops layerManager from the live set and, for a kind made here, takes
    // its element out of its parent. Neither finishes nor disposes it.
    void RemoveLayer(Managers::LayerManagerBase& layerManager);
    // Page overlay space → viewer space: turned by the page's rotation,
    // then by the layout's, then moved to dvsPageTopLeft.
    Types::Geometry::Matrix2D
    CreateMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(QQuickItem* viewer, const DocumentViewerPage& page,
                                                                  Types::Geometry::Point2D dvsPageTopLeft) const;
    // The page's own top-left corner as the viewer shows it.
    static Types::Geometry::Point2D PageTopLeftInViewer(QQuickItem* viewer, const DocumentViewerPage& page);
    // The two above together, for the page in this orchestrator's viewer.
    Types::Geometry::Matrix2D OverlayToViewerMatrix(const DocumentViewerPage& page) const;

    const std::shared_ptr<IDocumentViewerLayout>& DocLayout() const { return _docLayout; }
    QQuickItem* Viewer() const { return _viewer; }
    QQuickItem* DocumentViewerGrid() const { return _dvGrid; }
    bool IsInitialised() const { return _isInitialised; }
    // The live managers.
    std::vector<std::shared_ptr<Managers::LayerManagerBase>> Managers() const;
    bool Contains(const Managers::LayerManagerBase& layerManager) const;

private:
    VisualLayerOrchestrator(std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
                            std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer);

    std::shared_ptr<Managers::BitmapLayerOnDocumentViewerManager> CreateBitmapLayerOnDocumentViewerManager();
    std::shared_ptr<Managers::BitmapLayerWithPageClippingOnDocumentViewerManager>
    CreateBitmapLayerWithPageClippingOnDocumentViewerManager();
    std::shared_ptr<Managers::ResizableBitmapLayerOnPageOverlayManager> CreateResizableBitmapLayerOnPageOverlayManager();
    std::shared_ptr<Managers::BitmapLayerOnPageOverlayManager>
    CreateBitmapLayerOnPageOverlayManager(const PagePtr& page, const Types::Geometry::Rectangle2D& bounds,
                                          Types::Numerics::ProportionF opacity, bool isHighlightMode);
    std::shared_ptr<Managers::VectorLayerOnPageOverlayManager> CreateVectorLayerOnPageOverlayManager(const PagePtr& page);
    std::shared_ptr<Managers::InvertLayerOnDocumentViewerManager> CreateInvertLayerOnDocumentViewerManager();
    std::shared_ptr<Managers::SelectionLayerManager>
    CreateSelectionLayerManager(QQuickItem* target, const PagePtr& page, const Types::Geometry::Rectangle2D& bounds);
    void Place(const std::shared_ptr<Managers::LayerManagerBase>& manager, QQuickItem* parent);

    std::shared_ptr<Model::ICanvasModelFeatureFlags> _featureFlags;
    std::shared_ptr<Model::ITextInputUIContainer> _textInputUiContainer;
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> _tiService;
    QPointer<QQuickItem> _viewer;
    QPointer<QQuickItem> _dvGrid;
    std::shared_ptr<IDocumentViewerLayout> _docLayout;
    std::unordered_set<std::shared_ptr<Managers::LayerManagerBase>> _managers;
    bool _isInitialised = false;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
