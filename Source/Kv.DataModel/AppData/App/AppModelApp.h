/*
 * Declares the application-wide model as an interface together with a class that implements it.
 * Values that can change live in members, and most of their setters go through SetValue with the
 * property's name. Other properties are fixed: their getters return constants, and where a setter
 * exists for them its body is empty. Getters answer from memory or a constant, so settings are
 * written by some setters but not consulted when a property is read.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::AppData::Configuration {
// Forward declarations are enough for this type and the two below, as the header just holds and
// returns shared pointers to them.
class IAppConfiguration;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::AppData {

class IAppModelFeatureFlags;

// What the whole application knows about itself.
class IAppModelApp : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    virtual ~IAppModelApp() = default;
    // The three dependencies are returned as references to the model's own pointers, which leaves
    // the reference count alone. A caller that may outlive the model has to copy the pointer.
    virtual const std::shared_ptr<Configuration::IAppConfiguration>& Configuration() const = 0;
    virtual const std::shared_ptr<Settings::AppSettings>& Settings() const = 0;
    virtual const std::shared_ptr<IAppModelFeatureFlags>& FeatureFlags() const = 0;
    // This flag and the next can go from false to true but not back, since their setters take no
    // value.
    virtual bool IsStartupComplete() const = 0;
    virtual bool IsStartupDeferredTasksComplete() const = 0;
    virtual int32_t NumberOfAvailableReleaseNotes() const = 0;
    virtual QString TermsAndConditionsUrl() const = 0;
    virtual Enumerations::MarketingScreen MarketingScreen() const = 0;
    virtual bool IsXamlLayoutCycleExceptionFired() const = 0;
    virtual bool IsSelectingDefaultApplication() const = 0;
    virtual Enumerations::DistributionChannelType DistributionChannel() const = 0;
    virtual QString MsixCampaignId() const = 0;
    virtual bool IsInkToShapeEnabled() const = 0;
    // Whether the cloud features can be used by this package.
    virtual bool IsStoreAndShareAvailable() const = 0;
    // Separate from the cloud switch above: AppModelApp answers false here and true there.
    virtual bool IsWindowsStoreAvailable() const = 0;
    virtual void SetStartupCompleted() = 0;
    virtual void SetStartupDeferredTasksCompleted() = 0;
    virtual void SetDistributionChannel(Enumerations::DistributionChannelType channel) = 0;
    virtual void SetNumberOfAvailableReleaseNotes(int32_t count) = 0;
    virtual void SetTermsAndConditionsUrl(const QString& url) = 0;
    virtual void SetMarketingScreen(Enumerations::MarketingScreen screen) = 0;
    virtual void SetMsixCampaignId(const QString& id) = 0;
    virtual void SetIsSelectingDefaultApplication(bool value) = 0;
    virtual void SetIsInkToShapeEnabled(bool value) = 0;
    virtual void SetXamlLayoutCycleExceptionFired() = 0;
};

// NotifyBase2 supplies the SetValue that the setters call with the member, the new value and the
// property's name.
class AppModelApp final : public IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException naming "appConfiguration", "appSettings"
    // or "featureFlags".
    AppModelApp(std::shared_ptr<Configuration::IAppConfiguration> appConfiguration,
                std::shared_ptr<Settings::AppSettings> appSettings, std::shared_ptr<IAppModelFeatureFlags> featureFlags);

    // Not null in a constructed object, and the same holds for the next two: the constructor
    // throws on a missing dependency and no method replaces the pointers.
    const std::shared_ptr<Configuration::IAppConfiguration>& Configuration() const override { return _configuration; }
    const std::shared_ptr<Settings::AppSettings>& Settings() const override { return _settings; }
    const std::shared_ptr<IAppModelFeatureFlags>& FeatureFlags() const override { return _featureFlags; }
    bool IsStartupComplete() const override { return _isStartupComplete; }
    bool IsStartupDeferredTasksComplete() const override { return _isStartupDeferredTasksComplete; }
    int32_t NumberOfAvailableReleaseNotes() const override { return _numberOfAvailableReleaseNotes; }
    QString TermsAndConditionsUrl() const override { return _termsAndConditionsUrl; }
    Enumerations::MarketingScreen MarketingScreen() const override { return _marketingScreen; }
    bool IsXamlLayoutCycleExceptionFired() const override { return _isLayoutCycleExceptionFired; }
    bool IsSelectingDefaultApplication() const override { return _isSelectingDefaultApplication; }
    // Fixed, because SetDistributionChannel discards its argument: after a call with another
    // channel this still returns Store.
    Enumerations::DistributionChannelType DistributionChannel() const override
    {
        return Enumerations::DistributionChannelType::Store;
    }
    // Not part of IAppModelApp, so it can be called only through the concrete type.
    bool IsWebDistributionRelease() const { return false; }
    QString MsixCampaignId() const override { return _msixCampaignId; }
    // Stays true even after SetIsInkToShapeEnabled(false), whose body is empty.
    bool IsInkToShapeEnabled() const override { return true; }
    // The one switch that would turn the cloud off for a build.
    bool IsStoreAndShareAvailable() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }

    void SetStartupCompleted() override { SetValue(_isStartupComplete, true, "IsStartupComplete"); }
    void SetStartupDeferredTasksCompleted() override
    {
        SetValue(_isStartupDeferredTasksComplete, true, "IsStartupDeferredTasksComplete");
    }
    void SetDistributionChannel(Enumerations::DistributionChannelType) override {}
    // The three below also write their setting on every call.
    void SetNumberOfAvailableReleaseNotes(int32_t count) override;
    // Unlike the setters around it, this one keeps its value in memory only, so the URL is empty
    // again in a new instance.
    void SetTermsAndConditionsUrl(const QString& url) override { SetValue(_termsAndConditionsUrl, url, "TermsAndConditionsUrl"); }
    void SetMarketingScreen(Enumerations::MarketingScreen screen) override;
    void SetMsixCampaignId(const QString& id) override;
    void SetIsSelectingDefaultApplication(bool value) override
    {
        SetValue(_isSelectingDefaultApplication, value, "IsSelectingDefaultApplication");
    }
    void SetIsInkToShapeEnabled(bool) override {}
    // Never announced and never reset.
    void SetXamlLayoutCycleExceptionFired() override { _isLayoutCycleExceptionFired = true; }

private:
    std::shared_ptr<Configuration::IAppConfiguration> _configuration;
    std::shared_ptr<Settings::AppSettings> _settings;
    std::shared_ptr<IAppModelFeatureFlags> _featureFlags;
    bool _isStartupComplete = false;
    bool _isStartupDeferredTasksComplete = false;
    // The constructor does not load saved values, so a new instance reports 0 here, None for the
    // marketing screen and an empty campaign id until the setters run, whatever the settings hold.
    int32_t _numberOfAvailableReleaseNotes = 0;
    QString _termsAndConditionsUrl;
    Enumerations::MarketingScreen _marketingScreen = Enumerations::MarketingScreen::None;
    bool _isLayoutCycleExceptionFired = false;
    bool _isSelectingDefaultApplication = false;
    QString _msixCampaignId;
};

} // namespace Kestrova::AppData
