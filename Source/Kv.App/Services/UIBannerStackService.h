#pragma once

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <QUrl>
#include <QVariantList>

#include <memory>
#include <vector>

namespace Kestrova::Services {

class IUIThreadService;

// The window's banners, newest last; a view lists Banners. A timed banner
// leaves after its time to live, on the UI thread. UI thread only.
class UIBannerStackService final : public IUIBannerStackService, public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException naming "uiThreadService".
    explicit UIBannerStackService(std::shared_ptr<IUIThreadService> uiThreadService);
    ~UIBannerStackService() override;

    void AddOrUpdateBanner(const SimpleBannerConfiguration& configuration) override;
    void StartBannerRemovalByKey(const QString& key) override;

    const std::vector<SimpleBannerConfiguration>& Banners() const { return _banners; }
    // One map per banner: Key, Text, Background, Foreground (ARGB names,
    // empty for the theme's), HasTickIcon.
    QVariantList BannerItems() const;

    static const Shared::Foundation::Qml::BindingTable<UIBannerStackService>& Bindings();
    // The view that lists the banners; its viewModel is a bridge of this.
    static const QUrl& ViewUrl();

private:
    struct Shown
    {
        QString Key;
        Shared::Types::Async::ITimeSource::TimerId Timer = 0;
        std::shared_ptr<Shared::Types::Async::ITimeSource> Source;
    };
    void CancelTimer(const QString& key);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::vector<SimpleBannerConfiguration> _banners;
    std::vector<Shown> _timers;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Kestrova::Services
