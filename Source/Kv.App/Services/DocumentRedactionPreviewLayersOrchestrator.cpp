// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"

#include "Kv.App/Systems/VisualLayer/DocumentRedactionPreviewLayersManager.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Systems::VisualLayer::DocumentRedactionPreviewLayersManager;

// The guard tests the member, since the parameter is already empty after the move.
DocumentRedactionPreviewLayersOrchestrator::DocumentRedactionPreviewLayersOrchestrator(
    std::shared_ptr<Shared::Canvas::Services::ToolInteraction::IToolInteractionService> toolInteractionService)
    : _toolInteractionService(std::move(toolInteractionService))
{
    Shared::Diagnostics::Guard::IsNotNull(_toolInteractionService, "toolInteractionService");
}

// The layout subscription captures this, so it is cut before the members it uses are destroyed.
DocumentRedactionPreviewLayersOrchestrator::~DocumentRedactionPreviewLayersOrchestrator()
{
    _layoutChanged.Disconnect();
}

// Readiness falls first: listeners told through PropertyChanged then find their calls ignored
// while the old layers are taken down. The old connection goes before the new one is made, so
// layouts of the former viewer no longer arrive here.
void DocumentRedactionPreviewLayersOrchestrator::ChangeDocumentViewer(Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer)
{
    _isResetFromDocumentViewer = true;
    SetIsReady(false);
    if (_layersManager)
        _layersManager->DisableLayers();
    _layersManager.reset();
    _layoutChanged.Disconnect();
    _viewer = viewer;
    if (viewer)
        _layoutChanged = viewer->DocumentLayoutChanged.Subscribe([this] { OnDocumentLayoutChanged(); });
}

void DocumentRedactionPreviewLayersOrchestrator::OnDocumentLayoutChanged()
{
    // The QPointer turns null when the viewer is destroyed, so a late layout event ends here.
    if (!_viewer)
        return;
    // On the first layout after a viewer change, the switch of IsReady to true tells listeners to
    // draw. On later layouts IsReady is already true and raises nothing, so RefreshRequested does
    // that job.
    const bool isFirstAfterReset = _isResetFromDocumentViewer;
    if (!isFirstAfterReset && _layersManager)
        _layersManager->DisableLayers();
    // The new manager must be in place before either event is raised, because listeners may call
    // straight back into the methods below.
    _layersManager = std::make_shared<DocumentRedactionPreviewLayersManager>(_toolInteractionService,
                                                                             _viewer->VisualLayerOrchestrator());
    if (!isFirstAfterReset) {
        // Redraws at once with what the service holds.
        _isReadyInternal = true;
        RefreshRequested.Raise();
    }
    _isResetFromDocumentViewer = false;
    _isReadyInternal = false;
    SetIsReady(true);
}

// Raises only on a real change, after the field is set, so a listener reading IsReady sees the new
// value.
void DocumentRedactionPreviewLayersOrchestrator::SetIsReady(bool value)
{
    if (_isReady == value)
        return;
    _isReady = value;
    PropertyChanged.Raise(QStringLiteral("IsReady"));
}

template <typename F>
void DocumentRedactionPreviewLayersOrchestrator::InvokeIfReady(F&& action)
{
    // Calls made too early are dropped, not queued: drawing details sent before the first layout
    // must be sent again once ready.
    if ((_isReady || _isReadyInternal) && _layersManager)
        action(*_layersManager);
}

void DocumentRedactionPreviewLayersOrchestrator::EnableLayers()
{
    InvokeIfReady([this](DocumentRedactionPreviewLayersManager& m) {
        if (_viewer)
            m.EnableLayers(_viewer);
    });
}

void DocumentRedactionPreviewLayersOrchestrator::DisableLayers()
{
    InvokeIfReady([](DocumentRedactionPreviewLayersManager& m) { m.DisableLayers(); });
}

void DocumentRedactionPreviewLayersOrchestrator::SetDrawingDetails(const DrawingDetails& details)
{
    InvokeIfReady([&details](DocumentRedactionPreviewLayersManager& m) { m.SetDrawingDetails(details); });
}

void DocumentRedactionPreviewLayersOrchestrator::ShowRedactionPreviews()
{
    InvokeIfReady([](DocumentRedactionPreviewLayersManager& m) { m.ShowRedactionPreviews(); });
}

void DocumentRedactionPreviewLayersOrchestrator::HideRedactionPreviews()
{
    InvokeIfReady([](DocumentRedactionPreviewLayersManager& m) { m.HideRedactionPreviews(); });
}

} // namespace Kestrova::Services
