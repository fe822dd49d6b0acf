/*
 * Expands the one style list into the table of names and into the code that loads each style from
 * a theme object.
 */
#include "Kv.App/Themes/StyleResources.h"

#include "Kv.App/Themes/ThemeNames.h"

#include <QVariant>

namespace Kestrova {

const QStringList& StyleResources::Names()
{
#define KV_STYLE_NAME(name) QStringLiteral(#name),
    static const QStringList names{KV_STYLE_RESOURCES(KV_STYLE_NAME)};
#undef KV_STYLE_NAME
    return names;
}

void StyleResources::Load(const QObject& theme)
{
// A property that reads as invalid leaves the style at its former value.
#define KV_STYLE_LOAD(name) \
    if (const QVariant value = ThemeNames::Read(theme, #name); value.isValid()) \
        _##name = KvStyle(value.toMap());
    KV_STYLE_RESOURCES(KV_STYLE_LOAD)
#undef KV_STYLE_LOAD
}

} // namespace Kestrova
