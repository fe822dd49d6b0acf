// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.App/Systems/VisualLayer/DocumentRedactionPreviewLayersManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Systems::VisualLayer {

using Shared::Diagnostics::Guard;

DocumentRedactionPreviewLayersManager::DocumentRedactionPreviewLayersManager(
    std::shared_ptr<Shared::Canvas::Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::VisualLayerSystem::VisualLayerOrchestrator>& layerOrchestrator)
    : LayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

DocumentRedactionPreviewLayersManager::~DocumentRedactionPreviewLayersManager()
{
    DisableLayers();
}

void DocumentRedactionPreviewLayersManager::EnableLayers(Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer)
{
    Guard::IsNotNull(viewer, "viewer");
    _viewer = viewer;
    // Existing layers are kept, so calling this again just replaces the viewer pointer.
    // DisableLayers has to come first to build them anew.
    if (!_pageLayerManagers.empty())
        return;
    _contextDoc = viewer->Document();
    // A read-only document gets no preview layers, which turns the later calls on them into
    // no-ops.
    if (!_contextDoc || _contextDoc->IsReadOnly())
        return;
    const auto pages = _contextDoc->GetPages();
    if (!pages)
        return;
    // Counts the document's pages, not the layers built below, because SetDrawingDetails expects
    // an entry even for pages without a layer.
    _pageCount = pages->size();
    const auto layout = DocLayout();
    if (!layout)
        return;
    // A viewer builds its pages as they come near; those it has not built
    // yet get no layer, the others theirs.
    for (const auto& page : *pages) {
        if (!page)
            continue;
        auto viewerPage = viewer->GetPage(page->PageNumber());
        if (!viewerPage)
            continue;
        _pageLayerManagers.push_back(std::make_unique<RedactionPageLayerManager>(std::move(viewerPage), layout));
    }
}

void DocumentRedactionPreviewLayersManager::DisableLayers()
{
    // Each layer is disposed before its owner pointer is dropped. The showing flag is left as it
    // was, so layers enabled later follow it at the next SetDrawingDetails.
    for (const auto& layer : _pageLayerManagers)
        layer->Dispose();
    _pageLayerManagers.clear();
}

void DocumentRedactionPreviewLayersManager::SetDrawingDetails(
    const QList<RedactionVisualLayerPageDrawingDetails>& pageDrawingDetails)
{
    // Without layers the details are dropped, not stored, and their count is not checked either.
    if (_pageLayerManagers.empty())
        return;
    if (pageDrawingDetails.size() != _pageCount)
        throw Shared::Diagnostics::ArgumentException(
            QStringLiteral("There must be one entry for each page of the document."),
            QStringLiteral("pageDrawingDetails"));
    for (const auto& layer : _pageLayerManagers) {
        // Page numbers start at 1 and the list at 0, so the layer of page 3 takes entry 2. Going
        // by page number rather than loop position matters because unbuilt pages leave gaps among
        // the layers.
        const auto index = static_cast<qsizetype>(layer->Page()->PageNumber()) - 1;
        if (index < 0 || index >= pageDrawingDetails.size())
            continue;
        layer->SetDrawingDetails(pageDrawingDetails[index].DataRedactionPreviews);
        // Shown again so that the new details appear at once if previews are already on.
        if (_isShowing)
            layer->ShowRedactionPreviews();
    }
}

void DocumentRedactionPreviewLayersManager::ShowRedactionPreviews()
{
    for (const auto& layer : _pageLayerManagers)
        layer->ShowRedactionPreviews();
    // Set even when there are no layers yet, so that details arriving later are shown straight
    // away.
    _isShowing = true;
}

void DocumentRedactionPreviewLayersManager::HideRedactionPreviews()
{
    for (const auto& layer : _pageLayerManagers)
        layer->HideRedactionPreviews();
    _isShowing = false;
}

} // namespace Kestrova::Systems::VisualLayer
