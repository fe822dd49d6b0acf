#pragma once

#include <cstdint>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// The setting CurrentTheme: how the application picks its look.
enum class ThemeSystemTheme : int32_t {
    FromWindowsSettings = 0,
    LightMode = 1,
    DarkMode = 2,
    KVPDFClassic = 3,
    CustomisedDarkTheme = 4,
    CustomisedLightTheme = 5,
};

// The palette an element keeps under the classic theme.
enum class ThemeSystemElementThemePalette : int32_t { Light = 0, Dark = 1 };

// What an element asks for; Default follows the desktop.
enum class ElementTheme : int32_t { Default = 0, Light = 1, Dark = 2 };

// The desktop's own mode.
enum class ApplicationTheme : int32_t { Light = 0, Dark = 1 };

class AppModeThemeExtensions
{
public:
    static constexpr ElementTheme AsElementTheme(ApplicationTheme theme)
    {
        switch (theme) {
        case ApplicationTheme::Light: return ElementTheme::Light;
        case ApplicationTheme::Dark: return ElementTheme::Dark;
        }
        return ElementTheme::Default;
    }

    static constexpr ElementTheme AsElementTheme(ThemeSystemElementThemePalette palette)
    {
        switch (palette) {
        case ThemeSystemElementThemePalette::Light: return ElementTheme::Light;
        case ThemeSystemElementThemePalette::Dark: return ElementTheme::Dark;
        }
        return ElementTheme::Default;
    }

    static constexpr bool IsThemeSourceAppSettings(ThemeSystemTheme theme)
    {
        return theme == ThemeSystemTheme::LightMode || theme == ThemeSystemTheme::DarkMode
               || theme == ThemeSystemTheme::KVPDFClassic;
    }
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
