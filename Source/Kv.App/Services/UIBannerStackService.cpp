#include "Kv.App/Services/UIBannerStackService.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

namespace Kestrova::Services {

namespace {

QString BannerColourName(const std::optional<Shared::Types::Color::ColorComponents>& colour)
{
    if (!colour)
        return {};
    return QColor::fromRgba(colour->Value()).name(QColor::HexArgb);
}

} // namespace

UIBannerStackService::UIBannerStackService(std::shared_ptr<IUIThreadService> uiThreadService)
    : _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

UIBannerStackService::~UIBannerStackService()
{
    for (const auto& shown : _timers)
        shown.Source->Cancel(shown.Timer);
}

void UIBannerStackService::AddOrUpdateBanner(const SimpleBannerConfiguration& configuration)
{
    CancelTimer(configuration.BannerKey);
    auto found = std::find_if(_banners.begin(), _banners.end(),
                              [&](const auto& banner) { return banner.BannerKey == configuration.BannerKey; });
    if (found != _banners.end())
        *found = configuration;
    else
        _banners.push_back(configuration);

    if (configuration.Lifecycle == BannerLifecycle::Timed) {
        auto source = Shared::Types::Async::TimeSource::Current();
        std::weak_ptr<int> alive = _alive;
        auto ui = _uiThreadService;
        const QString key = configuration.BannerKey;
        // The timer may fire on another thread; the stack changes on the UI thread only.
        const auto timer = source->Schedule(configuration.TimeToLive, [this, alive, ui, key] {
            ui->Invoke(
                [this, alive, key] {
                    if (!alive.expired())
                        StartBannerRemovalByKey(key);
                },
                false);
        });
        _timers.push_back({key, timer, std::move(source)});
    }
    RaisePropertyChanged("Banners");
}

void UIBannerStackService::StartBannerRemovalByKey(const QString& key)
{
    CancelTimer(key);
    const auto before = _banners.size();
    std::erase_if(_banners, [&](const auto& banner) { return banner.BannerKey == key; });
    if (_banners.size() != before)
        RaisePropertyChanged("Banners");
}

void UIBannerStackService::CancelTimer(const QString& key)
{
    std::erase_if(_timers, [&](const Shown& shown) {
        if (shown.Key != key)
            return false;
        shown.Source->Cancel(shown.Timer);
        return true;
    });
}

QVariantList UIBannerStackService::BannerItems() const
{
    QVariantList items;
    for (const auto& banner : _banners) {
        items.append(QVariantMap{
            {QStringLiteral("Key"), banner.BannerKey},
            {QStringLiteral("Text"), banner.Text},
            {QStringLiteral("Background"), BannerColourName(banner.BackgroundOverride)},
            {QStringLiteral("Foreground"), BannerColourName(banner.ForegroundOverride)},
            {QStringLiteral("HasTickIcon"), banner.HasTickIcon},
        });
    }
    return items;
}

const Shared::Foundation::Qml::BindingTable<UIBannerStackService>& UIBannerStackService::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<UIBannerStackService>().Property(
        "Banners", [](const UIBannerStackService& service) { return service.BannerItems(); });
    return table;
}

const QUrl& UIBannerStackService::ViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Services/BannerStackView.qml"));
    return url;
}

} // namespace Kestrova::Services
