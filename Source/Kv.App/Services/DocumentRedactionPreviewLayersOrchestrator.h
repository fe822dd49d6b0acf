#pragma once

#include "Kv.App/Systems/VisualLayer/RedactionPageLayerManager.h"

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
}
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}
namespace Kestrova::Systems::VisualLayer {
class DocumentRedactionPreviewLayersManager;
}

namespace Kestrova::Services {

// Keeps the redaction preview layers of the window's document viewer.
// Raises "IsReady" through PropertyChanged. UI thread only.
class IDocumentRedactionPreviewLayersOrchestrator
{
public:
    using DrawingDetails = QList<::Kestrova::Systems::VisualLayer::RedactionVisualLayerPageDrawingDetails>;

    virtual ~IDocumentRedactionPreviewLayersOrchestrator() = default;

    // Raised when the layers were made again and want their previews.
    ::Kestrova::Shared::Types::Framework::Event<> RefreshRequested;
    ::Kestrova::Shared::Types::Framework::Event<QString> PropertyChanged;

    virtual bool IsReady() const = 0;
    // None drops the layers until the next viewer comes.
    virtual void ChangeDocumentViewer(::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer) = 0;
    // The four below do nothing until the viewer has laid out its pages.
    virtual void EnableLayers() = 0;
    virtual void DisableLayers() = 0;
    virtual void SetDrawingDetails(const DrawingDetails& details) = 0;
    virtual void ShowRedactionPreviews() = 0;
    virtual void HideRedactionPreviews() = 0;
};

// Makes a new layers manager at every layout of the viewer; not ready from
// a viewer change until its first layout.
class DocumentRedactionPreviewLayersOrchestrator final : public IDocumentRedactionPreviewLayersOrchestrator
{
public:
    // Fails naming "toolInteractionService".
    explicit DocumentRedactionPreviewLayersOrchestrator(
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::ToolInteraction::IToolInteractionService>
            toolInteractionService);
    ~DocumentRedactionPreviewLayersOrchestrator() override;

    bool IsReady() const override { return _isReady; }
    void ChangeDocumentViewer(::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer) override;
    void EnableLayers() override;
    void DisableLayers() override;
    void SetDrawingDetails(const DrawingDetails& details) override;
    void ShowRedactionPreviews() override;
    void HideRedactionPreviews() override;

    const std::shared_ptr<::Kestrova::Systems::VisualLayer::DocumentRedactionPreviewLayersManager>& LayersManager() const
    {
        return _layersManager;
    }

private:
    void OnDocumentLayoutChanged();
    void SetIsReady(bool value);
    template <typename F>
    void InvokeIfReady(F&& action);

    std::shared_ptr<::Kestrova::Shared::Canvas::Services::ToolInteraction::IToolInteractionService> _toolInteractionService;
    QPointer<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
    std::shared_ptr<::Kestrova::Systems::VisualLayer::DocumentRedactionPreviewLayersManager> _layersManager;
    ::Kestrova::Shared::Types::Framework::EventConnection _layoutChanged;
    bool _isResetFromDocumentViewer = false;
    bool _isReadyInternal = false;
    bool _isReady = false;
};

} // namespace Kestrova::Services
