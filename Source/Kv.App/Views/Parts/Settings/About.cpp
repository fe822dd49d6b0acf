#include "Kv.App/Views/Parts/Settings/About.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>

namespace Kestrova::Views::Parts::Settings {

About::About(std::shared_ptr<AboutViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel);
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/About.qml")));
    QObject* created = component.isReady() ? component.createWithInitialProperties(
                                                 {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}})
                                           : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        delete bridge;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The about page could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    bridge->setParent(_face);
}

About::~About()
{
    delete _face.data();
}

} // namespace Kestrova::Views::Parts::Settings
