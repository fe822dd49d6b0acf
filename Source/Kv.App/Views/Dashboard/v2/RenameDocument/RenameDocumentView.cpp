/*
 * Builds the QML face of the rename dialog around its view model and hands the item over for
 * retirement when the view goes. The picture source is installed before the face is created,
 * because the view model publishes its thumbnail through that source.
 */
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::RenameDocument {

RenameDocumentView::RenameDocumentView(std::shared_ptr<RenameDocumentViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // Pictures come from memory, on the UI thread.
    BlankDocument::TemplatePictures::Install(*Shared::Services::Controls::TemplateEngine::For(nullptr));
    // The model is checked by now, so the bindings have something to read from the start.
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("rename document dialog"));
    // With C++ ownership the QML engine's garbage collector leaves the item alone while the view
    // holds it.
    if (_face)
        QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
}

RenameDocumentView::~RenameDocumentView()
{
    // The engine will not delete the item, so the view has to give it up here.
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Dashboard::v2::RenameDocument
