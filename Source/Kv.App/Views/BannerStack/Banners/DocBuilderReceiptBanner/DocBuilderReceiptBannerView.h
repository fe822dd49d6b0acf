/*
 * Declares the stack element that pairs the receipt banner's QML with its view model.
 */
#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"

#include <memory>

namespace Kestrova::Views::BannerStack::Banners {
// Declared in the enclosing Banners namespace; the unqualified uses below find it by outward
// lookup.
class DocBuilderReceiptBannerViewModel;
}

namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner {

// The receipt banner in the stack, under "DocBuilderReceipt".
class DocBuilderReceiptBannerView final : public Services::IBannerStackViewable
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit DocBuilderReceiptBannerView(std::shared_ptr<DocBuilderReceiptBannerViewModel> viewModel);

    QString BannerKey() const override;
    QUrl ViewUrl() const override;
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override;
    // Gives the concrete type, where ViewModel gives only the bound form.
    const std::shared_ptr<DocBuilderReceiptBannerViewModel>& Model() const { return _viewModel; }

private:
    // Shared with the caller and not null once constructed.
    std::shared_ptr<DocBuilderReceiptBannerViewModel> _viewModel;
};

} // namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner
