/*
 * Loads the panel's QML once per object and connects it to a view model through a bridge object.
 * Editor views are collected by slot name in one process-wide table, which the constructor copies
 * into the QML's initial properties.
 */
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantMap>

namespace Kestrova::Views::Toolbar {

namespace {

QHash<QString, QUrl>& ToolbarEditorViews()
{
    static QHash<QString, QUrl> views;
    return views;
}

} // namespace

void ToolbarEditView::RegisterEditorView(ToolEditorKind kind, QUrl view)
{
    // Registering a kind again replaces its earlier view. A view that is already built keeps the
    // map it was given, so registration has to come before construction.
    ToolbarEditorViews().insert(ToolbarEditViewModel::EditorPropertyName(kind), std::move(view));
}

ToolbarEditView::ToolbarEditView(QQmlEngine& engine, QQuickItem* parent)
{
    Controls::RegisterControlTypes();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditView.qml")));
    QVariantMap views;
    for (auto it = ToolbarEditorViews().cbegin(); it != ToolbarEditorViews().cend(); ++it)
        views.insert(it.key(), it.value());
    QObject* created = component.createWithInitialProperties({{QStringLiteral("editorViews"), views}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // A root object that is not a QQuickItem still has to be freed; deleting null does
        // nothing.
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view ToolbarEditView.qml did not load: %1").arg(component.errorString()));
    }
    // Keeps the QML engine from garbage-collecting the item while this object holds it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    if (parent)
        _item->setParentItem(parent);
}

ToolbarEditView::~ToolbarEditView()
{
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge);
}

void ToolbarEditView::SetViewModel(std::shared_ptr<ToolbarEditViewModel> viewModel)
{
    if (viewModel == _viewModel)
        return;
    QObject* bridge = viewModel ? new Shared::Foundation::Qml::ViewModelBridge(viewModel) : nullptr;
    // The item gets the new bridge, or null, before the old one is deleted, so its bindings are
    // not left on a destroyed object.
    _item->setProperty("viewModel", QVariant::fromValue(bridge));
    delete _bridge.data();
    _bridge = bridge;
    _viewModel = std::move(viewModel);
}

} // namespace Kestrova::Views::Toolbar
