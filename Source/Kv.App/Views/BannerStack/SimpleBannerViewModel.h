#pragma once

#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class IUIBannerStackService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::BannerStack {

// A simple banner's state and its expiry: after its time to live (none when
// zero or less) it starts its own removal on the UI thread. The timer runs
// on the current time source, so virtual time drives it in tests.
class SimpleBannerViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Throws ArgumentNullException naming "uiBannerStackService" or
    // "uiThreadService". A null key becomes a new unique id.
    SimpleBannerViewModel(std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService,
                          std::shared_ptr<Services::IUIThreadService> uiThreadService, QString bannerKey,
                          std::chrono::milliseconds timeToLive);
    ~SimpleBannerViewModel() override;
    SimpleBannerViewModel(const SimpleBannerViewModel&) = delete;
    SimpleBannerViewModel& operator=(const SimpleBannerViewModel&) = delete;

    // Absent members keep their values; only IsClearIcon removes the icon.
    // Gives the banner its full time to live again.
    void UpdateFrom(const Services::SimpleBannerConfiguration& configuration);
    void RestartTimer();

    const QString& BannerKey() const { return _bannerKey; }
    std::chrono::milliseconds TimeToLive() const { return _timeToLive; }
    bool HasTimer() const { return _timer != 0; }
    const std::optional<ColorComponents>& BackgroundOverload() const { return _backgroundOverload; }
    const std::optional<QColor>& BackgroundOverloadBrush() const { return _backgroundOverloadBrush; }
    const std::optional<ColorComponents>& ForegroundOverload() const { return _foregroundOverload; }
    const std::optional<QColor>& ForegroundOverloadBrush() const { return _foregroundOverloadBrush; }
    const std::optional<int>& FontWeightOverride() const { return _fontWeightOverride; }
    bool IsShowSpinner() const { return _isShowSpinner; }
    bool IsShowIcon() const { return _isShowIcon; }
    const std::optional<QUrl>& IconSource() const { return _iconSource; }
    double IconWidth() const { return _iconWidth; }
    double IconHeight() const { return _iconHeight; }
    const QMarginsF& IconMargin() const { return _iconMargin; }
    const QString& Text() const { return _text; }

    static const Shared::Foundation::Qml::BindingTable<SimpleBannerViewModel>& Bindings();

private:
    void StopTimer();
    void OnOwnPropertyChanged(const QString& name);

    std::weak_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::chrono::milliseconds _timeToLive;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _timerSource;
    Shared::Types::Async::ITimeSource::TimerId _timer = 0;
    QString _bannerKey;
    std::optional<ColorComponents> _backgroundOverload;
    std::optional<QColor> _backgroundOverloadBrush;
    std::optional<ColorComponents> _foregroundOverload;
    std::optional<QColor> _foregroundOverloadBrush;
    std::optional<int> _fontWeightOverride;
    bool _isShowSpinner = false;
    bool _isShowIcon = false;
    std::optional<QUrl> _iconSource;
    double _iconWidth = 0;
    double _iconHeight = 0;
    QMarginsF _iconMargin;
    QString _text;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Shared::Types::Framework::EventConnection _ownPropertyChanged;
};

} // namespace Kestrova::Views::BannerStack
