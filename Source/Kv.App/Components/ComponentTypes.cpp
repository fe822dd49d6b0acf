/*
 * Registers the component helpers as QML types and adds the page overlay image provider to an
 * engine. Type registration holds for the whole process and runs once, whereas the image provider
 * is checked and added for each engine.
 */
#include "Kv.App/Components/ComponentTypes.h"

#include "Kv.App/Components/Drawers/DrawerMetrics.h"
#include "Kv.App/Components/PageBackgroundConverter.h"
#include "Kv.App/Components/PageOverlayImageProvider.h"
#include "Kv.App/Components/PageSettings.h"
#include "Kv.App/Components/SearchDebouncer.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Components/ZoomConverter.h"
#include "Kv.App/Controls/GridEx.h"
#include "Kv.App/Controls/RangeInput.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace Kestrova::Components {

void RegisterComponentTypes()
{
    // A static local is initialised once, even if several threads arrive together, so the lambda's
    // body never runs twice.
    static const bool registered = [] {
        // The components take their colours from the theme.
        Themes::RegisterThemeTypes();
        constexpr const char* uri = "Kestrova.Components";
        // QML creates these objects itself, so each class needs a default constructor. Names and
        // version must match what the markup imports.
        qmlRegisterType<Controls::GridEx>(uri, 1, 0, "GridEx");
        qmlRegisterType<Controls::RangeInput>(uri, 1, 0, "RangeInput");
        qmlRegisterType<ZoomConverter>(uri, 1, 0, "ZoomConverter");
        qmlRegisterType<ZoomControls>(uri, 1, 0, "ZoomControls");
        qmlRegisterType<SearchBoxLogic>(uri, 1, 0, "SearchBoxLogic");
        qmlRegisterType<DrawerMetrics>(uri, 1, 0, "DrawerMetrics");
        qmlRegisterType<ConfigurePageSettings>(uri, 1, 0, "ConfigurePageSettings");
        qmlRegisterType<ChoosePageBackground>(uri, 1, 0, "ChoosePageBackground");
        qmlRegisterType<PageBackgroundConverter>(uri, 1, 0, "PageBackgroundConverter");
        return true;
    }();
    (void)registered;
}

void InstallPageOverlayImages(QQmlEngine& engine)
{
    const QString id = QString::fromLatin1(PageOverlayImageProvider::ProviderId);
    // The engine takes ownership of the provider, so nothing here deletes it.
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new PageOverlayImageProvider());
}

} // namespace Kestrova::Components
