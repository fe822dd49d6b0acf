/*
 * Supplies the address of the stack's QML view and gives a created view the list model it draws
 * from.
 */
#include "Kv.App/Views/BannerStack/BannerStackView.h"

#include "Kv.App/Views/BannerStack/BannerStackListModel.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QQuickItem>

namespace Kestrova::Views::BannerStack {

const QUrl& BannerStackView::ViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/BannerStack/BannerStackView.qml"));
    return url;
}

void BannerStackView::Attach(QQuickItem& view, std::shared_ptr<BannerStackViewModel> viewModel)
{
    Shared::Diagnostics::Guard::IsNotNull(viewModel, "viewModel");
    // Parented to the view, so the model is destroyed with it; until then it shares ownership of
    // the view model.
    auto* banners = new BannerStackListModel(viewModel, &view);
    view.setProperty("banners", QVariant::fromValue<QObject*>(banners));
}

} // namespace Kestrova::Views::BannerStack
