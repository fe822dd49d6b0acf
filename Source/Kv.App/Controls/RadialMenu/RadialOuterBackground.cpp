/*
 * Supplies the ring's markup with its border and fill colours, taken from ThemeController's
 * current theme, and registers the type for QML under a once flag.
 */
#include "Kv.App/Controls/RadialMenu/RadialOuterBackground.h"

#include "Kv.App/Controls/RadialMenu/ThemeController.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

RadialOuterBackground::RadialOuterBackground(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialOuterBackground.qml")), parent)
{
}

QColor RadialOuterBackground::BorderColor()
{
    // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor would drop.
    return QColor::fromRgba(ThemeController::Current().OuterBorder().Value());
}

QColor RadialOuterBackground::FillColor()
{
    return QColor::fromRgba(ThemeController::Current().OuterBackground().Value());
}

void RadialOuterBackground::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<RadialOuterBackground>("Kestrova.Controls", 1, 0, "RadialOuterBackground"); });
}

} // namespace Kestrova::Controls::RadialMenu
