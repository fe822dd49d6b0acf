/*
 * Builds the markup filter face when the given dialog operation is a markup filter form, binding
 * it through a generic view model bridge.
 */
#include "Kv.App/Views/Parts/Dialogs/MarkupFilterForm.h"

#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>

namespace Kestrova::Views::Parts::Dialogs {

QQuickItem* CreateMarkupFilterFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                       QQuickItem* parent)
{
    // The cast gives null both for a null form and for another type, so one test covers both.
    auto filter = std::dynamic_pointer_cast<ViewModels::Dialogs::MarkupFilterFormViewModel>(form);
    if (!filter)
        return nullptr;
    // The bridge is created only after the test, so the early return leaves nothing to free.
    return CreatePlacedFace(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/MarkupFilterForm.qml")),
                            QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(filter), parent,
                            QStringLiteral("markup filter form"));
}

} // namespace Kestrova::Views::Parts::Dialogs
