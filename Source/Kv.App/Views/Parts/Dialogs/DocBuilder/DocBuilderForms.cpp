/*
 * Chooses the face for a document builder dialog from the operation's run-time type. The operation
 * is cast to each known view model in turn, and the first match is wrapped in a bridge and placed
 * under the parent.
 */
#include "Kv.App/Views/Parts/Dialogs/DocBuilder/DocBuilderForms.h"

#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>

namespace Kestrova::Views::Parts::Dialogs::DocBuilder {

QQuickItem* CreateDocBuilderFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                     QQuickItem* parent)
{
    using Shared::Foundation::Qml::ViewModelBridge;
    // A null form fails both casts and so ends in the same null result as an unrelated type. A
    // successful cast shares ownership with the caller's pointer.
    if (auto progress = std::dynamic_pointer_cast<ViewModels::Dialogs::DocBuilderProgressFormViewModel>(form))
        return CreatePlacedFace(engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/DocBuilder/DocBuilderProgressForm.qml")),
                                QStringLiteral("viewModel"), new ViewModelBridge(progress), parent,
                                QStringLiteral("build progress form"));
    if (auto filter = std::dynamic_pointer_cast<ViewModels::Dialogs::DocBuilderFilterFormViewModel>(form))
        return CreatePlacedFace(engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/DocBuilder/DocBuilderFilterForm.qml")),
                                QStringLiteral("viewModel"), new ViewModelBridge(filter), parent,
                                QStringLiteral("page filter form"));
    // Nothing has been created or placed at this point, so the caller has no cleanup to do.
    return nullptr;
}

} // namespace Kestrova::Views::Parts::Dialogs::DocBuilder
