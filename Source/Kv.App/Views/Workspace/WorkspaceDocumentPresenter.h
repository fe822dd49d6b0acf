#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

class QQmlEngine;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerViewModel;
}
namespace Kestrova::Views::Parts::Document {
class DocumentView;
}

namespace Kestrova::Views::Workspace {

class WorkspaceView;

// Shows the displayed document's view in the workspace's document area and
// hands it the workspace's current document view model whenever that
// changes. UI thread only.
class WorkspaceDocumentPresenter final
{
public:
    // viewerServices: the window's viewer services, which every document's
    // viewer shares.
    WorkspaceDocumentPresenter(WorkspaceView& workspace, QQmlEngine& engine,
                               std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel> viewerServices);
    ~WorkspaceDocumentPresenter();

    Parts::Document::DocumentView& View() const { return *_view; }

private:
    void Follow();

    WorkspaceView& _workspace;
    std::unique_ptr<Parts::Document::DocumentView> _view;
    Shared::Types::Framework::EventConnection _documentChanged;
};

} // namespace Kestrova::Views::Workspace
