/*
 * Files its copies of the fonts under the group's key, replacing whatever Group they carried
 * before.
 */
#include "Kv.App/FontGroup.h"

namespace Kestrova {

FontGroup::FontGroup(FontGroupType key, const std::vector<Font>& fonts) : _key(key), _fonts(fonts)
{
    for (Font& font : _fonts)
        font.Group = _key;
}

} // namespace Kestrova
