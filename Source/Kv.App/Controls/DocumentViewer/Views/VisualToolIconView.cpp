/*
 * Draws a tool's icon beside the pointer and moves it along. The service's enable event creates or
 * disposes the mouse tracker, tracker moves place the icon, and view model changes set its tool,
 * colours and visibility. The service is attached only while the item is in a window and has a
 * view model, so both SetViewModel and itemChange try to attach. Leaving the window or changing
 * the model detaches the service and drops the tracker.
 */
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconView.h"

#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Patterns/MouseTracker.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::DocViewer::Layers {

namespace {

// Used for width and height alike, and so also sets how close to the right and bottom edges the
// icon's corner may come.
constexpr double kVisualToolIconSize = 24.0;

} // namespace

VisualToolIconView::VisualToolIconView(QQuickItem* parent) : QQuickItem(parent)
{
    // Neither presses nor hover stop at this layer; both go to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // The children are built here and not loaded from a template, so the other methods use these
    // pointers without null checks. Their parents delete them.
    _grid = new QQuickItem(this);
    _grid->setObjectName(QStringLiteral("grid"));
    _iconTracker = new Toolbar::ToolIcon(_grid);
    _iconTracker->setObjectName(QStringLiteral("iconTracker"));
    _iconTracker->setSize({kVisualToolIconSize, kVisualToolIconSize});
    _iconTracker->setVisible(false);
    _trackerTransform = TrackerTransform::AppendTo(_iconTracker);
    _trackerTransform->setObjectName(QStringLiteral("trackerTransform"));
    ShowViewModel();
}

VisualToolIconView::~VisualToolIconView()
{
    // The service goes first: an enable event handled after the tracker's disposal would create
    // another one.
    DetachService();
    DisposeTracker();
}

void VisualToolIconView::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<VisualToolIconView>("Kestrova.Controls", 1, 0, "VisualToolIconView"); });
}

void VisualToolIconView::SetViewModel(std::shared_ptr<VisualToolIconViewModel> value)
{
    // Null is accepted here and clears the layer, unlike in the debugging view, where it keeps the
    // current model.
    if (value == _viewModel)
        return;
    DetachService();
    // The old view model's tracker must not keep writing into this layer.
    DisposeTracker();
    _viewModelSubscription.Disconnect();
    _viewModel = std::move(value);
    if (_viewModel) {
        _viewModelSubscription =
            _viewModel->PropertyChanged.Subscribe([this](const QString& name) { OnViewModelPropertyChanged(name); });
    }
    ShowViewModel();
    // Outside a window nothing is attached yet; itemChange does it once the item enters one.
    if (window())
        AttachService();
}

void VisualToolIconView::AttachService()
{
    // The connection test keeps a second call from subscribing twice.
    if (!_viewModel || _enableSubscription.IsConnected())
        return;
    const auto& service = _viewModel->VisualToolIconService();
    // The callback keeps no owning references: the view may be deleted while an update waits, and
    // the subscription must not prolong the life of the model or the thread service.
    const QPointer<VisualToolIconView> self(this);
    const std::weak_ptr<Services::IUIThreadService> uiThread = _viewModel->UIThreadService();
    const std::weak_ptr<VisualToolIconViewModel> owner = _viewModel;
    _enableSubscription = service->EnableToolIconChanged.Subscribe(
        [self, uiThread, owner](const Services::IVisualToolIconService&, bool enabled) {
            // The tracker lives on the UI thread; the service may raise
            // from any thread.
            auto run = [self, owner, enabled] {
                // An update that waited in the queue counts only if the view still exists and
                // still has the model it was subscribed for. After a change of model, a late
                // enable for the old one is dropped.
                if (self && self->_viewModel && self->_viewModel == owner.lock())
                    self->OnEnableToolIconChanged(enabled);
            };
            if (const auto thread = uiThread.lock())
                thread->Invoke(std::move(run), false);
            else
                run();
        });
    // Must follow the subscription, so that an event raised during this call is heard.
    service->SynchroniseToolIcon();
}

void VisualToolIconView::DetachService()
{
    _enableSubscription.Disconnect();
}

void VisualToolIconView::OnEnableToolIconChanged(bool enabled)
{
    if (!enabled) {
        DisposeTracker();
        return;
    }
    // Enabling twice keeps the running tracker.
    if (_mouseTracker || !_viewModel || !_viewModel->ApplicationWindowFacade())
        return;
    QQuickItem* root = _viewModel->ApplicationWindowFacade()->Content();
    if (!root)
        return;
    _mouseTracker = std::make_unique<Patterns::MouseTracker>(root, _grid);
    _trackerSubscription = _mouseTracker->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ContainerCoordinate"))
            UpdateTrackerPosition();
    });
    // The tracker starts at the layer's corner and notifies only changes:
    // a first move to that corner must find the icon already beside it.
    if (const auto corner = ClampIntoLayer(QPointF(MousePointerOffsetX, MousePointerOffsetY), size(),
                                           _iconTracker->size()))
        _trackerTransform->SetTranslate(*corner);
}

void VisualToolIconView::DisposeTracker()
{
    // Comes before Dispose, so nothing raised during the shutdown moves the icon.
    _trackerSubscription.Disconnect();
    if (_mouseTracker) {
        _mouseTracker->Dispose();
        _mouseTracker.reset();
    }
}

void VisualToolIconView::ShowViewModel()
{
    // Without a model the icon is only hidden; its last tool and colours stay until the next model
    // replaces them.
    if (!_viewModel) {
        _iconTracker->setVisible(false);
        return;
    }
    _iconTracker->SetTool(_viewModel->ToolType());
    // QColor::fromRgba keeps the alpha of the packed value, whereas the QColor constructor taking
    // a QRgb ignores it.
    _iconTracker->SetStroke(QColor::fromRgba(_viewModel->Stroke().Value()));
    _iconTracker->SetFill(QColor::fromRgba(_viewModel->Fill().Value()));
    _iconTracker->setVisible(_viewModel->Visible());
}

void VisualToolIconView::OnViewModelPropertyChanged(const QString& name)
{
    // Applies just the property that changed. The names must match those the view model raises;
    // others are ignored.
    if (name == QLatin1String("ToolType"))
        _iconTracker->SetTool(_viewModel->ToolType());
    else if (name == QLatin1String("Stroke"))
        _iconTracker->SetStroke(QColor::fromRgba(_viewModel->Stroke().Value()));
    else if (name == QLatin1String("Fill"))
        _iconTracker->SetFill(QColor::fromRgba(_viewModel->Fill().Value()));
    else if (name == QLatin1String("Visible"))
        _iconTracker->setVisible(_viewModel->Visible());
}

void VisualToolIconView::UpdateTrackerPosition()
{
    if (!_mouseTracker || !_viewModel)
        return;
    // In a 100 x 80 layer the corner may go no further than (76, 56), so a wanted corner of (90,
    // 40) becomes (76, 40).
    const auto corner = ClampIntoLayer(
        _mouseTracker->ContainerCoordinate() + QPointF(MousePointerOffsetX, MousePointerOffsetY), size(),
        _iconTracker->size());
    if (!corner) {
        // The icon does not fit the layer. It is hidden through the view model, so that the
        // model's Visible and the item agree; the change comes back through
        // OnViewModelPropertyChanged.
        _viewModel->SetVisible(false);
        return;
    }
    _trackerTransform->SetTranslate(*corner);
}

void VisualToolIconView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A plain child item does not follow its parent's size, so the grid is resized by hand to keep
    // covering the layer.
    _grid->setSize(newGeometry.size());
}

void VisualToolIconView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Only entering or leaving a window matters here; value.window is null on leaving.
    if (change != ItemSceneChange)
        return;
    if (value.window) {
        AttachService();
    } else {
        // Unloaded: nothing of the window may reach this layer any more.
        DetachService();
        DisposeTracker();
    }
}

} // namespace Kestrova::Controls::DocViewer::Layers
