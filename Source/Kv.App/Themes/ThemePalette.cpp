/*
 * Holds a light and a dark colour table and answers lookups by string key. Each table is built
 * once, on first use, from its own rows plus the title bar colours added to both. Colour picks the
 * table by the dark flag and falls back to transparent for an unknown key. ControlsPalette takes
 * its colours through Colour, so a missing key behaves the same there. The tables do not change
 * once built; the set of already reported keys does, under a mutex.
 */
#include "Kv.App/Themes/ThemePalette.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

namespace Kestrova::Themes {

namespace {

Q_LOGGING_CATEGORY(themePaletteLog, "kv.themes.palette")

// Keys both tables carry alike: the title bar's two sets name their theme.
void AddPaletteTitleBarColours(QHash<QString, QColor>& table)
{
    // Joins the parts into the full key: "Dark" and "Foreground.Inactive" become
    // "Dark.Window.TitleBar.Foreground.Inactive". The theme is part of the key because both sets
    // go into the same table and would otherwise overwrite each other.
    const auto add = [&table](const char* theme, const char* name, const char* colour) {
        table.insert(QString::fromLatin1(theme) + QStringLiteral(".Window.TitleBar.") + QString::fromLatin1(name),
                     QColor(QString::fromLatin1(colour)));
    };
    add("Light", "Background", "#e8e8e8");
    add("Light", "Background.Inactive", "#f3f3f3");
    add("Light", "Foreground", "#1b1b1b");
    add("Light", "Foreground.Inactive", "#6b6b6b");
    // QColor reads eight hex digits as #AARRGGBB, so the leading 00 is the alpha: the button has
    // no fill of its own until it is hovered or pressed.
    add("Light", "CaptionButton.Background", "#00000000");
    add("Light", "CaptionButton.Background.Hover", "#dadada");
    add("Light", "CaptionButton.Background.Pressed", "#cccccc");
    add("Light", "CaptionButton.Foreground", "#1b1b1b");
    add("Dark", "Background", "#262a30");
    add("Dark", "Background.Inactive", "#1f1f1f");
    add("Dark", "Foreground", "#f2f2f2");
    add("Dark", "Foreground.Inactive", "#9a9a9a");
    add("Dark", "CaptionButton.Background", "#00000000");
    add("Dark", "CaptionButton.Background.Hover", "#343840");
    add("Dark", "CaptionButton.Background.Pressed", "#3e434b");
    add("Dark", "CaptionButton.Foreground", "#f2f2f2");
}

// Builds a complete table from literal rows. A key listed twice keeps its last colour, because
// insert replaces. A malformed colour string is stored as an invalid QColor, and Colour would
// return it without its missing-key warning, since the key is found.
QHash<QString, QColor> PaletteTable(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QHash<QString, QColor> table;
    for (const auto& [key, colour] : rows)
        table.insert(QString::fromLatin1(key), QColor(QString::fromLatin1(colour)));
    // Added after the rows, so on a clash of keys the title bar colour would win.
    AddPaletteTitleBarColours(table);
    return table;
}

} // namespace

const QHash<QString, QColor>& ThemePalette::Light()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // the returned reference stays valid until static destruction at exit.
    static const QHash<QString, QColor> table = PaletteTable({
        {"Theme.Colour.Background", "#f3f3f3"},
        {"Theme.Colour.Surface", "#ffffff"},
        {"Theme.Colour.Chrome", "#e8e8e8"},
        {"Theme.Colour.ChromeForeground", "#1b1b1b"},
        {"Theme.Colour.Foreground", "#1b1b1b"},
        {"Theme.Colour.SecondaryForeground", "#505050"},
        {"Theme.Colour.DisabledForeground", "#5c5c5c"},
        {"Theme.Colour.Accent", "#0a5ea8"},
        {"Theme.Colour.AccentForeground", "#ffffff"},
        {"Theme.Colour.Border", "#c4c4c4"},
        {"Theme.Colour.Error", "#c42b1c"},
        {"Theme.Colour.Hover", "#dadada"},
        {"Theme.Colour.Pressed", "#cccccc"},
        {"Theme.Colour.Ink", "#15191f"},
        {"Theme.Colour.Cloud", "#f2f2f2"},
        {"Theme.Colour.Lime", "#5ae284"},
        {"Theme.Colour.Aqua", "#4fc3d9"},
        {"Theme.Colour.Lavender", "#a89cf0"},
        {"Theme.Colour.Grey100", "#e6e6e6"},
        {"v2.Colors.Progress.Export", "#0a5ea8"},
        {"v2.Colors.Progress.Download", "#0a5ea8"},
        {"v2.Colors.Completed.Export", "#1e7e34"},
        {"v2.Colors.Completed.Download", "#1e7e34"},
        {"Brush.MenuDrawer.Background", "#ffffff"},
        {"Brush.Toolbar.Background", "#f7f7f7"},
        {"Brush.Toolbar.Foreground", "#1b1b1b"},
        {"Brush.Toolbar.Muted", "#5c6470"},
        {"Brush.Toolbar.Focus", "#80000000"},
        {"Brush.Toolbar.Well", "#e4e6e9"},
        {"Brush.Toolbar.Panel", "#ffffff"},
        {"Brush.Toolbar.Border", "#c4c4c4"},
        {"Brush.Toolbar.Hover", "#e6e8eb"},
    });
    return table;
}

const QHash<QString, QColor>& ThemePalette::Dark()
{
    // The keys match those of Light one for one. A key added to just one table would come out
    // transparent in the other theme. Some colours trade places between the two, such as Ink and
    // Cloud, while Lime, Aqua and Lavender are the same in both.
    static const QHash<QString, QColor> table = PaletteTable({
        {"Theme.Colour.Background", "#1f1f1f"},
        {"Theme.Colour.Surface", "#2b2b2b"},
        {"Theme.Colour.Chrome", "#262a30"},
        {"Theme.Colour.ChromeForeground", "#f2f2f2"},
        {"Theme.Colour.Foreground", "#f2f2f2"},
        {"Theme.Colour.SecondaryForeground", "#c0c0c0"},
        {"Theme.Colour.DisabledForeground", "#9a9a9a"},
        {"Theme.Colour.Accent", "#5aa9ff"},
        {"Theme.Colour.AccentForeground", "#0d1218"},
        {"Theme.Colour.Border", "#44484f"},
        {"Theme.Colour.Error", "#ff99a4"},
        {"Theme.Colour.Hover", "#343840"},
        {"Theme.Colour.Pressed", "#3e434b"},
        {"Theme.Colour.Ink", "#f2f2f2"},
        {"Theme.Colour.Cloud", "#15191f"},
        {"Theme.Colour.Lime", "#5ae284"},
        {"Theme.Colour.Aqua", "#4fc3d9"},
        {"Theme.Colour.Lavender", "#a89cf0"},
        {"Theme.Colour.Grey100", "#3a3a3a"},
        {"v2.Colors.Progress.Export", "#5aa9ff"},
        {"v2.Colors.Progress.Download", "#5aa9ff"},
        {"v2.Colors.Completed.Export", "#5ae284"},
        {"v2.Colors.Completed.Download", "#5ae284"},
        {"Brush.MenuDrawer.Background", "#212730"},
        {"Brush.Toolbar.Background", "#212730"},
        {"Brush.Toolbar.Foreground", "#e0e0e0"},
        {"Brush.Toolbar.Muted", "#65707e"},
        {"Brush.Toolbar.Focus", "#80ffffff"},
        {"Brush.Toolbar.Well", "#15191f"},
        {"Brush.Toolbar.Panel", "#1b2027"},
        {"Brush.Toolbar.Border", "#3a4350"},
        {"Brush.Toolbar.Hover", "#2a313b"},
    });
    return table;
}

QColor ThemePalette::Colour(bool dark, const QString& key)
{
    const auto& table = Of(dark);
    // A key that is found returns without taking the lock; the mutex below is needed just for the
    // set of reported keys.
    const auto found = table.constFind(key);
    if (found != table.cend())
        return *found;
    static QMutex mutex;
    // One set serves both themes, so a key missing from light and later asked for in dark is
    // logged a single time.
    static QSet<QString> reported;
    QMutexLocker lock(&mutex);
    if (!reported.contains(key)) {
        reported.insert(key);
        qCWarning(themePaletteLog) << "No theme colour" << key;
    }
    // This is a valid colour with zero alpha, so a caller cannot tell a missing key from an entry
    // that is itself transparent, such as "Light.Window.TitleBar.CaptionButton.Background".
    return QColor(Qt::transparent);
}

QPalette ThemePalette::ControlsPalette(bool dark)
{
    const auto c = [dark](const char* key) { return Colour(dark, QString::fromLatin1(key)); };
    QPalette palette;
    // setColor without a colour group writes the active, inactive and disabled groups together, so
    // these calls also give the disabled group its starting values.
    palette.setColor(QPalette::Window, c("Theme.Colour.Background"));
    palette.setColor(QPalette::WindowText, c("Theme.Colour.Foreground"));
    palette.setColor(QPalette::Base, c("Theme.Colour.Surface"));
    palette.setColor(QPalette::AlternateBase, c("Theme.Colour.Chrome"));
    palette.setColor(QPalette::Text, c("Theme.Colour.Foreground"));
    palette.setColor(QPalette::PlaceholderText, c("Theme.Colour.SecondaryForeground"));
    palette.setColor(QPalette::Button, c("Theme.Colour.Chrome"));
    palette.setColor(QPalette::ButtonText, c("Theme.Colour.ChromeForeground"));
    palette.setColor(QPalette::BrightText, c("Theme.Colour.Foreground"));
    palette.setColor(QPalette::Highlight, c("Theme.Colour.Accent"));
    palette.setColor(QPalette::HighlightedText, c("Theme.Colour.AccentForeground"));
    palette.setColor(QPalette::ToolTipBase, c("Theme.Colour.Surface"));
    palette.setColor(QPalette::ToolTipText, c("Theme.Colour.Foreground"));
    palette.setColor(QPalette::Mid, c("Theme.Colour.Border"));
    // Light and Dark carry the hover and pressed colours here, not a lighter and a darker shade.
    // In the dark theme the Dark role gets #3e434b, which is brighter than the #343840 of Light.
    palette.setColor(QPalette::Light, c("Theme.Colour.Hover"));
    palette.setColor(QPalette::Dark, c("Theme.Colour.Pressed"));
    palette.setColor(QPalette::Link, c("Theme.Colour.Accent"));
    // These must come after the calls without a group, which would overwrite them. Disabled text,
    // window text and button text differ from the enabled ones; the other roles keep the same
    // colour in each group.
    palette.setColor(QPalette::Disabled, QPalette::Text, c("Theme.Colour.DisabledForeground"));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c("Theme.Colour.DisabledForeground"));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c("Theme.Colour.DisabledForeground"));
    return palette;
}

} // namespace Kestrova::Themes
