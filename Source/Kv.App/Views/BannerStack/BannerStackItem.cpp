/*
 * Holds one banner with its opacity and fade time and exposes them to QML; a fade here is just two
 * property changes.
 */
#include "Kv.App/Views/BannerStack/BannerStackItem.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::BannerStack {

BannerStackItem::BannerStackItem(Services::BannerElement banner, double opacity)
    : _banner(std::move(banner)), _opacity(opacity)
{
    // BannerKey and the lambdas in Bindings dereference the banner unchecked, so null has to be
    // refused here.
    Shared::Diagnostics::Guard::IsNotNull(_banner, "banner");
}

void BannerStackItem::FadeTo(double opacity, int durationMs)
{
    SetValue(_fadeDuration, durationMs, "FadeDuration");
    SetValue(_opacity, opacity, "Opacity");
}

const Shared::Foundation::Qml::BindingTable<BannerStackItem>& BannerStackItem::Bindings()
{
    // Built on the first call and shared by all items; the getters take the item as an argument,
    // so the table holds no item state.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<BannerStackItem>()
            .Property("BannerKey", &BannerStackItem::BannerKey)
            .Property("ViewUrl", [](const BannerStackItem& item) { return item.Banner()->ViewUrl(); })
            .Property("Opacity", &BannerStackItem::Opacity)
            .Property("FadeDuration", &BannerStackItem::FadeDuration)
            .ViewModel("BannerViewModel", [](const BannerStackItem& item) { return item.Banner()->ViewModel(); });
    return table;
}

} // namespace Kestrova::Views::BannerStack
