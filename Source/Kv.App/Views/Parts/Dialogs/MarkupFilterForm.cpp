#include "Kv.App/Views/Parts/Dialogs/MarkupFilterForm.h"

#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Parts::Dialogs {

QQuickItem* CreateMarkupFilterFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                       QQuickItem* parent)
{
    auto filter = std::dynamic_pointer_cast<ViewModels::Dialogs::MarkupFilterFormViewModel>(form);
    if (!filter)
        return nullptr;
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(filter);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/MarkupFilterForm.qml")));
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    auto* view = qobject_cast<QQuickItem*>(created);
    if (!view) {
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    bridge->setParent(view);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(parent);
    view->setParentItem(parent);
    return view;
}

} // namespace Kestrova::Views::Parts::Dialogs
