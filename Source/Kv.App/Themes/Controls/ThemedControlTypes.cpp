/*
 * Makes the themed controls available to QML under one import uri, version 1.0. C++ classes are
 * registered by type and controls written in QML by the address of their resource file, while the
 * item containers are left to their own registration function. It has to run before an engine
 * loads QML that imports these names.
 */
#include "Kv.App/Themes/Controls/ThemedControlTypes.h"

#include "Kv.App/Controls/OverflowListView.h"
#include "Kv.App/Themes/Behaviours/FauxToolTipBehaviour.h"
#include "Kv.App/Themes/Controls/Balloon.h"
#include "Kv.App/Themes/Controls/ItemContainersEx.h"
#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/Controls/MenuFlyoutItemEx.h"

#include <QtQml/qqml.h>

namespace Kestrova::Themes::Controls {

void RegisterThemedControlTypes(const char* uri)
{
    qmlRegisterType<Behaviours::FauxToolTipBehaviour>(uri, 1, 0, "FauxToolTipBehaviour");
    qmlRegisterType<Balloon>(uri, 1, 0, "Balloon");
    qmlRegisterType<RadialProgressBarEx>(uri, 1, 0, "RadialProgressBarEx");
    RegisterItemContainerTypes(uri);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Rebrand/AppTheme/Controls/SimpleDropDownUserRoleDictionary.qml")),
                    uri, 1, 0, "SimpleDropDownUserRoleDictionary");
    qmlRegisterType<ItemsTextBox>(uri, 1, 0, "ItemsTextBox");
    qmlRegisterType<Kestrova::Controls::OverflowListView>(uri, 1, 0, "OverflowListView");
    // The C++ half of the menu item's tool tip, registered under its own name next to the QML
    // control below.
    qmlRegisterType<MenuFlyoutItemExToolTip>(uri, 1, 0, "MenuFlyoutItemExToolTip");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Controls/MenuFlyoutItemEx.qml")), uri, 1, 0,
                    "MenuFlyoutItemEx");
    // The string is the name QML uses and must start with a capital letter.
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/IconButton.qml")), uri, 1, 0, "IconButton");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/IconToolButton.qml")), uri, 1, 0,
                    "IconToolButton");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/Heading.qml")), uri, 1, 0, "Heading");
}

} // namespace Kestrova::Themes::Controls
