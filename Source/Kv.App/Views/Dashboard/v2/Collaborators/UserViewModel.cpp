/*
 * Holds one person's row in a document's collaborator list and carries out the role change or
 * removal picked in its drop-down. Writes to the selected index, from the markup or from the row
 * itself, lead to ApplyOption, which stops if the entry matches _userRole and otherwise calls the
 * cloud service and then the data repository. While that runs, _isLoading blocks a second change,
 * and RecomputeEditable derives the edit flags from it, from ownership and from the online state.
 * The coroutines call shared_from_this, so a row must be owned by a shared_ptr before they run.
 */
#include "Kv.App/Views/Dashboard/v2/Collaborators/UserViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Collaborators {

using Cloud::Enumerations::UserRoleOptions;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

UserViewModel::UserViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                             std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                             std::shared_ptr<Cloud::IDataRepository> dataRepository,
                             std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                             std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                             Cloud::Data::DocumentUserDto user, bool isOwner, QString documentId)
    : _documentService(std::move(documentService))
    , _appCloudState(std::move(appCloudState))
    , _dataRepository(std::move(dataRepository))
    , _documentResourceService(std::move(documentResourceService))
    , _uiThreadService(std::move(uiThreadService))
    , _user(std::move(user))
    , _documentId(std::move(documentId))
    , _isOwner(isOwner)
{
    // The parameters have been moved from by now, so the checks look at the members.
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    _id = _user.Id;
    const auto me = _appCloudState->User();
    // Without a signed-in user, or with an empty id, the row is not "me"; the empty check also
    // keeps two empty ids from matching.
    _isMe = me && !_id.isEmpty() && me->Id() == _id;
    _userRole = _user.Role;
    _userRoleText = Common::UserRoleViewItem::RoleName(_userRole);
    // Owner has no entry in the options, so IndexOfRole gives -1 and the row starts on 0; a
    // Collaborator starts on 1. The field is written directly, as the setter would run ApplyOption
    // during construction.
    _selectedUserRoleIndex = std::max(IndexOfRole(_userRole), 0);
    RecomputeEditable();
    // A weak_ptr to the row itself cannot be had inside the constructor, so this token stands for
    // its lifetime. It expires when _alive is destroyed with the row.
    std::weak_ptr<bool> alive = _alive;
    _cloudStateChanged = _appCloudState->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (name != u"IsAvailableOnlineApi")
            return;
        // The flags are bound to the UI, so they are recomputed through the UI thread service and
        // not on whichever thread raised the change.
        _uiThreadService->Invoke(
            [this, alive] {
                // The row may be gone by the time this call runs; the token is tested before the
                // captured pointer is used.
                if (alive.lock())
                    RecomputeEditable();
            },
            true);
    });
}

UserViewModel::~UserViewModel()
{
    // The handler reaches the UI thread service through this, so it is cut off before any member
    // is destroyed.
    _cloudStateChanged.Disconnect();
}

std::shared_ptr<UserViewModel> UserViewModel::Create(
    std::shared_ptr<Cloud::Services::IDocumentService> documentService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, Cloud::Data::DocumentUserDto user, bool isOwner,
    QString documentId)
{
    auto row = std::make_shared<UserViewModel>(std::move(documentService), std::move(appCloudState),
                                               std::move(dataRepository), std::move(documentResourceService),
                                               std::move(uiThreadService), std::move(user), isOwner, std::move(documentId));
    // Start has to wait for make_shared to return: LoadProfilePic calls shared_from_this, which
    // throws std::bad_weak_ptr while no shared_ptr owns the row.
    row->Start();
    return row;
}

void UserViewModel::Start()
{
    FireAndForget(LoadProfilePic(), QStringLiteral("Unable to load a collaborator's picture"));
}

SharedTask<void> UserViewModel::LoadProfilePic()
{
    // Keeps the row alive while the download is suspended, even if the list drops it meanwhile.
    auto self = shared_from_this();
    try {
        auto loading = _documentResourceService->GetUserProfile(_documentId, _user);
        QImage picture = co_await std::move(loading);
        SetValue(_profilePic, std::move(picture), "ProfilePic");
    } catch (...) {
        // No picture: the row shows none.
    }
}

// Gives the role's position in AvailableUserOptions: 0 for Reader, 1 for Collaborator, -1 for
// Owner, which cannot be granted here.
int UserViewModel::IndexOfRole(UserRole role)
{
    const RoleItems options = Common::UserRoleViewItem::AvailableUserOptions();
    for (int i = 0; i < options.size(); ++i) {
        // The removal entry also carries Reader, so it is ruled out by its option and can't be
        // taken for a role.
        if (options[i]->Option() != UserRoleOptions::Delete && options[i]->Role() == role)
            return i;
    }
    return -1;
}

void UserViewModel::RecomputeEditable()
{
    SetValue(_isUserRoleEditable, _isOwner && !_isMe && _appCloudState->IsAvailableOnlineApi(), "IsUserRoleEditable");
    // Reads the flag set just above, so the order matters. During a change on an owner's online
    // row, IsUserRoleEditable stays true while CanChangeUserRole is false.
    SetValue(_canChangeUserRole, _isUserRoleEditable && !_isLoading, "CanChangeUserRole");
}

void UserViewModel::SetIsLoading(bool value)
{
    SetValue(_isLoading, value, [this](bool) { RecomputeEditable(); }, "IsLoading");
}

void UserViewModel::SetUserRole(UserRole value)
{
    SetValue(_userRole, value, [this](UserRole role) {
        // The text shows where no drop-down does (others' view, offline):
        // it follows the role, or it would show one the person no longer has.
        SetValue(_userRoleText, Common::UserRoleViewItem::RoleName(role), "UserRoleText");
        // This is -1 for Owner, an index ApplyOption ignores as out of range.
        const int index = IndexOfRole(role);
        SetSelectedUserRoleIndex(_selectedUserRoleIndex < 0 ? 0 : index);
    }, "UserRole");
}

void UserViewModel::SetSelectedUserRoleIndex(int value)
{
    SetValue(_selectedUserRoleIndex, value, [this](int index) {
        FireAndForget(ApplyOption(index), QStringLiteral("Unable to change a collaborator's role"));
    }, "SelectedUserRoleIndex");
}

// Applies the entry at index. The checks run from cheapest to strictest: an index outside the
// list, then the role already held, then a row that may not change. Only past them is anything
// sent.
SharedTask<void> UserViewModel::ApplyOption(int index)
{
    const RoleItems options = UserRoles();
    if (index < 0 || index >= options.size())
        co_return;
    const auto entry = options[index];
    const bool remove = entry->Option() == UserRoleOptions::Delete;
    // Re-selecting the current role ends here, which is what stops the resets below from starting
    // another change.
    if (!remove && entry->Role() == _userRole)
        co_return;
    // For example, on an offline Reader row a choice of 1 is put back to 0; the nested
    // ApplyOption(0) then finds Reader equal to _userRole and returns.
    if (!_isUserRoleEditable || _isLoading) {
        // Only an editable, idle row applies a choice.
        SetSelectedUserRoleIndex(IndexOfRole(_userRole));
        co_return;
    }
    // Held until the coroutine ends, since members are used after every await.
    auto self = shared_from_this();
    SetIsLoading(true);
    SetValue(_errorText, QString(), "ErrorText");
    try {
        if (remove) {
            // The service goes first, so if it refuses, the repository is left untouched; the role
            // change below keeps the same order.
            auto revoking = _documentService->RevokeUser(_documentId, _id);
            co_await std::move(revoking);
            auto removing = _dataRepository->RemoveDocumentUser(_documentId, _id);
            co_await std::move(removing);
        } else {
            auto changing = _documentService->ChangeUserRole(_documentId, _id, entry->Role());
            co_await std::move(changing);
            auto storing = _dataRepository->UpdateDocumentUserRole(_documentId, _id, entry->Role());
            co_await std::move(storing);
            _user.Role = entry->Role();
        }
    } catch (...) {
        // A handler may not contain co_await, so the recovery consists of plain calls.
        Logger::WithProperty(QStringLiteral("documentId"), _documentId)
            .WithProperty(QStringLiteral("userId"), _id)
            .WithException(std::current_exception())
            .AsError(remove ? QStringLiteral("Failed to delete user") : QStringLiteral("Failed to change user role"))
            .Write();
        SetIsLoading(false);
        // The drop-down goes back to the role the person still has.
        SetSelectedUserRoleIndex(IndexOfRole(_userRole));
        SetValue(_errorText,
                 Localizer::LocalizeByKeyOrDefault(remove ? QStringLiteral("CollaboratorRemoveFailed")
                                                          : QStringLiteral("CollaboratorRoleChangeFailed")),
                 "ErrorText");
        co_return;
    }
    SetIsLoading(false);
}

const Shared::Foundation::Qml::BindingTable<UserViewModel>& UserViewModel::Bindings()
{
    using M = UserViewModel;
    // Built on first use and then shared by all rows. The names have to match those passed to
    // SetValue, and only SelectedUserRoleIndex has a setter, so it is the one entry through which
    // the markup can start a change.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Id", &M::Id)
                                  .Property("Name", &M::Name)
                                  .Property("Email", &M::Email)
                                  .Property("ProfilePic", &M::ProfilePic)
                                  .Property("UserRole", &M::Role)
                                  .Property("SelectedUserRoleIndex", &M::SelectedUserRoleIndex,
                                            &M::SetSelectedUserRoleIndex)
                                  .Property("IsUserRoleEditable", &M::IsUserRoleEditable)
                                  .Property("CanChangeUserRole", &M::CanChangeUserRole)
                                  .Property("IsLoading", &M::IsLoading)
                                  .Property("UserRoleText", &M::UserRoleText)
                                  .Property("ErrorText", &M::ErrorText);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
