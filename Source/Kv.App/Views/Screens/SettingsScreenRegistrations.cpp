#include "Kv.App/Views/Screens/SettingsScreenRegistrations.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"
#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"
#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsSectionFactories.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

namespace Kestrova::Views::Screens {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

namespace {

// A page made in the screen's modal scope, so it lives as long as the modal.
template <typename TPage>
SettingsSectionFactories::Factory SettingsPageFromScope(std::weak_ptr<Scope> scope)
{
    return [scope](SettingsViewModel&) -> SettingsSectionFactories::PagePtr {
        const auto modal = scope.lock();
        return modal ? modal->Resolve<TPage>() : nullptr;
    };
}

} // namespace

void RegisterSettingsScreen(Container& container)
{
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    container.Register<SettingsSectionFactories>(perModal, [](const Resolver& r) {
        auto factories = std::make_shared<SettingsSectionFactories>();
        const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
        factories->Register(SectionType::About, SettingsPageFromScope<Parts::Settings::AboutViewModel>(scope));
        factories->Register(SectionType::Help, SettingsPageFromScope<Parts::Settings::HelpViewModel>(scope));
        factories->Register(SectionType::Layout, SettingsPageFromScope<Parts::Settings::LayoutViewModel>(scope));
        factories->Register(SectionType::Touch, SettingsPageFromScope<Parts::Settings::TouchViewModel>(scope));
        factories->Register(SectionType::Annotation, SettingsPageFromScope<Parts::Settings::AnnotationViewModel>(scope));
        factories->Register(SectionType::Misc, SettingsPageFromScope<Parts::Settings::MiscViewModel>(scope));
        factories->Register(SectionType::Account, SettingsPageFromScope<Parts::Settings::AccountViewModel>(scope));
        return factories;
    });
    // Disposed with the modal's scope.
    container.RegisterFactory<SettingsViewModel, SettingsViewModel, SectionType>(
        Lifetime::PerRequestDisposable(), [](const Resolver& r, SectionType section) {
            return std::make_shared<SettingsViewModel>(r.Resolve<Services::Modal::IModalService>(),
                                                       r.Resolve<Services::IOperatingSystemInfo>(),
                                                       r.Resolve<AppData::Settings::AppSettings>(),
                                                       r.Resolve<SettingsSectionFactories>(), section);
        });
    container.RegisterFactory<Settings, Settings, std::shared_ptr<SettingsViewModel>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<SettingsViewModel> viewModel) {
            return std::make_shared<Settings>(
                r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>(), std::move(viewModel));
        });
}

} // namespace Kestrova::Views::Screens
