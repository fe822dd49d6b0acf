#include "Kv.App/Themes/ThemeTypes.h"

#include "Kv.App/Actions/Actions.h"
#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorTypes.h"
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Themes/Controls/ButtonEx.h"
#include "Kv.App/Themes/Controls/ThemedControlTypes.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Symbols/GeometryShape.h"
#include "Kv.App/Triggers/TriggerBase.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Themes {

void RegisterThemeTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KvTheme::Register();
        Kestrova::Converters::ConverterRegistry::Register();
        Behaviors::Interaction::Register();
        Behaviors::RegisterBehaviorTypes();
        Actions::RegisterActionTypes();
        Triggers::RegisterTriggerTypes();
        constexpr const char* uri = "Kestrova.Themes";
        qmlRegisterType<Controls::ButtonEx>(uri, 1, 0, "ButtonEx");
        qmlRegisterType<Controls::AppBarButtonEx>(uri, 1, 0, "AppBarButtonEx");
        Controls::RegisterThemedControlTypes(uri);
        // Draws the preview converters' geometries.
        qmlRegisterType<Symbols::GeometryShape>(uri, 1, 0, "GeometryShape");
    });
}

} // namespace Kestrova::Themes

namespace {

// Views import Kestrova.Themes wherever they are loaded from (the shell, a
// view's own test), so the module is there as soon as the application is.
void RegisterThemeTypesAtStartup() { Kestrova::Themes::RegisterThemeTypes(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(RegisterThemeTypesAtStartup)
