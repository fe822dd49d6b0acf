#pragma once

#include <QObject>
#include <QVariant>

namespace Kestrova {

// QML binds no property whose name starts with a capital: the theme's
// "PaletteBrush1" is its "paletteBrush1".
class ThemeNames
{
public:
    static QByteArray ToQml(const char* name)
    {
        QByteArray qml(name);
        if (!qml.isEmpty())
            qml[0] = static_cast<char>(QChar::toLower(static_cast<char32_t>(qml[0])));
        return qml;
    }

    static QVariant Read(const QObject& theme, const char* name)
    {
        return theme.property(ToQml(name).constData());
    }
};

} // namespace Kestrova
