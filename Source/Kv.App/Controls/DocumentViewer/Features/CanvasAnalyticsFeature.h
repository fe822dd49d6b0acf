#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>
#include <unordered_set>

namespace Kestrova::Services {
class ICampaign;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Controls::DocumentViewerFeatures {

using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature;

// Counts each input operation for the current tool's use counters and
// reports each page's annotation count once per attachment.
class CanvasAnalyticsFeature final : public IDocumentViewerFeature
{
public:
    // Fails naming "canvasModelUI", "campaign" or "canvasSettings".
    CanvasAnalyticsFeature(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                           std::shared_ptr<Services::ICampaign> campaign,
                           std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings);

    void AttachViewer(DocumentViewer* viewer) override;
    void DetachViewer() override;

    void ViewerOnPageStateChanged(const std::shared_ptr<Shared::Document::IPage>& page);

private:
    void ViewerOnInputOperationCompleted();

    std::unordered_set<std::shared_ptr<Shared::Document::IPage>> _reportedPages;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Services::ICampaign> _campaign;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
    QPointer<DocumentViewer> _viewer;
    Shared::Types::Framework::EventConnection _completed;
    Shared::Types::Framework::EventConnection _pageState;
};

} // namespace Kestrova::Controls::DocumentViewerFeatures
