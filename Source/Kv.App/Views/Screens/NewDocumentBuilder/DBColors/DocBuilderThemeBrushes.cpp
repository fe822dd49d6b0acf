/*
 * Turns a resource key and a file's colour setting into one fixed colour. Brush strips the common
 * prefix from the key, ShadesOf picks the row of shades for the theme, and the rest of the key
 * decides which shade of that row is returned. Nothing is cached or changed, so equal input gives
 * equal colours.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderThemeBrushes.h"

#include <QString>

#include <array>

namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors {

namespace {

// One theme's shades; every brush is one of them.
struct ThemeShades
{
    // Values are 0xAARRGGBB; all shades in the tables are fully opaque.
    QRgb Accent;
    QRgb Dark;
    QRgb Tint;
    QRgb SelectedTint;
    QRgb Text;
};

// In the order of DocBuilderColorTheme.
constexpr std::array<ThemeShades, 6> kThemeShades{{
    {0xFF8F7CE8, 0xFF5B48B8, 0xFFEEEAFD, 0xFFD6CEFA, 0xFFFFFFFF}, // Lavender
    {0xFF2BB5C9, 0xFF117C8C, 0xFFE3F6F9, 0xFFBFEAF0, 0xFFFFFFFF}, // Aqua
    {0xFFF39237, 0xFFB55D0E, 0xFFFDF0E3, 0xFFFBD9B6, 0xFFFFFFFF}, // Orange
    {0xFFD6336C, 0xFF9C1A47, 0xFFFBE6ED, 0xFFF4C1D3, 0xFFFFFFFF}, // Carmine
    {0xFFF2C94C, 0xFFA88412, 0xFFFDF8E4, 0xFFFAEDB8, 0xFF3A3000}, // Yellow
    {0xFF43B36E, 0xFF23804A, 0xFFE6F5EC, 0xFFC2E8D1, 0xFFFFFFFF}, // Green
}};
// Colours switched off, and any theme number outside the table.
constexpr ThemeShades kNeutralShades{0xFF8A94A6, 0xFF5C6675, 0xFFF1F3F6, 0xFFDCE1E8, 0xFFFFFFFF};

const ThemeShades& ShadesOf(const DocBuilderColors& colors)
{
    // The enum's number is the row index, so a theme added or moved there needs the same change in
    // the table.
    const auto theme = static_cast<int>(colors.ColorTheme());
    if (!colors.IsShowingColors() || theme < 0 || theme >= static_cast<int>(kThemeShades.size()))
        return kNeutralShades;
    return kThemeShades[static_cast<std::size_t>(theme)];
}

} // namespace

// "Converters.ColorTheme.ButtonBorder" with Lavender showing gives Accent, 0xFF8F7CE8; with
// colours off it gives the neutral 0xFF8A94A6.
QColor DocBuilderThemeBrushes::Brush(QStringView key, const DocBuilderColors& colors)
{
    constexpr QStringView prefix = u"Converters.ColorTheme.";
    if (!key.startsWith(prefix))
        return {};
    const QStringView name = key.mid(prefix.size());
    const ThemeShades& shades = ShadesOf(colors);
    struct Entry
    {
        QStringView Name;
        // A pointer to member names the shade without naming a theme, so one list of keys serves
        // every row.
        QRgb ThemeShades::*Shade;
    };
    static constexpr std::array<Entry, 11> entries{{
        {u"Background", &ThemeShades::Tint},
        {u"Background.Selected", &ThemeShades::SelectedTint},
        {u"TitleBackground", &ThemeShades::Accent},
        {u"PageLabel.Background", &ThemeShades::Accent},
        {u"FontColor", &ThemeShades::Text},
        {u"ButtonBackground", &ThemeShades::Tint},
        {u"ButtonBorder", &ThemeShades::Accent},
        {u"Button.Background.PointerOver", &ThemeShades::SelectedTint},
        {u"ButtonInside", &ThemeShades::Dark},
        {u"IndicatorBackground", &ThemeShades::Accent},
        {u"IndicatorBorder", &ThemeShades::Dark},
    }};
    // Names are compared whole and case-sensitively, so "Background" can't catch
    // "Background.Selected" and the order of entries doesn't matter.
    for (const auto& entry : entries)
        if (entry.Name == name)
            return QColor::fromRgba(shades.*entry.Shade);
    // An unknown name gives an invalid QColor, as a missing prefix does; callers can tell by
    // isValid().
    return {};
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors
