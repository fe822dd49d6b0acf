/*
 * Fills the modal factories with the functions that open the settings, the release notes and the
 * page extraction screen, so that code holding the factories can open them without including these
 * views.
 */
#include "Kv.App/Views/Screens/ScreenModals.h"

#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"
#include "Kv.App/Views/Screens/WhatsNewScreen.h"

namespace Kestrova::Views::Screens {

using Services::Modal::ModalService;

// Assigns three entries and replaces whatever they held. The lambdas capture nothing and get the
// modal service on each call, so they depend on no object's lifetime.
void RegisterScreenModals(Services::Modal::ModalFactories& modals)
{
    // A new screen each time, at the asked section; its pages live as long
    // as the modal.
    modals.Settings = [](ModalService& m, SectionType section) {
        return m.ShowModal<Settings, SettingsViewModel, SectionType>(section);
    };
    modals.WhatsNew = [](ModalService& m) { return m.ShowModal<WhatsNewScreen>(); };
    modals.ExtractPages = [](ModalService& m, std::shared_ptr<DocumentBuilder::Views::PagesViewBuild> buildPages) {
        using NewDocumentBuilder::ExtractPages::ExtractPagesView;
        using NewDocumentBuilder::ExtractPages::ExtractPagesViewModel;
        // The pages arrive by value, so moving them passes this call's share on without another
        // reference count change.
        return m.ShowModal<ExtractPagesView, ExtractPagesViewModel, std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>>(
            std::move(buildPages));
    };
}

} // namespace Kestrova::Views::Screens
