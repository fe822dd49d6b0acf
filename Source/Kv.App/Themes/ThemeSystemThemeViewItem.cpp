/*
 * Turns one theme value into a caption and a preview picture for display: the constructor picks a
 * localisation key and a picture name, then resolves both once, so a later change of language does
 * not reach an existing item.
 */
#include "Kv.App/Themes/ThemeSystemThemeViewItem.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Diagnostics::Settings {

namespace {

QUrl ThemePreview(const char* name)
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Previews/") + QString::fromLatin1(name) + QStringLiteral("-250x167.svg"));
}

} // namespace

ThemeSystemThemeViewItem::ThemeSystemThemeViewItem(ThemeSystemTheme value) : _value(value)
{
    const char* key = nullptr;
    const char* preview = nullptr;
    switch (value) {
    // The desktop's choice shares the classic picture.
    case ThemeSystemTheme::FromWindowsSettings: key = "SystemDefault"; preview = "ClassicMode"; break;
    case ThemeSystemTheme::LightMode: key = "Light"; preview = "LightMode"; break;
    case ThemeSystemTheme::DarkMode: key = "Dark"; preview = "DarkMode"; break;
    case ThemeSystemTheme::KVPDFClassic: key = "Classic"; preview = "ClassicMode"; break;
    case ThemeSystemTheme::CustomisedDarkTheme:
    case ThemeSystemTheme::CustomisedLightTheme: break;
    }
    // The switch sets key and preview together, so this one test covers both. The customised
    // themes leave them null and keep an empty title and URL.
    if (key) {
        _title = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
        _themePreviewImage = ThemePreview(preview);
    }
}

} // namespace Kestrova::Views::Diagnostics::Settings
