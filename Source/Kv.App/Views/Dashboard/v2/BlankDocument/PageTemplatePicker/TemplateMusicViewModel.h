#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/PageTemplateViewModelBase.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The picker's Music page: that category's standard templates. New for
// every request, so a page starts with nothing picked.
class TemplateMusicViewModel final : public PageTemplateViewModelBase
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("themeApplicatorService").
    explicit TemplateMusicViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService);

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    // The page's own list as a view picks from it.
    int SelectedIndex() const { return IndexIn(MusicsOverlayHolders(), SelectedHolder()); }
    void SetSelectedIndex(int index) { SelectIn(MusicsOverlayHolders(), index); }

    static const Shared::Foundation::Qml::BindingTable<TemplateMusicViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    Shared::Types::Framework::EventConnection _selectionChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
