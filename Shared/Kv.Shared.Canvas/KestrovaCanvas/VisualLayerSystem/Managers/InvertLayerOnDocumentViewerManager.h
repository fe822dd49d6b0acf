#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// Night mode's layer: a viewer-wide item at z 10 that lets input through.
// It draws nothing (see BackdropInvertBrush): while it exists, the pages
// and the layers over them draw inverted themselves.
class InvertLayerOnDocumentViewerManager final : public LayerManagerBase
{
public:
    static inline const QString containerName = QStringLiteral("InvertLayer");

    InvertLayerOnDocumentViewerManager(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                       const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~InvertLayerOnDocumentViewerManager() override;

    QQuickItem* Container() const { return _container.get(); }
    void CreateInvertLayer();
    void Finish() override;
    QQuickItem* RootElement() const override { return _container.get(); }

private:
    OwnedItem _container;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
