#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>

namespace Kestrova::AppData {
class IToolsState;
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

} // namespace Kestrova::Controls::DocumentViewerFeatures
