/*
 * Puts a QML page around an UploadAndShareViewModel and presents it to the modal host as one item.
 * The constructor checks both arguments, builds the SharingPageFace, then connects the address box
 * and the role list to the view model. Afterwards the class only passes theme changes on and
 * returns the face's item.
 */
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareView.h"

#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Common/SharingPageFace.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/StringExtensions.h"

namespace Kestrova::Views::Dashboard::v2::Share {

UploadAndShareView::UploadAndShareView(std::shared_ptr<UploadAndShareViewModel> viewModel,
                                       std::shared_ptr<ThemeApplicator> themeApplicator)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    // The two getters below keep this bare pointer. _viewModel is declared before _face, so it is
    // destroyed after the face that holds them.
    const auto* model = _viewModel.get();
    _face = std::make_unique<Common::SharingPageFace>(
        QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Share/UploadAndShareView.qml")),
        new Shared::Foundation::Qml::ViewModelBridge(_viewModel), QStringLiteral("upload and share page"),
        themeApplicator, *_viewModel, [model] { return model->Title(); }, [model] { return model->Thumbnail(); });
    _face->OnThemeChanged([this] { NotifyThemeChanged.Raise(); });
    if (auto* box = _face->Find<Themes::Controls::ItemsTextBox>(QStringLiteral("AddressBox"))) {
        box->SetItemValidator(&Shared::Types::StringExtensions::IsValidEmailAddress);
        // The box shares the view model's own collection, whose changes refresh SendInviteCommand.
        box->SetItems(_viewModel->EmailsPtr());
    }
    _face->SetRoleItems(QStringLiteral("RoleDropDown"), _viewModel->UserRoles());
}

// Defined here because the header only forward-declares SharingPageFace, and unique_ptr needs the
// full type to delete it.
UploadAndShareView::~UploadAndShareView() = default;

QQuickItem* UploadAndShareView::Item() const
{
    return _face->Item();
}

} // namespace Kestrova::Views::Dashboard::v2::Share
