#pragma once

#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticsViewModel.h"

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Diagnostics::Settings {

// The settings page; its root follows the application's theme.
class SettingsDiagnosticView final : public DiagnosticPage<SettingsDiagnosticsViewModel>
{
public:
    // Throws ArgumentNullException ("themeApplicator") and, when the markup
    // does not load, InvalidOperationException.
    SettingsDiagnosticView(QQmlEngine& engine,
                           const std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>& themeApplicator,
                           std::shared_ptr<SettingsDiagnosticsViewModel> viewModel);
};

} // namespace Kestrova::Views::Diagnostics::Settings
