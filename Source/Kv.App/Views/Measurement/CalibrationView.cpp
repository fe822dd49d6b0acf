#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>

namespace Kestrova::Views::Measurement {

using Shared::Diagnostics::Logging::Logger;

CalibrationView::CalibrationView(std::shared_ptr<CalibrationForm> form) : _form(std::move(form))
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(_form.get()),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Measurement/CalibrationView.qml")));
    QObject* created =
        component.isReady()
            ? component.createWithInitialProperties({{QStringLiteral("form"), QVariant::fromValue(_form.get())}})
            : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Logger::AsError(QStringLiteral("The calibration dialog could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
    }
}

CalibrationView::~CalibrationView()
{
    // The face binds to the form: it goes first.
    delete _face.data();
}

} // namespace Kestrova::Views::Measurement
