/*
 * Ties a QML file to the model it shows: the view hands out the file's URL and the bound model,
 * and the binding table gives QML the text alone, while the key is read from C++.
 */
#include "Kv.App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerView.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QUrl>

namespace Kestrova::Views::Diagnostics {

DiagnosticCustomBannerView::DiagnosticCustomBannerView(std::shared_ptr<DiagnosticCustomBannerViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    // Tests the member because the parameter is already empty after the move.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
}

QUrl DiagnosticCustomBannerView::ViewUrl() const
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerView.qml"));
}

Shared::Foundation::Qml::BoundViewModel DiagnosticCustomBannerView::ViewModel() const
{
    return Shared::Foundation::Qml::BoundViewModel::From(_viewModel);
}

const Shared::Foundation::Qml::BindingTable<DiagnosticCustomBannerViewModel>& DiagnosticCustomBannerViewModel::Bindings()
{
    using M = DiagnosticCustomBannerViewModel;
    // Built on the first call and shared by all later ones.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>().Property("Text", [](const M& model) { return model.Text; });
    return table;
}

} // namespace Kestrova::Views::Diagnostics
