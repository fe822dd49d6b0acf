/*
 * Creates one document view, places it in the workspace's document region and swaps the view model
 * beneath it as the workspace's DocumentVM changes. The workspace is held by reference and must
 * outlive this object.
 */
#include "Kv.App/Views/Workspace/WorkspaceDocumentPresenter.h"

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerViewModel.h"

#include "Kv.App/Views/Parts/Document/DocumentView.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QQmlProperty>
#include <QQuickItem>

namespace Kestrova::Views::Workspace {

WorkspaceDocumentPresenter::WorkspaceDocumentPresenter(
    WorkspaceView& workspace, QQmlEngine& engine,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel> viewerServices)
    : _workspace(workspace), _view(std::make_unique<Parts::Document::DocumentView>(engine))
{
    _view->SetViewerViewModel(std::move(viewerServices));
    auto* region = _workspace.Root()->findChild<QQuickItem*>(QStringLiteral("DocumentRegion"));
    // The region is required here: without it construction fails, and the view made above is
    // released by its unique_ptr.
    if (!region)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace has no document region."));
    // The region shows only while a document is ready; the view fills it.
    _view->Root()->setParentItem(region);
    QQmlProperty(_view->Root(), QStringLiteral("anchors.fill")).write(QVariant::fromValue(region));
    _documentChanged = _workspace.ViewModel()->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("DocumentVM"))
            Follow();
    });
    // Picks up a document that was already set before the subscription existed.
    Follow();
}

WorkspaceDocumentPresenter::~WorkspaceDocumentPresenter()
{
    // Stops the notifications first, so Follow cannot attach a view model again after the next
    // step has detached it.
    _documentChanged.Disconnect();
    if (_view)
        _view->SetViewModel(nullptr);
}

void WorkspaceDocumentPresenter::Follow()
{
    // The cast gives null when there is no document or it is of another type, and that null
    // detaches the previous document from the view.
    _view->SetViewModel(std::dynamic_pointer_cast<Parts::Document::DocumentViewModel>(_workspace.ViewModel()->DocumentVM()));
}

} // namespace Kestrova::Views::Workspace
