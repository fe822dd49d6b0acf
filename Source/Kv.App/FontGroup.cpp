#include "Kv.App/FontGroup.h"

namespace Kestrova {

FontGroup::FontGroup(QString key, const std::vector<Font>& fonts) : _key(std::move(key))
{
    for (const Font& font : fonts) {
        if (KeyOf(font) == _key)
            _fonts.push_back(font);
    }
}

QString FontGroup::KeyOf(const Font& font)
{
    const QString name = font.FontName.trimmed();
    if (name.isEmpty() || !name.front().isLetter())
        return QStringLiteral("#");
    return name.left(1).toUpper();
}

} // namespace Kestrova
