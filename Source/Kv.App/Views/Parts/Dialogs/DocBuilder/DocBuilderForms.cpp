#include "Kv.App/Views/Parts/Dialogs/DocBuilder/DocBuilderForms.h"

#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Parts::Dialogs::DocBuilder {

namespace {

QQuickItem* CreateBuilderFormFace(QQmlEngine& engine, const char* markup, Shared::Foundation::Qml::BoundViewModel viewModel,
                                  QQuickItem* parent)
{
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel));
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(markup)));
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

} // namespace

QQuickItem* CreateDocBuilderFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                     QQuickItem* parent)
{
    using Shared::Foundation::Qml::BoundViewModel;
    if (auto progress = std::dynamic_pointer_cast<ViewModels::Dialogs::DocBuilderProgressFormViewModel>(form))
        return CreateBuilderFormFace(engine, "qrc:/Kestrova/App/Views/Parts/Dialogs/DocBuilder/DocBuilderProgressForm.qml",
                                     BoundViewModel::From(progress), parent);
    if (auto filter = std::dynamic_pointer_cast<ViewModels::Dialogs::DocBuilderFilterFormViewModel>(form))
        return CreateBuilderFormFace(engine, "qrc:/Kestrova/App/Views/Parts/Dialogs/DocBuilder/DocBuilderFilterForm.qml",
                                     BoundViewModel::From(filter), parent);
    return nullptr;
}

} // namespace Kestrova::Views::Parts::Dialogs::DocBuilder
