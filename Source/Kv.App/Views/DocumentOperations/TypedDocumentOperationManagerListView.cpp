/*
 * Loads one QML view, hands it a bridge to a view model made here, and keeps the resulting item
 * until the destructor retires both together. Data given later goes straight to the view model, so
 * the item is created once and never rebuilt.
 */
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListView.h"

#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views::DocumentOperations {

TypedDocumentOperationManagerListView::TypedDocumentOperationManagerListView(
    QQmlEngine& engine, std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, QQuickItem* parent)
    : _viewModel(std::make_shared<TypedDocumentOperationManagerListViewModel>(std::move(uiThreadService)))
{
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/DocumentOperations/TypedDocumentOperationManagerListView.qml")));
    // Checked before the bridge exists, so this throw leaves nothing to free.
    if (!component.isReady())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view TypedDocumentOperationManagerListView.qml did not load: %1")
                .arg(component.errorString()));
    // Has no parent, and the QPointer doesn't own it: either the failure path below or the
    // destructor must dispose of it.
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel);
    // Given as an initial property so that the view's bindings find the view model when they are
    // first evaluated.
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(_bridge)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // Either nothing was created or the root isn't an item. The object goes before the bridge
        // its bindings read.
        delete created;
        delete _bridge.data();
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view TypedDocumentOperationManagerListView.qml did not load: %1")
                .arg(component.errorString()));
    }
    // Keeps the QML garbage collector from deleting an item that the destructor retires.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // This sets the visual parent only; it doesn't make the parent the owner.
    if (parent)
        _item->setParentItem(parent);
}

TypedDocumentOperationManagerListView::~TypedDocumentOperationManagerListView()
{
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge);
}

void TypedDocumentOperationManagerListView::SetDataModel(
    std::shared_ptr<::Kestrova::Services::TypedDocumentOperationManagerList> list)
{
    // Null is allowed and empties the view model's groups.
    _dataModel = std::move(list);
    _viewModel->SetData(_dataModel);
}

} // namespace Kestrova::Views::DocumentOperations
