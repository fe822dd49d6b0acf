/*
 * Fills the grids and graphs list once, at construction, and from then on turns a SelectedHolder
 * notification into a SelectedIndex one, so that a view bound by index through the table stays in
 * step.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

TemplateGridsNGraphsViewModel::TemplateGridsNGraphsViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService)
    : _themeApplicatorService(std::move(themeApplicatorService))
{
    // Tests the member, since the parameter was moved from above and is empty by now.
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicatorService, "themeApplicatorService");
    GridsAndGraphsOverlayHolders().AddRange(GetOverlayHolders(GridsAndGraphsPatterns()));
    // The view follows the pick by its index.
    _selectionChanged = PropertyChanged.Subscribe([this](const QString& name) {
        // Raising SelectedIndex comes back through this same handler, and the name test ends it
        // there.
        if (name == QStringLiteral("SelectedHolder"))
            RaisePropertyChanged("SelectedIndex");
    });
}

const Shared::Foundation::Qml::BindingTable<TemplateGridsNGraphsViewModel>& TemplateGridsNGraphsViewModel::Bindings()
{
    using VM = TemplateGridsNGraphsViewModel;
    // Built on the first call and shared by later ones, so the accessors take the view model as an
    // argument.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("GridsAndGraphsOverlayHolders", [](VM& vm) -> HolderList& { return vm.GridsAndGraphsOverlayHolders(); }, HolderRoles())
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("ListImageWidth", [](const VM&) { return OverlayHolder::ListImageWidth; })
            .Property("ListImageHeight", [](const VM&) { return OverlayHolder::ListImageHeight; });
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
