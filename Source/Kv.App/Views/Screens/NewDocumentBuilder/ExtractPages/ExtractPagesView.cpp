/*
 * Creates the QML item of the extract dialog, bound to its view model, and retires that item when
 * the view is destroyed. The view model is checked for null before use, and the destructor relies
 * on that when it cancels a running build.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridThumbnail.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

ExtractPagesView::ExtractPagesView(std::shared_ptr<ExtractPagesViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // Comes before the markup is loaded, because that markup shows the pages grid.
    PagesGridView::Register();
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("extract pages dialog"));
    // Keeps the QML engine's garbage collector from deleting the item, whose end is decided by
    // this class's destructor. The item is null if it could not be created.
    if (_item)
        QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

ExtractPagesView::~ExtractPagesView()
{
    // A dialog closed while its build runs stops that build: it would
    // otherwise open a tab, and close whatever modal shows by then.
    _viewModel->DoCancel();
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
