#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

namespace Kestrova::Views::BannerStack {

// One banner on screen: the element and the opacity it fades to, over the
// duration the view animates with.
class BannerStackItem final : public Shared::Foundation::NotifyBase2
{
public:
    explicit BannerStackItem(Services::BannerElement banner, double opacity);

    const Services::BannerElement& Banner() const { return _banner; }
    QString BannerKey() const { return _banner->BannerKey(); }
    double Opacity() const { return _opacity; }
    int FadeDuration() const { return _fadeDuration; }
    // Sets the duration first, so the animation starts with it.
    void FadeTo(double opacity, int durationMs);

    static const Shared::Foundation::Qml::BindingTable<BannerStackItem>& Bindings();

private:
    Services::BannerElement _banner;
    double _opacity;
    int _fadeDuration = 0;
};

} // namespace Kestrova::Views::BannerStack
