#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"
#include "Kv.App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerViewModel.h"

#include <memory>

namespace Kestrova::Views::Diagnostics {

// The custom banner on the window's stack, under its view model's key.
class DiagnosticCustomBannerView final : public Services::IBannerStackViewable
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit DiagnosticCustomBannerView(std::shared_ptr<DiagnosticCustomBannerViewModel> viewModel);

    QString BannerKey() const override { return _viewModel->BannerKey; }
    QUrl ViewUrl() const override;
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override;
    const std::shared_ptr<DiagnosticCustomBannerViewModel>& Model() const { return _viewModel; }

private:
    std::shared_ptr<DiagnosticCustomBannerViewModel> _viewModel;
};

} // namespace Kestrova::Views::Diagnostics
