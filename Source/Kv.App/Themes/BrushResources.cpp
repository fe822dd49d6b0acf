/*
 * One macro list is expanded twice: into a name list built on first use, and into a load that
 * overwrites only the fields whose theme value can convert to a colour.
 */
#include "Kv.App/Themes/BrushResources.h"

#include "Kv.App/Themes/ThemeNames.h"

#include <QVariant>

namespace Kestrova {

const QStringList& BrushResources::Names()
{
#define KV_BRUSH_NAME(name) QStringLiteral(#name),
    static const QStringList names{KV_BRUSH_RESOURCES(KV_BRUSH_NAME)};
#undef KV_BRUSH_NAME
    return names;
}

void BrushResources::Load(const QObject& theme)
{
#define KV_BRUSH_LOAD(name) \
    if (const QVariant value = ThemeNames::Read(theme, #name); value.canConvert<QColor>()) \
        _##name = value.value<QColor>();
    KV_BRUSH_RESOURCES(KV_BRUSH_LOAD)
#undef KV_BRUSH_LOAD
}

} // namespace Kestrova
