#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
class IDocumentViewerLayout;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {
class VisualLayerOrchestrator;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// Gives a layer's items to their owner and takes them out of the tree when
// the owner drops them (an unfinished layer's items die with it).
struct ItemDeleter
{
    void operator()(QQuickItem* item) const;
};
using OwnedItem = std::unique_ptr<QQuickItem, ItemDeleter>;

// One drawing layer over the viewer or a page. Made by the orchestrator
// (through the factory service), ended by its owner's Finish. UI thread
// only.
class LayerManagerBase : public std::enable_shared_from_this<LayerManagerBase>
{
public:
    virtual ~LayerManagerBase();
    LayerManagerBase(const LayerManagerBase&) = delete;
    LayerManagerBase& operator=(const LayerManagerBase&) = delete;

    // The orchestrator's current layout, read afresh; null once it is gone.
    std::shared_ptr<IDocumentViewerLayout> DocLayout() const;
    // The element the orchestrator places; null before creation and after
    // Finish.
    virtual QQuickItem* RootElement() const = 0;
    // Releases the layer's resources and takes it out of the viewer; it is
    // not used again. A second call does nothing.
    virtual void Finish() = 0;

protected:
    // Fails naming "layerOrchestrator", then "tiService".
    LayerManagerBase(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                     const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);

    // "dvLayer_Page{0}_{1}" with the page of the current tool input.
    virtual QString GenerateElementName(const QString& containerName) const;
    static QString ElementName(std::uint32_t pageNumber, const QString& containerName);
    // The viewer page of the current tool input, or null.
    std::shared_ptr<DocumentViewerPage> CurrentPage() const;
    // Takes this layer out of the orchestrator's set and its element out of
    // the tree.
    void RemoveLayer();

    std::weak_ptr<VisualLayerOrchestrator> _orchestrator;
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> _tiService;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
