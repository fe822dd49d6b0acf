/*
 * Gives the divider markup its one colour, read from ThemeController's current theme at each call,
 * and registers the type for QML.
 */
#include "Kv.App/Controls/RadialMenu/RadialOuterDividers.h"

#include "Kv.App/Controls/RadialMenu/ThemeController.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

RadialOuterDividers::RadialOuterDividers(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialOuterDividers.qml")), parent)
{
}

QColor RadialOuterDividers::DividerColor()
{
    return QColor::fromRgba(ThemeController::Current().OuterDivider().Value());
}

void RadialOuterDividers::Register()
{
    static std::once_flag once;
    // call_once lets Register be called again, from several threads too, with a single
    // registration.
    std::call_once(once, [] { qmlRegisterType<RadialOuterDividers>("Kestrova.Controls", 1, 0, "RadialOuterDividers"); });
}

} // namespace Kestrova::Controls::RadialMenu
