/*
 * Runs the picker's menu and makes the view model of the chosen section. A selection, by item,
 * index or section number, ends in SetSelectedMenuItem, which raises SelectedMenuItem; while
 * Subscribe is in force, that calls SyncSelectedTemplate, which fills a new TemplatePickerPage and
 * raises SelectedTemplate for the view. Dispose stops this reaction but keeps the menu and the
 * current page, and Subscribe can start it again.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverviewViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Services::Localization::Localizer;

// Builds the menu and selects its first entry. Nothing is subscribed yet, so this selection by
// itself makes no page.
TemplatePickerViewModel::TemplatePickerViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
    Factory<TemplateOverviewViewModel> overviewViewModelFactory, Factory<TemplateNotetakingViewModel> notetakingViewModelFactory,
    Factory<TemplateGridsNGraphsViewModel> gridsNGraphsViewModelFactory, Factory<TemplateMusicViewModel> musicViewModelFactory,
    Factory<TemplateCustomViewModel> customViewModelFactory,
    std::shared_ptr<CreateTemplate::EditTemplateViewModel> editTemplateViewModel,
    std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> deleteTemplateViewModel)
    : _themeApplicatorService(std::move(themeApplicatorService))
    , _appModelApp(std::move(appModelApp))
    , _overviewViewModelFactory(std::move(overviewViewModelFactory))
    , _notetakingViewModelFactory(std::move(notetakingViewModelFactory))
    , _gridsNGraphsViewModelFactory(std::move(gridsNGraphsViewModelFactory))
    , _musicViewModelFactory(std::move(musicViewModelFactory))
    , _customViewModelFactory(std::move(customViewModelFactory))
    , _editTemplateViewModel(std::move(editTemplateViewModel))
    , _deleteTemplateViewModel(std::move(deleteTemplateViewModel))
{
    // Titles are localized once here and stay fixed for the picker's life.
    const auto item = [](SectionType section, const char* key) {
        return std::make_shared<TemplatePickerMenuItem>(section, Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)));
    };
    QList<MenuItemPtr> items{item(SectionType::Overview, "Overview"), item(SectionType::Notetaking, "Notetaking"),
                             item(SectionType::GridsNGraphs, "GridsNGraphs"), item(SectionType::Music, "Music")};
    // The menu has five entries when store and share is available, otherwise four. Custom comes
    // last, so the other indexes are the same either way.
    if (_appModelApp && _appModelApp->IsStoreAndShareAvailable())
        items.append(item(SectionType::Custom, "CustomTemplates"));
    _menuItems.AddRange(items);
    // Needs the filled list: the first entry is read from it, and the flags are set by walking it.
    SetSelectedMenuItem(_menuItems[0]);
}

TemplatePickerViewModel::~TemplatePickerViewModel()
{
    Dispose();
}

void TemplatePickerViewModel::SetSelectedMenuItem(MenuItemPtr value)
{
    // Raises the change first, so a subscribed picker builds the new page inside this call, before
    // the flags below are updated.
    SetValue(_selectedMenuItem, std::move(value), "SelectedMenuItem");
    for (int i = 0; i < _menuItems.Count(); ++i)
        _menuItems[i]->SetIsSelected(_menuItems[i] == _selectedMenuItem);
    RaisePropertyChanged("SelectedMenuIndex");
}

// Worked out from the list on each call, so it cannot drift from the selected item: with Music
// selected it gives 3, with nothing selected -1.
int TemplatePickerViewModel::SelectedMenuIndex() const
{
    for (int i = 0; i < _menuItems.Count(); ++i) {
        if (_menuItems[i] == _selectedMenuItem)
            return i;
    }
    return -1;
}

void TemplatePickerViewModel::SetSelectedMenuIndex(int index)
{
    // A QML list reports -1 when it has no current entry; such an index leaves the selection as it
    // is.
    if (index >= 0 && index < _menuItems.Count())
        SetSelectedMenuItem(_menuItems[index]);
}

// Makes a new page for the selected section on each call, so state held in the earlier page's view
// model is not carried over.
void TemplatePickerViewModel::SyncSelectedTemplate()
{
    if (!_selectedMenuItem)
        return;
    // Starts empty and gets at most one view model, which is what lets the view pick the page by
    // the pointer that is set.
    TemplatePickerPage page;
    page.Section = _selectedMenuItem->SectionType();
    switch (page.Section) {
    case SectionType::Overview:
        // The assignment inside the condition covers both a missing factory and one that returns
        // null, as when its scope has gone. The page is then published with its section but no
        // view model.
        if (_overviewViewModelFactory && (page.Overview = _overviewViewModelFactory())) {
            page.Overview->SetSetBackgroundPatternAction(_setBackgroundPatternAction);
            // The overview opens the picker's own dialogs, so it gets the same view models the
            // dialogs show.
            page.Overview->SetEditTemplateViewModel(_editTemplateViewModel);
            page.Overview->SetDeleteTemplateViewModel(_deleteTemplateViewModel);
            // The overview's loading can outlive the picker.
            page.Overview->SetViewSectionAction([weak = weak_from_this()](int section) {
                if (const auto picker = weak.lock())
                    picker->ViewSectionAction(section);
            });
        }
        break;
    case SectionType::Notetaking:
        if (_notetakingViewModelFactory && (page.Notetaking = _notetakingViewModelFactory()))
            page.Notetaking->SetSetBackgroundPatternAction(_setBackgroundPatternAction);
        break;
    case SectionType::GridsNGraphs:
        if (_gridsNGraphsViewModelFactory && (page.GridsNGraphs = _gridsNGraphsViewModelFactory()))
            page.GridsNGraphs->SetSetBackgroundPatternAction(_setBackgroundPatternAction);
        break;
    case SectionType::Music:
        if (_musicViewModelFactory && (page.Music = _musicViewModelFactory()))
            page.Music->SetSetBackgroundPatternAction(_setBackgroundPatternAction);
        break;
    case SectionType::Custom:
        if (_customViewModelFactory && (page.Custom = _customViewModelFactory())) {
            page.Custom->SetSetBackgroundPatternAction(_setBackgroundPatternAction);
            page.Custom->SetEditTemplateViewModel(_editTemplateViewModel);
            page.Custom->SetDeleteTemplateViewModel(_deleteTemplateViewModel);
        }
        break;
    }
    // Stored before the change is raised, because the view reads SelectedTemplate while handling
    // it.
    _selectedTemplate = std::move(page);
    RaisePropertyChanged("SelectedTemplate");
}

void TemplatePickerViewModel::Subscribe()
{
    // Repeated calls keep the one subscription, so a selection makes one page.
    if (_ownChanges.IsConnected())
        return;
    // Captures this, which the Dispose call in the destructor makes sound by disconnecting first.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"SelectedMenuItem")
            SyncSelectedTemplate();
    });
}

void TemplatePickerViewModel::Dispose()
{
    _ownChanges.Disconnect();
}

// Selects by section number, not by position. For example, 4 selects Custom when the menu has it;
// otherwise the call is logged and the selection stays.
void TemplatePickerViewModel::ViewSectionAction(int sectionType)
{
    for (int i = 0; i < _menuItems.Count(); ++i) {
        if (static_cast<int>(_menuItems[i]->SectionType()) == sectionType) {
            SetSelectedMenuItem(_menuItems[i]);
            return;
        }
    }
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The template picker has no such section"))
        .WithProperty(QStringLiteral("Section"), sectionType)
        .Write();
}

// The section type goes to QML as an int, in the same numbering that ViewSectionAction takes.
// SelectedMenuIndex has a setter as well, so a click in the menu can write the selection back.
const Shared::Foundation::Qml::BindingTable<TemplatePickerViewModel>& TemplatePickerViewModel::Bindings()
{
    using VM = TemplatePickerViewModel;
    using Role = Shared::Foundation::Qml::ListModelRole<MenuItemPtr>;
    // Built once on the first call and shared by all pickers.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("MenuItems", &VM::MenuItems,
                  {Role{"title", [](const MenuItemPtr& item) { return QVariant(item->Title()); }},
                   Role{"sectionType", [](const MenuItemPtr& item) { return QVariant(static_cast<int>(item->SectionType())); }}})
            .Property("SelectedMenuIndex", &VM::SelectedMenuIndex, &VM::SetSelectedMenuIndex)
            .ViewModel("EditTemplateViewModel", &VM::EditTemplateViewModel)
            .ViewModel("DeleteTemplateViewModel", &VM::DeleteTemplateViewModel);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
