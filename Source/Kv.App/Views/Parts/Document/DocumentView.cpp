#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Parts::Document {

const QUrl& DocumentView::ComponentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Document/DocumentView.qml"));
    return url;
}

void DocumentView::RegisterRegion(Workspace::WorkspaceRegionRegistry& regions)
{
    regions.Register(QStringLiteral("DocumentVM"), ComponentUrl());
}

DocumentView::DocumentView(QQmlEngine& engine, QObject* parent) : QObject(parent)
{
    QQmlComponent component(&engine, ComponentUrl());
    QObject* created = component.create();
    _root = qobject_cast<QQuickItem*>(created);
    if (!_root) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(_root, QQmlEngine::CppOwnership);
    connect(_root, SIGNAL(pageContextMenuRequested(qreal, qreal, int)), this,
            SLOT(OnPageContextMenuRequested(qreal, qreal, int)));
    connect(_root, SIGNAL(filesDropped(QVariant)), this, SLOT(OnFilesDropped(QVariant)));
}

DocumentView::~DocumentView()
{
    delete _root.data();
    delete _bridge.data();
}

void DocumentView::SetViewModel(std::shared_ptr<DocumentViewModel> viewModel)
{
    if (viewModel == _viewModel)
        return;
    // The markup lets go of the old bridge before it ends, and with it every
    // subscription to the old view model.
    _root->setProperty("viewModel", QVariant());
    delete _bridge.data();
    _viewModel = std::move(viewModel);
    if (!_viewModel)
        return;
    _viewModel->Activate();
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);
    _root->setProperty("viewModel", QVariant::fromValue<QObject*>(_bridge.data()));
}

void DocumentView::OnPageContextMenuRequested(qreal, qreal, int pageNumber)
{
    if (_viewModel)
        _viewModel->SetPageContextMenuPageNumber(pageNumber);
}

void DocumentView::OnFilesDropped(const QVariant& urls)
{
    if (!_viewModel)
        return;
    QList<QUrl> files;
    for (const auto& url : urls.toList())
        files.push_back(url.toUrl());
    _viewModel->DropFiles(files);
}

} // namespace Kestrova::Views::Parts::Document
