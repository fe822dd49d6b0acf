/*
 * Binds the markup export's view model to its QML face and ties the reading of the markups to the
 * view's lifetime.
 */
#include "Kv.App/Views/Modals/ExportUserMarkupView.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Modals {

ExportUserMarkupView::ExportUserMarkupView(std::shared_ptr<ExportUserMarkupViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Modals/ExportUserMarkupView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("markup export"));
    _loading = _viewModel->OnLoaded();
}

ExportUserMarkupView::~ExportUserMarkupView()
{
    // A running load holds its own reference to the view model, so releasing _viewModel would not
    // end it; this stop request does.
    _viewModel->OnCancelByClosableModal();
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Modals
