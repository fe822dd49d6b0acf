#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

KeyboardShortcutsView::KeyboardShortcutsView()
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The keyboard shortcut list could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
    }
}

KeyboardShortcutsView::~KeyboardShortcutsView()
{
    delete _face.data();
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
