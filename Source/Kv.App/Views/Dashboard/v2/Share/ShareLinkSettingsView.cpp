/*
 * Shows the link settings in a shared page face, fed by the view model's title and thumbnail, and
 * passes theme changes on to the modal host. The view keeps the model alive for the face, whose
 * callbacks hold plain pointers.
 */
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Common/SharingPageFace.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::Dashboard::v2::Share {

ShareLinkSettingsView::ShareLinkSettingsView(std::shared_ptr<ShareLinkSettingsViewModel> viewModel,
                                             std::shared_ptr<ThemeApplicator> themeApplicator)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    // A plain pointer is enough: _viewModel is declared before _face and so outlives it.
    const auto* model = _viewModel.get();
    _face = std::make_unique<Common::SharingPageFace>(
        QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Share/ShareLinkSettingsView.qml")),
        new Shared::Foundation::Qml::ViewModelBridge(_viewModel), QStringLiteral("link settings"), themeApplicator,
        *_viewModel, [model] { return model->Title(); }, [model] { return model->Thumbnail(); });
    // Capturing this relies on the view owning the face that keeps the callback.
    _face->OnThemeChanged([this] { NotifyThemeChanged.Raise(); });
}

// Defined here because the header only forward-declares SharingPageFace, and unique_ptr needs the
// complete type to delete it.
ShareLinkSettingsView::~ShareLinkSettingsView() = default;

QQuickItem* ShareLinkSettingsView::Item() const
{
    return _face->Item();
}

} // namespace Kestrova::Views::Dashboard::v2::Share
