#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeSystemTheme.h"

#include <QString>
#include <QUrl>

namespace Kestrova::Views::Diagnostics::Settings {

// One theme choice of the settings screens: its value, localised caption and
// preview picture. The customised themes carry neither.
class ThemeSystemThemeViewItem
{
public:
    using ThemeSystemTheme = Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme;

    explicit ThemeSystemThemeViewItem(ThemeSystemTheme value);

    ThemeSystemTheme Value() const { return _value; }
    const QString& Title() const { return _title; }
    const QUrl& ThemePreviewImage() const { return _themePreviewImage; }

private:
    ThemeSystemTheme _value;
    QString _title;
    QUrl _themePreviewImage;
};

} // namespace Kestrova::Views::Diagnostics::Settings
