/*
 * Shows the prompt as a QML item bound to a shared view model, and retires that item when the view
 * is destroyed. The view keeps its own share of the model beside the one given to the bridge, so
 * the model lives at least as long as the view.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptView.h"

#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptViewModel.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::Tags {

PreAddingTagsPromptView::PreAddingTagsPromptView(QQmlEngine& engine, std::shared_ptr<PreAddingTagsPromptViewModel> viewModel,
                                         QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    // Checked before the bridge and the face are made, so a null view model leaves nothing behind
    // to undo.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreatePlacedFace(engine,
                             QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Tags/PreAddingTagsPromptView.qml")),
                             QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(_viewModel), parent,
                             QStringLiteral("prompt before tagging local files"));
}

PreAddingTagsPromptView::~PreAddingTagsPromptView()
{
    // The bridge goes with its face.
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
