/*
 * Registers the control classes and their enumerations with QML, once per process. Some classes
 * bring their own Register function, while the others are registered here directly under one URI
 * and version. A startup hook at the end of the file makes the call.
 */
#include "Kv.App/Controls/ControlTypes.h"

#include "Kv.App/Controls/SimpleDropDown.h"

#include "Kv.App/Controls/Enums.h"
#include "Kv.App/Controls/ExtendedListView.h"
#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Controls/KvPdfNumericTextBox.h"
#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"
#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Controls/TextboxDropDown/TextBoxDropDown.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls {

void RegisterControlTypes()
{
    static std::once_flag once;
    // Later calls return at once, and a call from a second thread waits until the first has
    // finished registering.
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.Controls";
        IconPresenter::Register();
        StyledIcon::Register();
        Toolbar::ToolIcon::Register();
        RadialMenu::KvPdfRadialMenu::Register();
        TextboxDropDown::TextBoxDropDown::Register();
        qmlRegisterType<SimpleNumericTextBox>(uri, 1, 0, "SimpleNumericTextBox");
        qmlRegisterType<KvPdfNumericTextBox>(uri, 1, 0, "KvPdfNumericTextBox");
        qmlRegisterType<ExtendedListView>(uri, 1, 0, "ExtendedListView");
        qmlRegisterType<SimpleDropDown>(uri, 1, 0, "SimpleDropDown");
        // QML can read the enumeration values through this name but cannot create an object of it;
        // the text is the error shown on an attempt.
        qmlRegisterUncreatableMetaObject(staticMetaObject, uri, 1, 0, "KestrovaIcon",
                                         QStringLiteral("The controls' enumerations only"));
    });
}

} // namespace Kestrova::Controls

// The startup hook takes an unqualified name at file scope.
static void KvRegisterControlTypesAtStartup()
{
    Kestrova::Controls::RegisterControlTypes();
}
Q_COREAPP_STARTUP_FUNCTION(KvRegisterControlTypesAtStartup)
