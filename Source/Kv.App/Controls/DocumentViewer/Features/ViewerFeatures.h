#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>
#include <unordered_set>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::AppData::UI {
class IAppRecordingState;
}
namespace Kestrova::Services {
class ICampaign;
class ISoundService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Controls::DocumentViewerFeatures {

using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature;

// A double tap nothing else took adds a bookmark there, when the user's
// double-tap action is the bookmark.
class BookmarksFeature final : public IDocumentViewerFeature
{
public:
    // Fails naming "toolsModel" or "documentInputHandlerFactory".
    BookmarksFeature(std::shared_ptr<AppData::IToolsState> toolsModel,
                     std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory> documentInputHandlerFactory);

    void AttachViewer(DocumentViewer* viewer) override;
    void DetachViewer() override;

    // The bookmark tool's wait before it takes the double tap; tests make it 0.
    void SetDelay(std::chrono::milliseconds delay) { _delay = delay; }

private:
    Shared::Types::Async::SharedTask<> ViewerOnUnresolvedDoubleTapAction(
        Shared::Canvas::KestrovaCanvas::UnresolvedDoubleTapEventArgs& e);

    std::shared_ptr<AppData::IToolsState> _toolsModel;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory> _documentInputHandlerFactory;
    QPointer<DocumentViewer> _viewer;
    Shared::Types::Framework::EventConnection _doubleTap;
    std::chrono::milliseconds _delay{125};
};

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
