/*
 * Creates the status views in named slots of the workspace, each one only when it is first needed.
 * Add records a slot with its view model, the constructor connects the trigger that calls for the
 * view, and Make builds the QML item and its bridge once. For the converting view the trigger is
 * its view model's IsVisible; for the others it is the visibility of the slot. The destructor
 * disconnects the triggers, then deletes what Make created.
 */
#include "Kv.App/Views/Workspace/DocumentStatusViews.h"

#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtDebug>

namespace Kestrova::Views::Workspace {

namespace {

// Depth first, starting with the item itself, so the first match in child order wins. It walks the
// visual children, not the QObject children, and returns null when nothing matches.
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
    : _engine(&engine)
{
    // Must precede the Add calls, since FindItem uses the root without a check.
    Shared::Diagnostics::Guard::IsNotNull(workspaceRoot, "workspaceRoot");
    Add(workspaceRoot, LoadingSlot, "LoadingView.qml", viewModels.Loading);
    Add(workspaceRoot, ConvertingSlot, "ConvertingView.qml", viewModels.Converting);
    Add(workspaceRoot, UnavailableSlot, "UnavailableView.qml", viewModels.Unavailable);
    Add(workspaceRoot, AccessDeniedSlot, "AccessDeniedView.qml", viewModels.AccessDenied);
    Add(workspaceRoot, MigratingSlot, "DocumentMigratingView.qml", viewModels.Migrating);
    Add(workspaceRoot, OperationSlot, "ActiveDocumentOperationManagerView.qml", viewModels.Operation);

    // The converting slot always shows; its view model says when the view does.
    for (const auto& placed : _placed) {
        if (placed->Slot != QLatin1String(ConvertingSlot))
            continue;
        const auto converting = std::static_pointer_cast<ConvertingViewModel>(placed->ViewModel);
        // Weak, because the entry owns the view model whose event holds this handler; a strong
        // pointer would tie them in a cycle.
        const std::weak_ptr<Placed> weak = placed;
        placed->ViewModelShown = converting->PropertyChanged.Subscribe([this, weak](const QString& name) {
            if (name != QLatin1String("IsVisible") || !_engine)
                return;
            // Items must be created on the engine's thread: the call runs directly when already
            // there and is queued otherwise.
            QMetaObject::invokeMethod(
                _engine.data(),
                [this, weak] {
                    // Checked again, as a queued call may run after the entry is gone or the view
                    // model has been hidden.
                    const auto entry = weak.lock();
                    if (entry && std::static_pointer_cast<ConvertingViewModel>(entry->ViewModel)->IsVisible())
                        Make(*entry);
                },
                Qt::AutoConnection);
        });
        // A view model that is already visible raises no notice for it, so its view is made now.
        if (converting->IsVisible())
            Make(*placed);
    }
    // The others show while their slot does.
    for (const auto& placed : _placed) {
        if (placed->Slot == QLatin1String(ConvertingSlot))
            continue;
        const std::weak_ptr<Placed> weak = placed;
        // With the engine as context, Qt drops the connection when the engine is destroyed.
        placed->SlotShown = QObject::connect(placed->SlotItem.data(), &QQuickItem::visibleChanged, _engine.data(),
                                             [this, weak] {
                                                 const auto entry = weak.lock();
                                                 // The signal also fires on hiding, which must not
                                                 // create a view.
                                                 if (entry && entry->SlotItem && entry->SlotItem->isVisible())
                                                     Make(*entry);
                                             });
        if (placed->SlotItem->isVisible())
            Make(*placed);
    }
}

DocumentStatusViews::~DocumentStatusViews()
{
    // Triggers go first, so that nothing calls Make while the views are being deleted.
    for (const auto& placed : _placed) {
        QObject::disconnect(placed->SlotShown);
        placed->ViewModelShown.Disconnect();
    }
    // The views first: their bindings read the bridges.
    for (const auto& placed : _placed)
        delete placed->View.data();
    for (const auto& placed : _placed)
        delete placed->Bridge.data();
}

// Makes the view on demand, even in a hidden slot. Null means an unknown slot, one added without a
// view model, or a view that failed to load.
QQuickItem* DocumentStatusViews::ViewIn(const QString& slotName)
{
    for (const auto& placed : _placed) {
        if (placed->Slot == slotName) {
            Make(*placed);
            return placed->View;
        }
    }
    return nullptr;
}

template <typename TViewModel>
void DocumentStatusViews::Add(QQuickItem* root, const char* slotName, const char* file,
                              const std::shared_ptr<TViewModel>& viewModel)
{
    // Comes before the slot lookup: a workspace may lack a slot whose view model is not supplied,
    // but not one that is in use.
    if (!viewModel)
        return;
    QQuickItem* slot = FindItem(root, QString::fromLatin1(slotName));
    if (!slot)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The workspace has no slot %1").arg(QString::fromLatin1(slotName)));
    auto placed = std::make_shared<Placed>();
    placed->Slot = QString::fromLatin1(slotName);
    placed->SlotItem = slot;
    placed->File = QString::fromLatin1(file);
    placed->ViewModel = viewModel;
    // Captures the view model with its concrete type, which Make no longer knows; the bridge
    // itself is not created until Make runs.
    placed->MakeBridge = [viewModel] { return new Shared::Foundation::Qml::ViewModelBridge(viewModel); };
    _placed.append(std::move(placed));
}

void DocumentStatusViews::Make(Placed& placed)
{
    // Once, whether or not it worked: a failed view is not tried again.
    if (placed.Made || !_engine || !placed.SlotItem)
        return;
    // Set before anything is created, so a trigger that fires during creation returns at the check
    // above.
    placed.Made = true;
    QObject::disconnect(placed.SlotShown);
    placed.ViewModelShown.Disconnect();
    auto* bridge = placed.MakeBridge();
    QQmlComponent component(_engine.data(), QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/") + placed.File));
    // Passed as an initial property, so viewModel is already set when the view's bindings are
    // first evaluated.
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    // Null both when the component did not load and when its root is not a QQuickItem; in the
    // second case created still has to be deleted.
    auto* view = qobject_cast<QQuickItem*>(created);
    if (!view) {
        delete created;
        delete bridge;
        qCritical().noquote() << "The status view" << placed.File << "failed:" << component.errorString();
        return;
    }
    // Keeps the QML garbage collector from deleting the view, which the destructor deletes.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // Sets only the visual parent that places the view in its slot; it gives the slot no QObject
    // ownership.
    view->setParentItem(placed.SlotItem.data());
    placed.View = view;
    placed.Bridge = bridge;
}

} // namespace Kestrova::Views::Workspace
