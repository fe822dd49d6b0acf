#pragma once

#include <QUrl>

#include <memory>

class QQuickItem;

namespace Kestrova::Views::BannerStack {

class BannerStackViewModel;

// The code-behind of BannerStackView.qml.
struct BannerStackView
{
    static const QUrl& ViewUrl();
    // Gives a created BannerStackView.qml its view model and its banners.
    // Throws ArgumentNullException ("viewModel").
    static void Attach(QQuickItem& view, std::shared_ptr<BannerStackViewModel> viewModel);
};

} // namespace Kestrova::Views::BannerStack
