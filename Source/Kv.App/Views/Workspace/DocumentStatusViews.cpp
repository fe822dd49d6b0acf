#include "Kv.App/Views/Workspace/DocumentStatusViews.h"

#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Workspace {

namespace {

QQuickItem* FindItem(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (QQuickItem* child : under->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

DocumentStatusViews::DocumentStatusViews(QQmlEngine& engine, QQuickItem* workspaceRoot,
                                         const DocumentStatusViewModels& viewModels)
{
    Shared::Diagnostics::Guard::IsNotNull(workspaceRoot, "workspaceRoot");
    try {
        Place(engine, workspaceRoot, LoadingSlot, "LoadingView.qml", viewModels.Loading);
        Place(engine, workspaceRoot, ConvertingSlot, "ConvertingView.qml", viewModels.Converting);
        Place(engine, workspaceRoot, UnavailableSlot, "UnavailableView.qml", viewModels.Unavailable);
        Place(engine, workspaceRoot, AccessDeniedSlot, "AccessDeniedView.qml", viewModels.AccessDenied);
        Place(engine, workspaceRoot, MigratingSlot, "DocumentMigratingView.qml", viewModels.Migrating);
        Place(engine, workspaceRoot, OperationSlot, "ActiveDocumentOperationManagerView.qml", viewModels.Operation);
    } catch (...) {
        for (const Placed& placed : _placed) {
            delete placed.View.data();
            delete placed.Bridge.data();
        }
        throw;
    }
}

DocumentStatusViews::~DocumentStatusViews()
{
    // The views first: their bindings read the bridges.
    for (const Placed& placed : _placed)
        delete placed.View.data();
    for (const Placed& placed : _placed)
        delete placed.Bridge.data();
}

QQuickItem* DocumentStatusViews::ViewIn(const QString& slotName) const
{
    for (const Placed& placed : _placed) {
        if (placed.Slot == slotName)
            return placed.View;
    }
    return nullptr;
}

template <typename TViewModel>
void DocumentStatusViews::Place(QQmlEngine& engine, QQuickItem* root, const char* slotName, const char* file,
                                const std::shared_ptr<TViewModel>& viewModel)
{
    if (!viewModel)
        return;
    QQuickItem* slot = FindItem(root, QString::fromLatin1(slotName));
    if (!slot)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The workspace has no slot %1").arg(QString::fromLatin1(slotName)));
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(viewModel);
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/") + QString::fromLatin1(file)));
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    auto* view = qobject_cast<QQuickItem*>(created);
    if (!view) {
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(slot);
    _placed.append({QString::fromLatin1(slotName), view, bridge});
}

} // namespace Kestrova::Views::Workspace
