#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/PageTemplateViewModelBase.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The picker's Notetaking page: that category's standard templates. New for
// every request, so a page starts with nothing picked.
class TemplateNotetakingViewModel final : public PageTemplateViewModelBase
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("themeApplicatorService").
    explicit TemplateNotetakingViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService);

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    // The page's own list as a view picks from it.
    int SelectedIndex() const { return IndexIn(NotetakingsOverlayHolders(), SelectedHolder()); }
    void SetSelectedIndex(int index) { SelectIn(NotetakingsOverlayHolders(), index); }

    static const Shared::Foundation::Qml::BindingTable<TemplateNotetakingViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    Shared::Types::Framework::EventConnection _selectionChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
