/*
 * Makes QML items from markup and settles who owns the bridge object given to them. CreateFace
 * does the work and takes the bridge over whether it succeeds or fails; the other two add a view
 * model's bridge, or a parent and an exception on failure.
 */
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views {

QQuickItem* CreateFace(QQmlEngine* engine, const QUrl& markup, const QString& property, QObject* bridge,
                       const QString& description)
{
    QQmlComponent component(engine, markup);
    QObject* created =
        component.isReady() ? component.createWithInitialProperties({{property, QVariant::fromValue<QObject*>(bridge)}})
                            : nullptr;
    // Null both when nothing was created and when the markup's root isn't a QQuickItem; in the
    // second case the object still has to be deleted.
    auto* face = qobject_cast<QQuickItem*>(created);
    if (!face) {
        // Goes before the bridge, which its bindings may still refer to.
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

QQuickItem* CreateBoundFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel viewModel,
                            const QString& description)
{
    // Returns null without logging, as no bridge exists yet.
    if (!viewModel)
        return nullptr;
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel));
    return CreateFace(Shared::Services::Controls::TemplateEngine::For(bridge), markup, QStringLiteral("viewModel"),
                      bridge, description);
}

QQuickItem* CreatePlacedFace(QQmlEngine& engine, const QUrl& markup, const QString& property, QObject* bridge,
                             QQuickItem* parent, const QString& description)
{
    auto* face = CreateFace(&engine, markup, property, bridge, description);
    // The bridge is already deleted here, so the caller must not use it after the exception.
    if (!face)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The %1 could not be made").arg(description));
    // Keeps the QML garbage collector from deleting the face. Below, the QObject parent governs
    // its lifetime and the parent item places it in the scene; neither call does the other's job.
    QQmlEngine::setObjectOwnership(face, QQmlEngine::CppOwnership);
    face->setParent(parent);
    face->setParentItem(parent);
    return face;
}

} // namespace Kestrova::Views
