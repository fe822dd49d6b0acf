#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>

namespace Kestrova::AppData::UI {
class IAppRecordingState;
}
namespace Kestrova::Services {
class ISoundService;
}

namespace Kestrova::Controls::DocumentViewerFeatures {

using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature;

// While a sound note is recorded, a faded sound icon marks where it goes.
class AudioRecordingUIFeature final : public IDocumentViewerFeature
{
public:
    // Fails naming "appRecordingState" or "soundService".
    AudioRecordingUIFeature(std::shared_ptr<AppData::UI::IAppRecordingState> appRecordingState,
                            std::shared_ptr<Services::ISoundService> soundService);
    ~AudioRecordingUIFeature() override;

    void AttachViewer(DocumentViewer* viewer) override;
    void DetachViewer() override;

    // The icon while it shows, else null.
    QQuickItem* PreviewInputElement() const { return _previewInputElement; }

private:
    void AppRecordingStateOnPropertyChanged(const QString& name);
    void AddPreviewInputOverlayLayer();
    void DetachPreviewInputOverlayLayer();

    std::shared_ptr<AppData::UI::IAppRecordingState> _appRecordingState;
    std::shared_ptr<Services::ISoundService> _soundService;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> _previewPage;
    QPointer<QQuickItem> _previewInputElement;
    QPointer<DocumentViewer> _viewer;
    Shared::Types::Framework::EventConnection _recording;
};

} // namespace Kestrova::Controls::DocumentViewerFeatures
