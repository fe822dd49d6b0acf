/*
 * Loads the screen's QML face, registers it with the theme applicator and, while the face is in a
 * window, passes finished theme changes on through NotifyThemeChanged. If the face cannot be made,
 * the error is logged and the object lives on with a null Item(). The destructor cuts both
 * connections before it gives up the face.
 */
#include "Kv.App/Views/Screens/WhatsNewScreen.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <limits>

namespace Kestrova::Views::Screens {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

WhatsNewScreen::WhatsNewScreen(std::shared_ptr<IThemeApplicatorService> themeApplicator)
    : _themeApplicator(std::move(themeApplicator))
{
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicator, "themeApplicator");
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/WhatsNewScreen.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // create() may have made a root that is not a QQuickItem, which nothing else would free;
        // deleting null does nothing.
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The what's-new screen could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _themeApplicator->Register(_item, ThemeSystemElementThemePalette::Light);
    // Only while shown does a theme change reach the frame.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [this](QQuickWindow* window) {
        // Dropped first on every window change, so a move from one window straight to another
        // leaves one subscription, not two, and leaving a window leaves none.
        _themeChangeCompleted.Disconnect();
        if (window)
            _themeChangeCompleted =
                _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
    });
}

WhatsNewScreen::~WhatsNewScreen()
{
    QObject::disconnect(_windowChanged);
    _themeChangeCompleted.Disconnect();
    Shared::Services::Controls::RetireItem(_item);
}

AppData::UI::ModalViewProperties WhatsNewScreen::ViewProperties() const
{
    AppData::UI::ModalViewProperties properties;
    properties.IsStretchModal = true;
    properties.MaxWidth = MaxWidth;
    // Infinity sets no limit on the height; only the width is capped.
    properties.MaxHeight = std::numeric_limits<double>::infinity();
    return properties;
}

} // namespace Kestrova::Views::Screens
