#pragma once

#include "Kv.App/Services/Fonts/Font.h"

#include <QString>

#include <vector>

namespace Kestrova {

// One heading of a font picker: the fonts filed under one key, in the
// order of the list they came from. A font is filed under the upper-case
// first letter of its name, or "#" when the name starts with no letter.
class FontGroup
{
public:
    FontGroup(QString key, const std::vector<Font>& fonts);

    static QString KeyOf(const Font& font);

    const QString& Key() const { return _key; }
    const std::vector<Font>& Fonts() const { return _fonts; }
    std::vector<Font>::const_iterator begin() const { return _fonts.begin(); }
    std::vector<Font>::const_iterator end() const { return _fonts.end(); }

private:
    QString _key;
    std::vector<Font> _fonts;
};

} // namespace Kestrova
