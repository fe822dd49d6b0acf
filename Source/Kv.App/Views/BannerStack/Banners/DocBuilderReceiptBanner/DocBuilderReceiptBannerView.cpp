/*
 * Presents the receipt's view model as an element of the banner stack, with a fixed key, a fixed
 * QML address and a bound view model.
 */
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerView.h"

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner {

DocBuilderReceiptBannerView::DocBuilderReceiptBannerView(std::shared_ptr<DocBuilderReceiptBannerViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
}

QString DocBuilderReceiptBannerView::BannerKey() const
{
    // The synchroniser requests removal by this same constant, so a different key here would leave
    // it asking for a banner that does not match.
    return Services::BannerStackKeys::DocBuilderReceipt;
}

QUrl DocBuilderReceiptBannerView::ViewUrl() const
{
    return QUrl(QStringLiteral(
        "qrc:/Kestrova/App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerView.qml"));
}

Shared::Foundation::Qml::BoundViewModel DocBuilderReceiptBannerView::ViewModel() const
{
    // The constructor has refused null, so there is a model to bind.
    return Shared::Foundation::Qml::BoundViewModel::From(_viewModel);
}

} // namespace Kestrova::Views::BannerStack::Banners::DocBuilderReceiptBanner
