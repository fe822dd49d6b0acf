#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include "Kv.App/Systems/VisualLayer/RedactionPageLayerManager.h"

#include <QList>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}

namespace Kestrova::Systems::VisualLayer {

// The redaction preview layers of one viewer: one page layer per page the
// viewer has built, none for a read-only document. UI thread only.
class DocumentRedactionPreviewLayersManager final
    : public ::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers::LayerManagerBase
{
public:
    // Fails naming "layerOrchestrator", then "tiService".
    DocumentRedactionPreviewLayersManager(
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::ToolInteraction::IToolInteractionService> tiService,
        const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::VisualLayerOrchestrator>&
            layerOrchestrator);
    ~DocumentRedactionPreviewLayersManager() override;

    QQuickItem* RootElement() const override { return nullptr; }
    void Finish() override { DisableLayers(); }

    // Fails naming "viewer". Makes the page layers once; a page the viewer
    // has not built gets none.
    void EnableLayers(::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer);
    void DisableLayers();
    // Entry i is page i + 1's and goes to that page's layer, if it has one.
    // A list that is not one entry per page of the document is refused
    // naming "pageDrawingDetails".
    void SetDrawingDetails(const QList<RedactionVisualLayerPageDrawingDetails>& pageDrawingDetails);
    void ShowRedactionPreviews();
    void HideRedactionPreviews();

    const std::vector<std::unique_ptr<RedactionPageLayerManager>>& PageLayerManagers() const
    {
        return _pageLayerManagers;
    }
    bool IsShowing() const { return _isShowing; }

private:
    ::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* _viewer = nullptr;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> _contextDoc;
    std::vector<std::unique_ptr<RedactionPageLayerManager>> _pageLayerManagers;
    qsizetype _pageCount = 0;
    bool _isShowing = false;
};

} // namespace Kestrova::Systems::VisualLayer
