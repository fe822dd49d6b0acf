#pragma once

#include "Kv.App/Views/Screens/SearchField.h"
#include "Kv.App/Views/Screens/SectionType.h"
#include "Kv.App/Views/Screens/SettingsMenuItem.h"
#include "Kv.App/Views/Screens/SettingsSectionFactories.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument {
class OverlayHolder;
}

namespace Kestrova::Views::Screens {

// The settings screen: a menu of nine sections, the page of the selected
// one and a search over the settings of all pages. Pages come from the
// section factories and are made once per screen; a section without one
// shows an empty page titled like its menu entry. UI thread only.
class SettingsViewModel final : public Shared::Foundation::ViewModelBase,
                                public std::enable_shared_from_this<SettingsViewModel>
{
public:
    using SectionType = Screens::SectionType;
    using PagePtr = SettingsSectionFactories::PagePtr;
    using MenuItemPtr = std::shared_ptr<SettingsMenuItem>;
    using Menu = Shared::Types::Collections::ObservableCollectionX<MenuItemPtr>;
    using OverlayHolder = Dashboard::v2::BlankDocument::OverlayHolder;

    // Throws ArgumentNullException naming "modalService", "osInfo",
    // "appSettings" or "sectionFactories", and ArgumentOutOfRangeException
    // ("section") for a section outside the nine.
    SettingsViewModel(std::shared_ptr<Services::Modal::IModalService> modalService,
                      std::shared_ptr<Services::IOperatingSystemInfo> osInfo,
                      std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                      std::shared_ptr<const SettingsSectionFactories> sectionFactories, SectionType section);

    int Id() const override;
    const Menu& SettingsMenu() const { return _settingsMenu; }
    const MenuItemPtr& SelectedSetting() const { return _selectedSetting; }
    // An empty entry is ignored; the entry already selected changes nothing.
    void SetSelectedSetting(MenuItemPtr value);
    // The selected entry's place in the menu, -1 for none; what the view's
    // list writes.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    Shared::Foundation::Observable<PagePtr>& SelectedPart() { return _selectedPart; }
    const Shared::Foundation::Observable<PagePtr>& SelectedPart() const { return _selectedPart; }
    bool DoesDeviceSupportTouch() const;

    // Selects the section's menu entry (which shows its page), or, when it
    // is selected already, shows its page. Throws
    // ArgumentOutOfRangeException ("section") outside the nine sections.
    void ActivateSection(SectionType section);
    QList<SearchField> DoSearch(const QString& searchText) const;
    // The search box: what the user typed becomes the suggestions; a chosen
    // suggestion (by its place) opens its section.
    const QList<SearchField>& Suggestions() const { return _suggestions; }
    void SearchTyped(const QString& searchText);
    void ChooseSuggestion(int index);
    Shared::Foundation::DelegateCommand<QString> CommandSearch{[this](const QString& text) { SearchTyped(text); }};
    Shared::Foundation::DelegateCommand<int> CommandChooseSuggestion{[this](int index) { ChooseSuggestion(index); }};
    const QList<SearchField>& SearchFields() const { return _searchFields; }
    // The templates page's action: a new document on the template.
    Shared::Types::Async::SharedTask<void> DoStartBlankDocumentWithTemplate(std::shared_ptr<OverlayHolder> overlayHolder);

    // A support aid: when the author name is the configured access code,
    // logs and hands memory back (the markup caches, the heap). True when
    // it did.
    bool OnDebugGarbageCollect();
    // What trims the markup caches of the screen's engine; set by the view.
    void SetTrimCaches(std::function<void()> trim) { _trimCaches = std::move(trim); }

    // The page made for the section so far; null before.
    PagePtr CachedPage(SectionType section) const { return _partVMs.value(static_cast<int>(section)); }

    static const Shared::Foundation::Qml::BindingTable<SettingsViewModel>& Bindings();

private:
    PagePtr MakePage(SectionType section);
    void LoadSearchFields();

    QHash<int, PagePtr> _partVMs;
    Shared::Foundation::Observable<PagePtr> _selectedPart;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IOperatingSystemInfo> _osInfo;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<const SettingsSectionFactories> _sectionFactories;
    QList<SearchField> _searchFields;
    QList<SearchField> _suggestions;
    Menu _settingsMenu;
    MenuItemPtr _selectedSetting;
    std::function<void()> _trimCaches;
};

} // namespace Kestrova::Views::Screens
