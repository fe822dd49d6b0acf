/*
 * Builds the bar's item from its markup and ties it to the view model and to the workspace's
 * current document. The constructor creates the item over a bridge, then finds the drawer, the
 * document utilities and the protractor holder in it by object name and wires them. Later changes
 * arrive through two subscriptions, one for the drawer and one for the document, which the
 * destructor drops before it retires the item.
 */
#include "Kv.App/Views/UtilityBar/UtilityBarView.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Components/DocumentUtilitiesBinding.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"
#include "Kv.App/Views/Workspace/ProtractorToggleMaker.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views::UtilityBar {

UtilityBarView::UtilityBarView(std::shared_ptr<Services::IDialogService> dialogService,
                               std::shared_ptr<UtilityBarViewModel> viewModel)
{
    Parts::ContextMenus::RegisterPanelTypes();
    Controls::RegisterControlTypes();
    QObject* bridge = viewModel ? new Shared::Foundation::Qml::ViewModelBridge(viewModel) : nullptr;
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), ViewUrl());
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(bridge)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    // Covers a component that is not ready as well as a root object that is not a QQuickItem. In
    // the second case the object exists without an owner, so it is deleted here along with the
    // bridge.
    if (!_item) {
        delete created;
        delete bridge;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The utility bar could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
    } else if (bridge) {
        // From here the item owns the bridge, so deleting the item deletes the bridge too.
        bridge->setParent(_item);
    }
    Shared::Diagnostics::Guard::IsNotNull(dialogService, "dialogService");
    _dialogService = std::move(dialogService);
    _viewModel = std::move(viewModel);
    if (!_viewModel || !_item)
        return;
    // The handler holds the item weakly: once the item is deleted this pointer reads null and a
    // drawer change is ignored.
    QPointer<QQuickItem> item = _item;
    _drawerConnection = _viewModel->PropertyChanged.Subscribe([this, item](const QString& name) {
        if (name != u"IsDrawerOpen" || !item)
            return;
        if (auto* drawer = item->findChild<QObject*>(QStringLiteral("zoomDrawer")))
            drawer->setProperty("isDrawerOpen", _viewModel->IsDrawerOpen());
    });
    const auto& workspace = _viewModel->WorkspaceViewModel();
    _utilities = new Components::DocumentUtilitiesBinding(
        {_item->findChild<Components::ZoomControls*>(QStringLiteral("ZoomControls")),
         _item->findChild<QQuickItem*>(QStringLiteral("ToggleAnnotations")),
         _item->findChild<QQuickItem*>(QStringLiteral("PageSettings")),
         _item->findChild<QQuickItem*>(QStringLiteral("PageBackground"))},
        workspace ? workspace->Settings() : nullptr, _item);
    if (workspace) {
        // An empty name is taken as a change of everything, so the document is read again for it
        // too.
        _workspaceConnection = workspace->PropertyChanged.Subscribe([this](const QString& name) {
            if (name.isEmpty() || name == u"DocumentVM")
                SynchroniseDocument();
        });
    }
    // The subscription reports later changes only, so the document that is already there is handed
    // over now.
    SynchroniseDocument();
    _protractorToggle = Workspace::MakeProtractorToggle(_item->findChild<QQuickItem*>(QStringLiteral("ProtractorToggleHolder")),
                                                        workspace, _item);
}

void UtilityBarView::SynchroniseDocument()
{
    const auto& workspace = _viewModel->WorkspaceViewModel();
    // The cast yields null when there is no document or it is of another type, and that null is
    // passed on.
    if (_utilities && workspace)
        _utilities->SetDocument(std::dynamic_pointer_cast<Parts::Document::DocumentViewModel>(workspace->DocumentVM()));
}

UtilityBarView::~UtilityBarView()
{
    // Both handlers capture this, so they are let go before the item and the members they use.
    _drawerConnection = {};
    _workspaceConnection = {};
    Shared::Services::Controls::RetireItem(_item);
}

QUrl UtilityBarView::ViewUrl() { return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/UtilityBar/UtilityBarView.qml")); }

} // namespace Kestrova::Views::UtilityBar
