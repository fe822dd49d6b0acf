/*
 * Builds the privacy note in the owner's QML engine and gives an empty pointer when there is no
 * engine or no item.
 */
#include "Kv.App/Services/Ticket/TicketDialog/LearnMoreAboutPrivacy.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Services::Ticket::TicketDialog {

QPointer<QQuickItem> LearnMoreAboutPrivacy::Create(QObject* owner)
{
    QQmlEngine* engine = Shared::Services::Controls::TemplateEngine::For(owner);
    if (!engine)
        return {};
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Ticket/TicketDialog/LearnMoreAboutPrivacy.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The privacy note could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return {};
    }
    // C++ ownership keeps the QML garbage collector off the note, and the QObject parent deletes
    // it. No visual parent is set here, so it stays unseen until placed.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(owner);
    return item;
}

} // namespace Kestrova::Services::Ticket::TicketDialog
