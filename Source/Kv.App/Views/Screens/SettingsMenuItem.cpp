/*
 * Makes a settings menu entry from its section and title, and the table through which QML reads
 * it.
 */
#include "Kv.App/Views/Screens/SettingsMenuItem.h"

namespace Kestrova::Views::Screens {

SettingsMenuItem::SettingsMenuItem(SectionType settingType, QString title)
    : _settingType(settingType), _title(std::move(title))
{
}

const Shared::Foundation::Qml::BindingTable<SettingsMenuItem>& SettingsMenuItem::Bindings()
{
    using Item = SettingsMenuItem;
    // Built on the first call and shared by every entry, as each getter takes the entry as its
    // argument. SettingType goes out as an int.
    static const auto table = Shared::Foundation::Qml::BindingTable<Item>()
                                  .Property("SettingType", [](const Item& item) { return static_cast<int>(item.SettingType()); })
                                  .Property("Title", &Item::Title)
                                  .Property("IsSelected", &Item::IsSelected)
                                  .Property("IsAbout", &Item::IsAbout);
    return table;
}

} // namespace Kestrova::Views::Screens
