#pragma once

#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::WhatsNew {

// The what's-new screen, opened without waiting for it to close.
class IWhatsNewScreen
{
public:
    virtual ~IWhatsNewScreen() = default;

    // False when there is no screen to open.
    virtual bool ShowWhatsNewScreen() = 0;
};

// Shows the release notes and marks them seen.
class WhatsNewService final : public IWhatsNewService
{
public:
    // Throws ArgumentNullException naming a null dependency.
    WhatsNewService(std::shared_ptr<IWhatsNewScreen> screen, std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                    std::shared_ptr<AppData::IAppModelApp> appModel,
                    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings);

    // On the UI thread. Notes that no screen showed stay pending.
    void ShowWhatsNew() override;

private:
    std::shared_ptr<IWhatsNewScreen> _screen;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
};

} // namespace Kestrova::Services::WhatsNew
