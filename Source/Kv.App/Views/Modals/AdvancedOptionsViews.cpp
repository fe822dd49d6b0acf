#include "Kv.App/Views/Modals/AdvancedOptionsViews.h"

#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Modals {

namespace {

template <typename TViewModel>
QQuickItem* Create(QQmlEngine& engine, std::shared_ptr<TViewModel> viewModel, const char* file, QQuickItem* parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Modals/") + QString::fromLatin1(file)));
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel));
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

QQuickItem* CreateAdvancedOptionsView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                      QQuickItem* parent)
{
    if (auto save = std::dynamic_pointer_cast<SaveAdvancedViewModel>(form))
        return Create(engine, std::move(save), "SaveAdvancedView.qml", parent);
    if (auto print = std::dynamic_pointer_cast<PrintAdvancedViewModel>(form))
        return Create(engine, std::move(print), "PrintAdvancedView.qml", parent);
    return nullptr;
}

} // namespace Kestrova::Views::Modals
