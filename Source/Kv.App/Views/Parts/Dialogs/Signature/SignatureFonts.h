#pragma once

#include <QString>
#include <QStringList>

namespace Kestrova::Views::Parts::Dialogs {

// The handwriting fonts typed signatures are drawn in, loaded once from
// the font folder beside the application; a font that is missing or does
// not load falls back to the plain family, and that is logged.
class SignatureFonts
{
public:
    static constexpr const char* Corinthia = "Corinthia";
    static constexpr const char* HerrVonMuellerhoff = "Herr Von Muellerhoff";
    static constexpr const char* Plain = "Liberation Sans";

    // The family to draw with for that handwriting font.
    static QString Family(const char* font);
    // Where the font files are looked for, in order.
    static QStringList Folders();
};

} // namespace Kestrova::Views::Parts::Dialogs
