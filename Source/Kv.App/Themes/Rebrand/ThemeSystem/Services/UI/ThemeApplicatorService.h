#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// Sets the requested theme of every registered root from CurrentTheme and
// the desktop's mode. Roots are held weakly, one entry each.
class ThemeApplicatorService : public IThemeApplicatorService, public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("osUiSettingsFacade", "appSettings").
    ThemeApplicatorService(std::shared_ptr<IOperatingSystemUISettingsFacade> osUiSettingsFacade,
                           std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    void ApplyCurrentTheme() override;
    // Throws ArgumentNullException ("rootElement"). A root registered again
    // keeps its one entry and takes the new classic palette.
    void Register(QObject* rootElement, ThemeSystemElementThemePalette classicThemeValue) override;

    ThemeSystemTheme CurrentTheme() const;
    // Live entries, for the registry's own checks.
    int RegisteredCount() const;

    // The process's applicator, which QML roots register with; none until
    // the shell installs one.
    static std::shared_ptr<ThemeApplicatorService> Current();
    static void SetCurrent(std::shared_ptr<ThemeApplicatorService> service);

private:
    struct Entry
    {
        QPointer<QObject> Element;
        ThemeSystemElementThemePalette Classic;
    };

    ElementTheme TargetFor(ThemeSystemTheme theme, ThemeSystemElementThemePalette classic) const;
    void SyncDesktopState() const;

    std::shared_ptr<IOperatingSystemUISettingsFacade> _osUiSettingsFacade;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::vector<Entry> _registry;
    Shared::Types::Framework::EventConnection _facadeConnection;
    Shared::Types::Framework::EventConnection _settingsConnection;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
