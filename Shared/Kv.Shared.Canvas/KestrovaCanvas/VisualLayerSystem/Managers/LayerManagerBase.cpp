// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IToolInputViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Diagnostics::ArgumentNullException;

// Unparenting first lets parentChanged handlers run while the item is still whole; the delete then
// takes its QObject children along.
void ItemDeleter::operator()(QQuickItem* item) const
{
    if (!item)
        return;
    item->setParentItem(nullptr);
    delete item;
}

LayerManagerBase::LayerManagerBase(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                   const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : _orchestrator(layerOrchestrator), _tiService(std::move(tiService))
{
    // The parameter is tested here because the member is a weak pointer; the service is tested
    // through its member because the parameter has been moved from.
    if (!layerOrchestrator)
        throw ArgumentNullException(QStringLiteral("layerOrchestrator"));
    if (!_tiService)
        throw ArgumentNullException(QStringLiteral("tiService"));
}

LayerManagerBase::~LayerManagerBase() = default;

std::shared_ptr<IDocumentViewerLayout> LayerManagerBase::DocLayout() const
{
    const auto orchestrator = _orchestrator.lock();
    return orchestrator ? orchestrator->DocLayout() : nullptr;
}

QString LayerManagerBase::ElementName(std::uint32_t pageNumber, const QString& containerName)
{
    // The name goes in last, so a percent sign in it is not taken for a marker. Page 3 with
    // "InvertLayer" gives "dvLayer_Page3_InvertLayer".
    return QStringLiteral("dvLayer_Page%1_%2").arg(pageNumber).arg(containerName);
}

QString LayerManagerBase::GenerateElementName(const QString& containerName) const
{
    const auto page = CurrentPage();
    // Page number 0 stands for having no current page.
    return ElementName(page ? page->PageNumber() : 0, containerName);
}

std::shared_ptr<DocumentViewerPage> LayerManagerBase::CurrentPage() const
{
    // Asked of the service at each call, so the result can change between two calls on the same
    // layer.
    return ToViewerPage(_tiService->Page());
}

void LayerManagerBase::RemoveLayer()
{
    // Does nothing once the orchestrator is gone. The layer's items are not deleted here; their
    // owner does that.
    if (const auto orchestrator = _orchestrator.lock())
        orchestrator->RemoveLayer(*this);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
