#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Controls::DocumentViewerFeatures {

using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature;

// After each input operation: image tools go to the rectangle selection,
// the snapshot and every unlocked tool that is not a fixed one go to pan.
class ToolSwitchingFeature final : public IDocumentViewerFeature
{
public:
    // Fails naming "canvasModelUi", "toolsModel" or "threadDispatcher".
    ToolSwitchingFeature(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUi,
                         std::shared_ptr<AppData::IToolsState> toolsModel,
                         std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher);

    void AttachViewer(DocumentViewer* viewer) override;
    void DetachViewer() override;
    void SwitchTool();

private:
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<AppData::IToolsState> _toolsModel;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    QPointer<DocumentViewer> _viewer;
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Controls::DocumentViewerFeatures
