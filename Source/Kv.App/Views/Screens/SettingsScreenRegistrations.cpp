/*
 * Tells the container how to make the settings screen, its view model and the pages behind its
 * menu. The view model is requested with a start section and gets the page makers kept for its
 * modal scope; the screen is then requested with that view model. Pages are not made up front: a
 * maker resolves its page from the modal's scope when the view model first shows the section, and
 * returns null once that scope is gone.
 */
#include "Kv.App/Views/Screens/SettingsScreenRegistrations.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"
#include "Kv.App/Views/Parts/Settings/DiscoverFerntackViewModel.h"
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"
#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"
#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsSectionFactories.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Screens {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

namespace {

// A page made in the screen's modal scope, so it lives as long as the modal.
template <typename TPage>
SettingsSectionFactories::Factory SettingsPageFromScope(std::weak_ptr<Scope> scope)
{
    // The scope is held weakly because the makers are themselves kept for that scope; with a
    // strong pointer the two could keep each other alive. Null is a valid answer here, as
    // SettingsViewModel::MakePage replaces it with an empty page. An exception from Resolve is
    // passed on, unlike in the templates maker below.
    return [scope](SettingsViewModel&) -> SettingsSectionFactories::PagePtr {
        const auto modal = scope.lock();
        return modal ? modal->Resolve<TPage>() : nullptr;
    };
}

// The user's templates with the modal's rename and delete dialogs; a pick
// starts a new document on it. None while the template service is missing.
SettingsSectionFactories::Factory SettingsTemplatePageFromScope(std::weak_ptr<Scope> scope)
{
    using namespace ::Kestrova::Views::Dashboard::v2::BlankDocument;
    return [scope](SettingsViewModel& screen) -> SettingsSectionFactories::PagePtr {
        const auto modal = scope.lock();
        if (!modal)
            return nullptr;
        // Resolving the page and its two dialogs happens inside this block, so a failure in any of
        // them is logged and ends in the null that MakePage answers with an empty page. The other
        // sections stay usable.
        try {
            auto page = modal->Resolve<PageTemplatePicker::TemplateCustomViewModel>();
            page->SetEditTemplateViewModel(modal->Resolve<CreateTemplate::EditTemplateViewModel>());
            page->SetDeleteTemplateViewModel(modal->Resolve<CreateTemplate::DeleteTemplateViewModel>());
            const std::weak_ptr<SettingsViewModel> weakScreen = screen.weak_from_this();
            // The screen caches this page and the page keeps this action, so a shared pointer to
            // the screen would close a cycle and neither would be freed.
            page->SetSetBackgroundPatternAction([weakScreen](const std::shared_ptr<OverlayHolder>& holder) {
                // This lock lasts until the lambda returns. The task doesn't depend on it, as the
                // coroutine holds the screen through a shared pointer of its own.
                if (const auto owner = weakScreen.lock()) {
                    auto starting = owner->DoStartBlankDocumentWithTemplate(holder);
                    ::Kestrova::Shared::Types::Async::FireAndForget(std::move(starting),
                                                                    QStringLiteral("Unable to start a document on the template"));
                }
            });
            return page;
        } catch (...) {
            ::Kestrova::Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsWarning(QStringLiteral("The templates page is not available"))
                .Write();
            return nullptr;
        }
    };
}

} // namespace

void RegisterSettingsScreen(Container& container)
{
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    container.Register<SettingsSectionFactories>(perModal, [](const Resolver& r) {
        auto factories = std::make_shared<SettingsSectionFactories>();
        // The makers run after this lambda has returned, so they capture the scope and not the
        // resolver, which is just a reference for the length of the call.
        const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
        factories->Register(SectionType::About, SettingsPageFromScope<Parts::Settings::AboutViewModel>(scope));
        factories->Register(SectionType::Help, SettingsPageFromScope<Parts::Settings::HelpViewModel>(scope));
        factories->Register(SectionType::Ferntack, SettingsPageFromScope<Parts::Settings::DiscoverFerntackViewModel>(scope));
        factories->Register(SectionType::Layout, SettingsPageFromScope<Parts::Settings::LayoutViewModel>(scope));
        factories->Register(SectionType::Touch, SettingsPageFromScope<Parts::Settings::TouchViewModel>(scope));
        factories->Register(SectionType::Annotation, SettingsPageFromScope<Parts::Settings::AnnotationViewModel>(scope));
        factories->Register(SectionType::Misc, SettingsPageFromScope<Parts::Settings::MiscViewModel>(scope));
        // Has a maker of its own because this page also needs two dialog view models and an action
        // before it can be shown.
        factories->Register(SectionType::DocumentTemplate, SettingsTemplatePageFromScope(scope));
        factories->Register(SectionType::Account, SettingsPageFromScope<Parts::Settings::AccountViewModel>(scope));
        return factories;
    });
    // Disposed with the modal's scope.
    container.RegisterFactory<SettingsViewModel, SettingsViewModel, SectionType>(
        Lifetime::PerRequestDisposable(), [](const Resolver& r, SectionType section) {
            // The constructor opens the section at once, so the first page is made while this call
            // is still running. That works because the makers are resolved with their table
            // already filled.
            return std::make_shared<SettingsViewModel>(r.Resolve<Services::Modal::IModalService>(),
                                                       r.Resolve<Services::IOperatingSystemInfo>(),
                                                       r.Resolve<AppData::Settings::AppSettings>(),
                                                       r.Resolve<SettingsSectionFactories>(), section);
        });
    // The view model comes from the caller and is not resolved here, so the caller and the screen
    // work on the same object.
    container.RegisterFactory<Settings, Settings, std::shared_ptr<SettingsViewModel>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<SettingsViewModel> viewModel) {
            return std::make_shared<Settings>(
                r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>(), std::move(viewModel));
        });
}

} // namespace Kestrova::Views::Screens
