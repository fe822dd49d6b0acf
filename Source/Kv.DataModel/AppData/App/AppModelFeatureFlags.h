#pragma once

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::AppData {

// Build-time switches. Every setter does nothing, so a change from the
// diagnostics shell has no effect.
class IAppModelFeatureFlags
{
public:
    virtual ~IAppModelFeatureFlags() = default;
    virtual bool IsMultiWindowEnabled() const = 0;
    virtual bool IsPerfWindowsEnabled() const = 0;
    virtual bool IsMenuDrawerEnabled() const = 0;
    virtual bool IsKestrovaSDKEnabled() const = 0;
    virtual bool IsFontSelectionEnabled() const = 0;
    virtual void SetIsMultiWindowEnabled(bool value) = 0;
    virtual void SetIsPerfWindowsEnabled(bool value) = 0;
    virtual void SetIsKestrovaSDKEnabled(bool value) = 0;
    virtual void SetIsMenuDrawerEnabled(bool value) = 0;
    virtual void SetIsFontSelectionEnabled(bool value) = 0;
};

class AppModelFeatureFlags final : public IAppModelFeatureFlags
{
public:
    // Throws ArgumentNullException ("settings") without settings.
    explicit AppModelFeatureFlags(std::shared_ptr<Settings::AppSettings> settings);

    bool IsMultiWindowEnabled() const override { return true; }
    // Every window runs on the main thread.
    bool IsPerfWindowsEnabled() const override { return false; }
    bool IsMenuDrawerEnabled() const override { return true; }
    // Every document goes through the kit back-end.
    bool IsKestrovaSDKEnabled() const override { return false; }
    bool IsFontSelectionEnabled() const override { return true; }
    bool IsSelectionV2Enabled() const { return true; }
    void SetIsMultiWindowEnabled(bool) override {}
    void SetIsPerfWindowsEnabled(bool) override {}
    void SetIsKestrovaSDKEnabled(bool) override {}
    void SetIsMenuDrawerEnabled(bool) override {}
    void SetIsFontSelectionEnabled(bool) override {}
    void SetIsSelectionV2Enabled(bool) {}

private:
    std::shared_ptr<Settings::AppSettings> _settings;
};

} // namespace Kestrova::AppData
