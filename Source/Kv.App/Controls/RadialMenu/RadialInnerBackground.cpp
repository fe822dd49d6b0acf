/*
 * Builds the disc from its QML template, takes its first fill from the theme current at
 * construction, and signals only when the fill really changes. A later theme reaches an existing
 * disc only if someone calls SetBackground.
 */
#include "Kv.App/Controls/RadialMenu/RadialInnerBackground.h"

#include "Kv.App/Controls/RadialMenu/ThemeController.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::RadialMenu {

RadialInnerBackground::RadialInnerBackground(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/RadialInnerBackground.qml")), parent),
      _background(QColor::fromRgba(ThemeController::Current().InnerBackground().Value()))
{
}

void RadialInnerBackground::Register()
{
    // The flag lets repeated or concurrent calls register the type just once.
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<RadialInnerBackground>("Kestrova.Controls", 1, 0, "RadialInnerBackground"); });
}

void RadialInnerBackground::SetBackground(const QColor& value)
{
    if (_background == value)
        return;
    _background = value;
    Q_EMIT backgroundChanged();
}

} // namespace Kestrova::Controls::RadialMenu
