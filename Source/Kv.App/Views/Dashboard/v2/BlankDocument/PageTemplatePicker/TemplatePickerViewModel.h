#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerMenuItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class DeleteTemplateViewModel;
class EditTemplateViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

class TemplateCustomViewModel;
class TemplateGridsNGraphsViewModel;
class TemplateMusicViewModel;
class TemplateNotetakingViewModel;
class TemplateOverviewViewModel;

// The page the picker shows for its selected section: one view model of
// the section's kind, new for every selection.
struct TemplatePickerPage
{
    TemplatePickerSectionType Section = TemplatePickerSectionType::Overview;
    std::shared_ptr<TemplateOverviewViewModel> Overview;
    std::shared_ptr<TemplateNotetakingViewModel> Notetaking;
    std::shared_ptr<TemplateGridsNGraphsViewModel> GridsNGraphs;
    std::shared_ptr<TemplateMusicViewModel> Music;
    std::shared_ptr<TemplateCustomViewModel> Custom;

    explicit operator bool() const { return Overview || Notetaking || GridsNGraphs || Music || Custom; }
};

// The template picker: a menu of sections and the page of the selected one.
// The opener sets the action a pick runs and calls SyncSelectedTemplate;
// the view keeps the page in step with the menu while it is loaded. Hosts
// the rename and delete dialogs the overview and custom pages open.
class TemplatePickerViewModel final : public Shared::Foundation::ViewModelBase2,
                                      public std::enable_shared_from_this<TemplatePickerViewModel>
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using SectionType = TemplatePickerSectionType;
    using MenuItemPtr = std::shared_ptr<TemplatePickerMenuItem>;
    using BackgroundPatternAction = std::function<void(const std::shared_ptr<OverlayHolder>&)>;
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>()>;

    TemplatePickerViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                            std::shared_ptr<AppData::IAppModelApp> appModelApp,
                            Factory<TemplateOverviewViewModel> overviewViewModelFactory,
                            Factory<TemplateNotetakingViewModel> notetakingViewModelFactory,
                            Factory<TemplateGridsNGraphsViewModel> gridsNGraphsViewModelFactory,
                            Factory<TemplateMusicViewModel> musicViewModelFactory,
                            Factory<TemplateCustomViewModel> customViewModelFactory,
                            std::shared_ptr<CreateTemplate::EditTemplateViewModel> editTemplateViewModel,
                            std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> deleteTemplateViewModel);
    ~TemplatePickerViewModel() override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const Shared::Types::Collections::ObservableCollectionX<MenuItemPtr>& MenuItems() const { return _menuItems; }
    const MenuItemPtr& SelectedMenuItem() const { return _selectedMenuItem; }
    // Marks the item, also when it was selected already.
    void SetSelectedMenuItem(MenuItemPtr value);
    int SelectedMenuIndex() const;
    void SetSelectedMenuIndex(int index);
    const TemplatePickerPage& SelectedTemplate() const { return _selectedTemplate; }

    const BackgroundPatternAction& SetBackgroundPatternAction() const { return _setBackgroundPatternAction; }
    void SetSetBackgroundPatternAction(BackgroundPatternAction value) { _setBackgroundPatternAction = std::move(value); }
    const std::shared_ptr<CreateTemplate::EditTemplateViewModel>& EditTemplateViewModel() const { return _editTemplateViewModel; }
    const std::shared_ptr<CreateTemplate::DeleteTemplateViewModel>& DeleteTemplateViewModel() const { return _deleteTemplateViewModel; }

    // Builds a new page for the selected section.
    void SyncSelectedTemplate();
    // Rebuilds the page on every change of the section until Dispose.
    void Subscribe();
    void Dispose();
    // Selects the first section of that kind; a kind the menu lacks (custom
    // templates without the cloud features) does nothing.
    void ViewSectionAction(int sectionType);

    static const Shared::Foundation::Qml::BindingTable<TemplatePickerViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    Factory<TemplateOverviewViewModel> _overviewViewModelFactory;
    Factory<TemplateNotetakingViewModel> _notetakingViewModelFactory;
    Factory<TemplateGridsNGraphsViewModel> _gridsNGraphsViewModelFactory;
    Factory<TemplateMusicViewModel> _musicViewModelFactory;
    Factory<TemplateCustomViewModel> _customViewModelFactory;
    std::shared_ptr<CreateTemplate::EditTemplateViewModel> _editTemplateViewModel;
    std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> _deleteTemplateViewModel;

    Shared::Types::Collections::ObservableCollectionX<MenuItemPtr> _menuItems;
    MenuItemPtr _selectedMenuItem;
    TemplatePickerPage _selectedTemplate;
    BackgroundPatternAction _setBackgroundPatternAction;
    Shared::Types::Framework::EventConnection _ownChanges;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
