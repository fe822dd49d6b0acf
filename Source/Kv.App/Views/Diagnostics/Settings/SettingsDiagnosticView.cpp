/*
 * Builds the settings diagnostics page from its QML markup and view model, then registers the
 * page's root item with the theme applicator under the dark palette.
 */
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Diagnostics::Settings {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

SettingsDiagnosticView::SettingsDiagnosticView(
    QQmlEngine& engine,
    const std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>& themeApplicator,
    std::shared_ptr<SettingsDiagnosticsViewModel> viewModel)
    : DiagnosticPage(engine, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Settings/SettingsDiagnosticView.qml"),
                     std::move(viewModel))
{
    // The base class has loaded the markup by now, so a markup failure is reported before a null
    // applicator.
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    themeApplicator->Register(Item(), ThemeSystemElementThemePalette::Dark);
}

} // namespace Kestrova::Views::Diagnostics::Settings
