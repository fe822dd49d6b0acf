/*
 * Runs a read-out box that follows the pointer and publishes the pointer's position to the
 * debugging service. A tracker move writes both coordinates to the service, the service's reports
 * come back through the view model, and the view's signals make the template read the values
 * again. A tracker needs a loaded view, a template with its grid, and a view model whose window
 * facade has content. These can arrive in different orders, so several entry points call
 * CreateTracker, which returns until all of them are there.
 */
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolView.h"

#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.App/Patterns/MouseTracker.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"

#include <QVariantMap>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::DocViewer::Layers {

using Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolTrackerKey;

VisualDebuggingToolView::VisualDebuggingToolView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/DocumentViewer/Views/VisualDebuggingToolView.qml")),
                       parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // The template's shadow control must be known before it loads.
    Register();
}

VisualDebuggingToolView::~VisualDebuggingToolView()
{
    // Ends the tracker's callback while the members it uses still exist.
    DisposeTracker();
}

void VisualDebuggingToolView::Register()
{
    // The constructor calls Register for each view, but the QML type is to be registered once per
    // process.
    static std::once_flag once;
    std::call_once(once, [] {
        ShadowWrapper::Register();
        qmlRegisterType<VisualDebuggingToolView>("Kestrova.Controls", 1, 0, "VisualDebuggingToolView");
    });
}

void VisualDebuggingToolView::SetViewModel(std::shared_ptr<VisualDebuggingToolViewModel> value)
{
    // Setting the same model again must not rebuild the subscriptions and the tracker.
    if (!value || value == _viewModel)
        return;
    // The old tracker has to go first: CreateTracker returns while one exists, and the new model
    // may bring another window facade.
    DisposeTracker();
    _viewModel = std::move(value);
    // The property name is ignored, as textsChanged is the notifier of all the text properties and
    // of isNotOverPageSpace.
    _viewModelSubscription = _viewModel->PropertyChanged.Subscribe([this](const QString&) { Q_EMIT textsChanged(); });
    _listSubscription = _viewModel->DisplayList().CollectionChanged.Subscribe([this](const auto&) { WatchDisplayList(); });
    WatchDisplayList();
    // The new model may already hold values that raise no further change, so the template is told
    // to read them now.
    Q_EMIT textsChanged();
    CreateTracker();
}

QString VisualDebuggingToolView::CoreWindowCoordinate() const
{
    return _viewModel ? _viewModel->CoreWindowCoordinate() : QString();
}

QString VisualDebuggingToolView::DocViewerCoordinate() const
{
    return _viewModel ? _viewModel->DocViewerCoordinate() : QString();
}

QString VisualDebuggingToolView::PageNumber() const
{
    return _viewModel ? _viewModel->PageNumber() : QString();
}

QString VisualDebuggingToolView::PageCoordinate() const
{
    return _viewModel ? _viewModel->PageCoordinate() : QString();
}

bool VisualDebuggingToolView::IsNotOverPageSpace() const
{
    // No model counts as off the page, which matches the view model's own starting value.
    return !_viewModel || _viewModel->IsNotOverPageSpace();
}

QVariantList VisualDebuggingToolView::DisplayItems() const
{
    QVariantList items;
    if (!_viewModel)
        return items;
    // The template gets a snapshot of plain maps, so a later edit of an item reaches it only
    // through displayItemsChanged.
    for (const auto& item : _viewModel->DisplayList())
        items.append(QVariantMap{{QStringLiteral("name"), item->Name()}, {QStringLiteral("value"), item->Value()}});
    return items;
}

void VisualDebuggingToolView::WatchDisplayList()
{
    // Rebuilt in full after each list change, since items may have come or gone. Each item needs
    // its own subscription because a value edited in place is reported by the item's
    // PropertyChanged.
    _itemSubscriptions.clear();
    if (_viewModel) {
        for (const auto& item : _viewModel->DisplayList())
            _itemSubscriptions.push_back(
                item->PropertyChanged.Subscribe([this](const QString&) { Q_EMIT displayItemsChanged(); }));
    }
    // Sent for an emptied list too, so the template drops its rows.
    Q_EMIT displayItemsChanged();
}

void VisualDebuggingToolView::OnApplyTemplate()
{
    // Without a grid no tracker is created. Without the tracker box the coordinates are still
    // published, but nothing is moved.
    _grid = GetTemplateChild<QQuickItem>(QStringLiteral("grid"));
    _tracker = GetTemplateChild<QQuickItem>(QStringLiteral("tracker"));
    if (_tracker) {
        // The box never takes the pointer from the document beneath.
        _tracker->setAcceptHoverEvents(false);
        _trackerTransform = TrackerTransform::AppendTo(_tracker);
        _trackerTransform->setObjectName(QStringLiteral("trackerTransform"));
        // Its text lays out after a move; the grown box is kept inside too.
        connect(_tracker, &QQuickItem::widthChanged, this, &VisualDebuggingToolView::OnTrackerMoved);
        connect(_tracker, &QQuickItem::heightChanged, this, &VisualDebuggingToolView::OnTrackerMoved);
    }
    CreateTracker();
}

void VisualDebuggingToolView::OnLoaded()
{
    CreateTracker();
}

void VisualDebuggingToolView::OnUnloaded()
{
    DisposeTracker();
}

void VisualDebuggingToolView::CreateTracker()
{
    // The first test keeps repeated calls from replacing a running tracker; the others leave the
    // work to a later call.
    if (_mouseTracker || !_viewModel || !_grid || !IsLoaded() || !_viewModel->ApplicationWindowFacade())
        return;
    QQuickItem* root = _viewModel->ApplicationWindowFacade()->Content();
    if (!root)
        return;
    _mouseTracker = std::make_unique<Patterns::MouseTracker>(root, _grid);
    _trackerSubscription = _mouseTracker->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ContainerCoordinate"))
            OnTrackerMoved();
    });
}

void VisualDebuggingToolView::DisposeTracker()
{
    // Disconnected before Dispose, so nothing raised while the tracker shuts down can reach
    // OnTrackerMoved.
    _trackerSubscription.Disconnect();
    if (_mouseTracker) {
        _mouseTracker->Dispose();
        _mouseTracker.reset();
    }
}

void VisualDebuggingToolView::OnTrackerMoved()
{
    // Size changes of the box also lead here, and they can come while no tracker exists.
    if (!_mouseTracker || !_viewModel)
        return;
    const QPointF position = _mouseTracker->ContainerCoordinate();
    const auto& service = _viewModel->VisualDebugToolService();
    // Both positions are published before the box is looked at, so the service gets them even when
    // the box is missing or does not fit.
    service->SetTrackerValue(VisualDebuggingToolTrackerKey::DocViewerCoordinate, position);
    service->SetTrackerValue(VisualDebuggingToolTrackerKey::CoreWindowCoordinate, _mouseTracker->RootCoordinate());
    if (!_tracker || !_trackerTransform)
        return;
    // With the pointer at (100, 50) the wanted corner is (116, 74). In a 200 x 100 layer a 60 x 40
    // box may go no further than (140, 60), so it lands at (116, 60). A box larger than the layer
    // stays where it was.
    if (const auto corner = ClampIntoLayer(position + QPointF(MousePointerOffsetX, MousePointerOffsetY), size(),
                                           _tracker->size()))
        _trackerTransform->SetTranslate(*corner);
}

} // namespace Kestrova::Controls::DocViewer::Layers
