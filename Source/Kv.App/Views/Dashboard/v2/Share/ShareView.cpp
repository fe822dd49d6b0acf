/*
 * Builds the QML page of the share dialog around a ShareViewModel. The constructor checks its
 * arguments, hands the view model to a SharingPageFace through a bridge, then fills the controls
 * that need C++ objects: the address box and the two role drop-downs. Theme changes reported by
 * the face are passed on through NotifyThemeChanged.
 */
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"

#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Common/SharingPageFace.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::Share {

ShareView::ShareView(std::shared_ptr<ShareViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    // The lambdas below hold this plain pointer; _viewModel is declared before _face in the class,
    // so the face is destroyed first.
    const auto* model = _viewModel.get();
    _face = std::make_unique<Common::SharingPageFace>(
        QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Share/ShareView.qml")),
        new Shared::Foundation::Qml::ViewModelBridge(_viewModel), QStringLiteral("share dialog"), themeApplicator,
        *_viewModel, [model] { return model->Title(); }, [model] { return model->Thumbnail(); });
    _face->OnThemeChanged([this] { NotifyThemeChanged.Raise(); });
    if (auto* box = _face->Find<Themes::Controls::ItemsTextBox>(QStringLiteral("AddressBox"))) {
        box->SetItemValidator(&ShareViewModel::EmailValidator);
        // The box gets the view model's own collection, not a copy, so the addresses it commits
        // are the ones the send command checks.
        box->SetItems(_viewModel->EmailsPtr());
    }
    _face->SetRoleItems(QStringLiteral("InviteRoleDropDown"), _viewModel->UserRoles());
    _face->SetRoleItems(QStringLiteral("LinkRoleDropDown"), _viewModel->UserRoles());
}

// Defined here because the header only forward-declares SharingPageFace, and unique_ptr needs the
// complete type to delete it.
ShareView::~ShareView() = default;

QQuickItem* ShareView::Item() const
{
    return _face->Item();
}

QString ShareView::BackNavigationName() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("BackToInvite"));
}

} // namespace Kestrova::Views::Dashboard::v2::Share
