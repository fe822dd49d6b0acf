/*
 * Joins a SimpleBannerViewModel to the QML markup that shows it. The view forwards updates to the
 * model and offers it to QML as a bound view model, while the factory below builds the model,
 * fills it from the configuration and only then wraps it in a view.
 */
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"

#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::BannerStack {

SimpleBannerView::SimpleBannerView(std::shared_ptr<SimpleBannerViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // Read from the model rather than the configuration, because the model makes up an id when it
    // is given a null key.
    _bannerKey = _viewModel->BannerKey();
}

QUrl SimpleBannerView::ViewUrl() const
{
    return Url();
}

const QUrl& SimpleBannerView::Url()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/BannerStack/Banners/SimpleBannerView.qml"));
    return url;
}

Shared::Foundation::Qml::BoundViewModel SimpleBannerView::ViewModel() const
{
    return Shared::Foundation::Qml::BoundViewModel::From(_viewModel);
}

void SimpleBannerView::UpdateFrom(const Services::SimpleBannerConfiguration& configuration)
{
    _viewModel->UpdateFrom(configuration);
}

Services::BannerElement GenerateSimpleBannerView(const Services::SimpleBannerConfiguration& configuration,
                                                 std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                                 std::shared_ptr<Services::IUIThreadService> uiThreadService)
{
    if (uiBannerStackService.expired())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiBannerStackService"));
    auto viewModel = std::make_shared<SimpleBannerViewModel>(std::move(uiBannerStackService), std::move(uiThreadService),
                                                             configuration.BannerKey,
                                                             configuration.ResolvedTimeToLive());
    // The constructor takes only the key and the time, so text, icon and colours arrive here. This
    // also restarts the countdown begun in the constructor; a configuration without a time keeps
    // the resolved one.
    viewModel->UpdateFrom(configuration);
    return std::make_shared<SimpleBannerView>(std::move(viewModel));
}

} // namespace Kestrova::Views::BannerStack
