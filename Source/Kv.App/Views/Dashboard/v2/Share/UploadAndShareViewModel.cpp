/*
 * Holds what the user enters before sharing and decides when the invitation may go out. Finished
 * addresses are in _emails and the text still being typed is in _currentEmail; a change to either
 * refreshes SendInviteCommand, whose check runs ValidEmails over both. Running the command only
 * sets a flag and closes the modal, so the result is read from this object afterwards.
 */
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/StringExtensions.h"

namespace Kestrova::Views::Dashboard::v2::Share {

using Shared::Types::StringExtensions;

UploadAndShareViewModel::UploadAndShareViewModel(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                                                 QString title, QImage thumbnail)
    : SendInviteCommand([this] { DoSendInvite(); }, [this] { return CanSendInvite(); })
    , _modalService(std::move(modalService))
    , _title(std::move(title))
    , _thumbnail(std::move(thumbnail))
{
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
    _emailsChanged = _emails->CollectionChanged.Subscribe([this](const auto&) { SendInviteCommand.Refresh(); });
}

void UploadAndShareViewModel::SetCurrentEmail(const QString& value)
{
    SetValue(_currentEmail, value, [this](const QString&) { SendInviteCommand.Refresh(); }, "CurrentEmail");
}

QStringList UploadAndShareViewModel::AllEmails() const
{
    QStringList all = _emails->ToList();
    // The typed text counts as a last entry even when empty: two finished addresses and an empty
    // box give three strings. Callers that need usable addresses take ValidEmails.
    all.append(_currentEmail);
    return all;
}

QStringList UploadAndShareViewModel::ValidEmails() const
{
    QStringList valid;
    for (const QString& email : AllEmails()) {
        if (StringExtensions::IsValidEmailAddress(email))
            valid.append(email);
    }
    return valid;
}

Cloud::Enumerations::UserRole UploadAndShareViewModel::SelectedRole() const
{
    // The index is resolved against UserRoles, the same source the page fills its drop-down from,
    // so the two orders must agree.
    return Common::UserRoleViewItem::RoleAt(UserRoles(), _selectedRoleIndex);
}

void UploadAndShareViewModel::DoSendInvite()
{
    // Set before Close, so code that runs during the closing already sees it.
    _closedBySendingInvite = true;
    _modalService->Close();
}

const Shared::Foundation::Qml::BindingTable<UploadAndShareViewModel>& UploadAndShareViewModel::Bindings()
{
    using M = UploadAndShareViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Title", &M::Title)
                                  .Property("Thumbnail", &M::Thumbnail)
                                  .Property("CurrentEmail", &M::CurrentEmail, &M::SetCurrentEmail)
                                  .Property("SelectedRoleIndex", &M::SelectedRoleIndex, &M::SetSelectedRoleIndex)
                                  .Command("SendInviteCommand", &M::SendInviteCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Share
