#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>

namespace Kestrova::Views {

QQuickItem* CreateBoundFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel viewModel,
                            const QString& description)
{
    if (!viewModel)
        return nullptr;
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel));
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), markup);
    QObject* created = component.isReady() ? component.createWithInitialProperties(
                                                 {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}})
                                           : nullptr;
    auto* face = qobject_cast<QQuickItem*>(created);
    if (!face) {
        delete created;
        delete bridge;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The %1 could not be made").arg(description))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return nullptr;
    }
    bridge->setParent(face);
    return face;
}

} // namespace Kestrova::Views
