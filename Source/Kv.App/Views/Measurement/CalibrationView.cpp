/*
 * Builds the QML face over a calibration form and ties their lifetimes together. CreateFace serves
 * the modal view here and is static so that other views can use it with their own markup file. The
 * face reaches the form through a bridge object, which is handed to the face once that exists.
 */
#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>

namespace Kestrova::Views::Measurement {

using Shared::Diagnostics::Logging::Logger;

CalibrationView::CalibrationView(std::shared_ptr<CalibrationViewModel> viewModel)
    : _viewModel(std::move(viewModel)), _isModal(true)
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateFace(QStringLiteral("CalibrationView.qml"), _viewModel, true);
}

CalibrationView::~CalibrationView()
{
    // The face binds to the form: it goes first, then the modal form is
    // detached from its sources.
    Shared::Services::Controls::RetireItem(_face);
    // The form is shared, so dropping this pointer need not destroy it; Dispose cuts its event
    // connections at once.
    if (_isModal && _viewModel)
        _viewModel->Dispose();
}

QQuickItem* CalibrationView::CreateFace(const QString& file, const std::shared_ptr<CalibrationViewModel>& viewModel,
                                        bool isModal)
{
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(viewModel);
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Measurement/") + file));
    // Initial properties are set before the bindings are first evaluated, so the markup sees its
    // viewModel from the start.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties(
                                 {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(bridge))},
                                  {QStringLiteral("isModal"), isModal}})
                           : nullptr;
    auto* face = qobject_cast<QQuickItem*>(created);
    // Also reached when the markup's root is no QQuickItem. The bridge has no parent yet, so both
    // objects are deleted by hand.
    if (!face) {
        delete created;
        delete bridge;
        Logger::AsError(QStringLiteral("The calibration view could not be made"))
            .WithProperty(QStringLiteral("File"), file)
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return nullptr;
    }
    // From here the face deletes the bridge with itself.
    bridge->setParent(face);
    return face;
}

} // namespace Kestrova::Views::Measurement
