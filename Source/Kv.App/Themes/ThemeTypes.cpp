#include "Kv.App/Themes/ThemeTypes.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Themes/Controls/ButtonEx.h"
#include "Kv.App/Themes/KvTheme.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Themes {

void RegisterThemeTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KvTheme::Register();
        Converters::ConverterRegistry::Register();
        constexpr const char* uri = "Kestrova.Themes";
        qmlRegisterType<Controls::ButtonEx>(uri, 1, 0, "ButtonEx");
        qmlRegisterType<Controls::AppBarButtonEx>(uri, 1, 0, "AppBarButtonEx");
    });
}

} // namespace Kestrova::Themes
