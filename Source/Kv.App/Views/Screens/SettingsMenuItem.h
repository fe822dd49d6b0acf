/*
 * Holds the section, the title and the selected flag of one menu row. Section and title are fixed
 * at construction, while SettingsViewModel changes the flag as the selection moves from entry to
 * entry.
 */
#pragma once

#include "Kv.App/Views/Screens/SectionType.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QString>

namespace Kestrova::Views::Screens {

// One entry of the settings screen's menu.
class SettingsMenuItem final : public Shared::Foundation::ViewModelBase
{
public:
    SettingsMenuItem(SectionType settingType, QString title);

    SectionType SettingType() const { return _settingType; }
    const QString& Title() const { return _title; }
    bool IsSelected() const { return _isSelected; }
    // Marks just this entry; clearing the others is left to SettingsViewModel::SetSelectedSetting.
    // The name passed on must stay equal to the one in Bindings().
    void SetIsSelected(bool value) { SetProperty(_isSelected, value, "IsSelected"); }

    // The answers of these tests can't change during an entry's life, as _settingType has no
    // setter, so they need no change notification.
    bool IsLayout() const { return _settingType == SectionType::Layout; }
    bool IsAnnotation() const { return _settingType == SectionType::Annotation; }
    bool IsTouch() const { return _settingType == SectionType::Touch; }
    bool IsMisc() const { return _settingType == SectionType::Misc; }
    bool IsHelp() const { return _settingType == SectionType::Help; }
    bool IsAbout() const { return _settingType == SectionType::About; }
    bool IsFerntack() const { return _settingType == SectionType::Ferntack; }
    bool IsDocumentTemplate() const { return _settingType == SectionType::DocumentTemplate; }

    static const Shared::Foundation::Qml::BindingTable<SettingsMenuItem>& Bindings();

private:
    SectionType _settingType;
    QString _title;
    bool _isSelected = false;
};

} // namespace Kestrova::Views::Screens
