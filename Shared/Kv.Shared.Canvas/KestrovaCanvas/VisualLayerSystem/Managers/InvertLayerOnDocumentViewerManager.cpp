#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/BackdropInvertBrush.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

InvertLayerOnDocumentViewerManager::InvertLayerOnDocumentViewerManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : LayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

InvertLayerOnDocumentViewerManager::~InvertLayerOnDocumentViewerManager() = default;

void InvertLayerOnDocumentViewerManager::CreateInvertLayer()
{
    _container.reset(new QQuickItem());
    _container->setObjectName(QStringLiteral("dvLayer_") + containerName);
    // Input passes through to the pages.
    _container->setEnabled(false);
    _container->setAcceptedMouseButtons(Qt::NoButton);
    _container->setAcceptTouchEvents(false);
    _container->setAcceptHoverEvents(false);
    auto* brush = new BackdropInvertBrush(_container.get());
    brush->setObjectName(QStringLiteral("Background"));
    brush->OnConnected();
    // No size of its own: it fills the viewer grid.
    QObject::connect(_container.get(), &QQuickItem::parentChanged, _container.get(), [item = _container.get()] {
        if (QQuickItem* parent = item->parentItem())
            item->setSize(parent->size());
    });
}

void InvertLayerOnDocumentViewerManager::Finish()
{
    RemoveLayer();
    if (_container) {
        if (auto* brush = _container->findChild<BackdropInvertBrush*>())
            brush->OnDisconnected();
    }
    _container.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
