#pragma once

#include "Kv.App/Services/Fonts/Font.h"

#include <vector>

namespace Kestrova {

// A heading of a font list and its fonts: its own copies of the fonts it
// was given, in that order, each filed under the group's key. The fonts
// given are not changed.
class FontGroup
{
public:
    using FontGroupType = Enumerations::FontGroupType;

    FontGroup(FontGroupType key, const std::vector<Font>& fonts);

    FontGroupType Key() const { return _key; }
    const std::vector<Font>& Fonts() const { return _fonts; }
    std::vector<Font>::const_iterator begin() const { return _fonts.begin(); }
    std::vector<Font>::const_iterator end() const { return _fonts.end(); }

private:
    FontGroupType _key;
    std::vector<Font> _fonts;
};

} // namespace Kestrova
