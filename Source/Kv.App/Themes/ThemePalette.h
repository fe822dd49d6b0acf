#pragma once

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>

namespace Kestrova::Themes {

// The two resource tables, light and dark, keyed as views name them.
class ThemePalette
{
public:
    static const QHash<QString, QColor>& Light();
    static const QHash<QString, QColor>& Dark();
    static const QHash<QString, QColor>& Of(bool dark) { return dark ? Dark() : Light(); }
    // Transparent for a key the table lacks, logged once per key.
    static QColor Colour(bool dark, const QString& key);
    // The Controls palette a root's subtree takes.
    static QPalette ControlsPalette(bool dark);
};

} // namespace Kestrova::Themes
