#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusView.h"

#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::DocumentOperations {

DashboardStatusView::DashboardStatusView(QQmlEngine& engine, std::shared_ptr<DashboardStatusViewModel> viewModel,
                                         QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DocumentOperations/DashboardStatusView.qml")));
    if (!component.isReady())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view DashboardStatusView.qml did not load: %1").arg(component.errorString()));
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel);
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(_bridge)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        delete _bridge.data();
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view DashboardStatusView.qml did not load: %1").arg(component.errorString()));
    }
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    if (parent)
        _item->setParentItem(parent);
}

DashboardStatusView::~DashboardStatusView()
{
    // The view first: its bindings read the bridge.
    delete _item.data();
    delete _bridge.data();
}

} // namespace Kestrova::Views::Dashboard::v2::DocumentOperations
