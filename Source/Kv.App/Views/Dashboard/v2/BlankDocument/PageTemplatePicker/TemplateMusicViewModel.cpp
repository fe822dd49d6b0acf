/*
 * Loads the music holders into the page's list while it is built and afterwards answers a
 * SelectedHolder notification with one for SelectedIndex, which the binding table offers to the
 * view for reading and writing.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

TemplateMusicViewModel::TemplateMusicViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService)
    : _themeApplicatorService(std::move(themeApplicatorService))
{
    // The parameter is already moved from here, so only the member can tell whether a service was
    // given.
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicatorService, "themeApplicatorService");
    MusicsOverlayHolders().AddRange(GetOverlayHolders(MusicPatterns()));
    // The view follows the pick by its index.
    _selectionChanged = PropertyChanged.Subscribe([this](const QString& name) {
        // Without this test the SelectedIndex notification raised below would trigger itself again
        // without end.
        if (name == QStringLiteral("SelectedHolder"))
            RaisePropertyChanged("SelectedIndex");
    });
}

const Shared::Foundation::Qml::BindingTable<TemplateMusicViewModel>& TemplateMusicViewModel::Bindings()
{
    using VM = TemplateMusicViewModel;
    // One table serves every instance, as nothing in it captures a particular view model.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("MusicsOverlayHolders", [](VM& vm) -> HolderList& { return vm.MusicsOverlayHolders(); }, HolderRoles())
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("ListImageWidth", [](const VM&) { return OverlayHolder::ListImageWidth; })
            .Property("ListImageHeight", [](const VM&) { return OverlayHolder::ListImageHeight; });
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
