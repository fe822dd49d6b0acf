/*
 * Keeps an empty, input-transparent item as large as whatever parent it is placed in.
 * CreateInvertLayer makes the item without a parent and hooks its parentChanged signal; placement
 * by another object then triggers the first sizing and the tracking of later resizes. Finish
 * withdraws the layer while the item still exists, tells the brush it is disconnected and then
 * deletes the item.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/BackdropInvertBrush.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"

#include <memory>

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
    // No size of its own: it fills the viewer grid, also when the grid is
    // resized later.
    QQuickItem* item = _container.get();
    // Both handles live on the heap because the lambda is called again for a later parent and must
    // find the connections it made for the previous one.
    auto follow = std::make_shared<QMetaObject::Connection[]>(2);
    const auto fill = [item] {
        if (QQuickItem* parent = item->parentItem())
            item->setSize(parent->size());
    };
    // With item as context, these connections end when it is deleted, so the raw pointer does not
    // outlive them.
    QObject::connect(item, &QQuickItem::parentChanged, item, [item, follow, fill](QQuickItem* parent) {
        QObject::disconnect(follow[0]);
        QObject::disconnect(follow[1]);
        if (!parent)
            return;
        follow[0] = QObject::connect(parent, &QQuickItem::widthChanged, item, fill);
        follow[1] = QObject::connect(parent, &QQuickItem::heightChanged, item, fill);
        // The size signals report later changes only, so the current size is taken over here.
        fill();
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
