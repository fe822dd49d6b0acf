/*
 * Builds the new-document menu from its QML page and owns the resulting item until the view is
 * destroyed. The constructor checks its arguments, creates the item with a bridge to the view
 * model, takes ownership and registers it for the light theme.
 */
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::NewDocument {

NewDocumentView::NewDocumentView(std::shared_ptr<NewDocumentViewModel> viewModel,
                                 std::shared_ptr<ThemeApplicator> themeApplicator)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    _item = CreateFace(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/NewDocument/NewDocumentView.qml")),
                       QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(_viewModel),
                       QStringLiteral("new document menu"));
    // When the page could not be created the view still exists, but Item() gives null and no theme
    // is registered.
    if (!_item)
        return;
    // Keeps the QML engine's garbage collector from deleting the item; the destructor retires it
    // instead.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    themeApplicator->Register(_item, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);
}

NewDocumentView::~NewDocumentView()
{
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Dashboard::v2::NewDocument
