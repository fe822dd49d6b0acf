/*
 * Runs the state of the settings screen: the selected menu entry, the page shown and the search
 * suggestions. Menu choices and chosen suggestions both end in ActivateSection, which works
 * together with SetSelectedSetting so that menu and page change as one. Pages come from the
 * section factories on first use and then stay in _partVMs as long as the screen does. The menu
 * has to be filled before a section is activated, which sets the order of steps in the
 * constructor.
 */
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Settings/SettingsEmptyPageViewModel.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <malloc.h>

namespace Kestrova::Views::Screens {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;

namespace {

// Runs before ActivateSection changes anything, so a bad section leaves the selection and the page
// as they were.
void CheckSettingsSection(SectionType section)
{
    if (!IsDefinedSection(section))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("section"), QVariant(static_cast<int>(section)), QStringLiteral("Not a settings section."));
}

} // namespace

SettingsViewModel::SettingsViewModel(std::shared_ptr<Services::Modal::IModalService> modalService,
                                     std::shared_ptr<Services::IOperatingSystemInfo> osInfo,
                                     std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                     std::shared_ptr<const SettingsSectionFactories> sectionFactories,
                                     SectionType section)
    : _modalService(std::move(modalService))
    , _osInfo(std::move(osInfo))
    , _appSettings(std::move(appSettings))
    , _sectionFactories(std::move(sectionFactories))
{
    // The checks read the members because the parameters have already been moved from.
    if (!_modalService)
        throw ArgumentNullException(QStringLiteral("modalService"));
    if (!_osInfo)
        throw ArgumentNullException(QStringLiteral("osInfo"));
    if (!_appSettings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    if (!_sectionFactories)
        throw ArgumentNullException(QStringLiteral("sectionFactories"));
    LoadSearchFields();
    for (const auto type : {SectionType::Layout, SectionType::Annotation, SectionType::Touch, SectionType::Account,
                            SectionType::Misc, SectionType::Help, SectionType::About, SectionType::Ferntack})
        _settingsMenu.Add(std::make_shared<SettingsMenuItem>(type, Localizer::LocalizeByKeyOrDefault(MenuTitleKey(type))));
    // Placed second, which gives the order Layout, DocumentTemplate, Annotation, Touch, Account,
    // Misc, Help, About, Ferntack. SelectedIndex counts in this order.
    _settingsMenu.Insert(1, std::make_shared<SettingsMenuItem>(
                                SectionType::DocumentTemplate,
                                Localizer::LocalizeByKeyOrDefault(MenuTitleKey(SectionType::DocumentTemplate))));
    // Comes last because it looks for the section's entry in the menu and may call a page maker
    // with this object.
    ActivateSection(section);
}

int SettingsViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Settings);
}

void SettingsViewModel::SetSelectedSetting(MenuItemPtr value)
{
    // The list reports no selection while it rebuilds: the section stays.
    if (!value || value == _selectedSetting)
        return;
    // The new selection must be stored before ActivateSection runs below. That method compares
    // against it, and with the old entry still in place it would call this setter again without
    // end.
    SetProperty(_selectedSetting, value, "SelectedSetting", "SelectedIndex");
    for (const auto& entry : _settingsMenu)
        entry->SetIsSelected(false);
    value->SetIsSelected(true);
    ActivateSection(value->SettingType());
}

int SettingsViewModel::SelectedIndex() const
{
    // With the menu as built, Layout gives 0, DocumentTemplate 1 and Ferntack 8.
    return _selectedSetting ? static_cast<int>(_settingsMenu.IndexOf(_selectedSetting)) : -1;
}

void SettingsViewModel::SetSelectedIndex(int index)
{
    // An index outside the menu is ignored, so a list that writes -1 while it has no selection
    // doesn't clear the entry.
    if (index >= 0 && index < _settingsMenu.Count())
        SetSelectedSetting(_settingsMenu[index]);
}

bool SettingsViewModel::DoesDeviceSupportTouch() const
{
    return _osInfo->HasTouch();
}

void SettingsViewModel::ActivateSection(SectionType section)
{
    CheckSettingsSection(section);
    // With Layout selected, a call for Help finds the Help entry and hands it to the setter, which
    // calls back here. This time the types match, the loop is skipped and the page is shown; the
    // outer call then has nothing left to do.
    if (!_selectedSetting || _selectedSetting->SettingType() != section) {
        for (const auto& entry : _settingsMenu) {
            if (entry->SettingType() == section) {
                // The setter comes back here with the entry selected.
                SetSelectedSetting(entry);
                return;
            }
        }
    }
    // A section not opened yet gives a null pointer here. MakePage never returns null, so whatever
    // it makes is kept, the empty page included, and the section's maker isn't asked again.
    PagePtr page = _partVMs.value(static_cast<int>(section));
    if (!page) {
        page = MakePage(section);
        _partVMs.insert(static_cast<int>(section), page);
    }
    _selectedPart.UpdateValue(page);
}

SettingsViewModel::PagePtr SettingsViewModel::MakePage(SectionType section)
{
    // A section without a maker and a maker that returns null end the same way: a warning in the
    // log and an empty page titled like the menu entry.
    if (const auto factory = _sectionFactories->Find(section)) {
        if (auto page = factory(*this))
            return page;
    }
    Logger::AsWarning(QStringLiteral("The settings page is not available"))
        .WithProperty(QStringLiteral("Section"), static_cast<int>(section))
        .Write();
    return std::make_shared<Parts::Settings::SettingsEmptyPageViewModel>(
        PageViewType(section), Localizer::LocalizeByKeyOrDefault(MenuTitleKey(section)));
}

void SettingsViewModel::LoadSearchFields()
{
    _searchFields = GetAutoSearchFields();
}

QList<SearchField> SettingsViewModel::DoSearch(const QString& searchText) const
{
    return FilterSearchFields(_searchFields, searchText);
}

void SettingsViewModel::SearchTyped(const QString& searchText)
{
    // The whole list is replaced, so an index given to ChooseSuggestion refers to the latest
    // search. The name in the notification must match the one bound in Bindings(), or the view
    // would keep the old rows.
    _suggestions = DoSearch(searchText);
    NotifyPropertyChanged("Suggestions");
}

void SettingsViewModel::ChooseSuggestion(int index)
{
    // Before the first search the list is empty and each index is ignored.
    if (index >= 0 && index < _suggestions.size())
        ActivateSection(_suggestions[index].SectionType);
}

Shared::Types::Async::SharedTask<void>
SettingsViewModel::DoStartBlankDocumentWithTemplate(std::shared_ptr<OverlayHolder> overlayHolder)
{
    // Keeps the view model alive until the modal's task has finished, even if the screen lets go
    // of it meanwhile. The object must therefore be owned by a shared pointer when this is called.
    auto self = shared_from_this();
    auto showing = _modalService->ShowBlankDocumentModal(true, std::move(overlayHolder));
    co_await std::move(showing);
}

bool SettingsViewModel::OnDebugGarbageCollect()
{
    const QString code = _appSettings->Get(AppData::Settings::Keys::DebugAccessCode);
    // An empty code turns the feature off. Without that test, an empty author name would equal an
    // unset code.
    if (code.isEmpty() || _appSettings->CurrentAuthor() != code)
        return false;
    Logger::AsInformation(QStringLiteral("OnDebugGarbageCollect")).Write();
    // The caches go first, so that the memory they free can be handed back by malloc_trim. Without
    // a trim function just the heap is trimmed.
    if (_trimCaches)
        _trimCaches();
    malloc_trim(0);
    return true;
}

const Shared::Foundation::Qml::BindingTable<SettingsViewModel>& SettingsViewModel::Bindings()
{
    using VM = SettingsViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .List("SettingsMenu", &VM::SettingsMenu,
                                        {{"title", [](const MenuItemPtr& item) { return QVariant(item->Title()); }},
                                         {"settingType",
                                          [](const MenuItemPtr& item) { return QVariant(static_cast<int>(item->SettingType())); }},
                                         {"isAbout", [](const MenuItemPtr& item) { return QVariant(item->IsAbout()); }}})
                                  .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
                                  .Property("DoesDeviceSupportTouch", &VM::DoesDeviceSupportTouch)
                                  .Property("Suggestions",
                                            [](const VM& vm) {
                                                // Rows keep the order of the suggestions, because
                                                // the view sends back a row's place through
                                                // CommandChooseSuggestion.
                                                QVariantList rows;
                                                for (const auto& field : vm.Suggestions())
                                                    rows.append(QVariantMap{
                                                        {QStringLiteral("title"), field.Title},
                                                        {QStringLiteral("section"), static_cast<int>(field.SectionType)}});
                                                return rows;
                                            })
                                  .Command("CommandSearch", &VM::CommandSearch)
                                  .Command("CommandChooseSuggestion", &VM::CommandChooseSuggestion);
    return table;
}

} // namespace Kestrova::Views::Screens
