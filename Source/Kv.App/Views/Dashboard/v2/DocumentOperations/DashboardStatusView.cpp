#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusView.h"

#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::DocumentOperations {

DashboardStatusView::DashboardStatusView(QQmlEngine& engine, std::shared_ptr<DashboardStatusViewModel> viewModel,
                                         QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreatePlacedFace(engine,
                             QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DocumentOperations/DashboardStatusView.qml")),
                             QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(_viewModel), parent,
                             QStringLiteral("dashboard's status strip"));
}

DashboardStatusView::~DashboardStatusView()
{
    // The bridge goes with its face.
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Dashboard::v2::DocumentOperations
