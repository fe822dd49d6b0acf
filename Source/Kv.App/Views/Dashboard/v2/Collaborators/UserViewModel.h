#pragma once

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDocumentResourceService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Dashboard::v2::Collaborators {

// One person with access to a cloud document. The owner changes another
// person's role or removes them by choosing an entry of UserRoles; a change
// that fails puts the choice back on the role the record holds and says so.
class UserViewModel final : public Shared::Foundation::ViewModelBase2,
                            public std::enable_shared_from_this<UserViewModel>
{
public:
    using UserRole = Cloud::Enumerations::UserRole;
    using RoleItems = QList<std::shared_ptr<Common::UserRoleViewItem>>;

    // Throws ArgumentNullException ("documentService", "appCloudState",
    // "dataRepository", "documentResourceService", "uiThreadService").
    // Start() loads the picture; Create does both.
    UserViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                  std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                  std::shared_ptr<Cloud::IDataRepository> dataRepository,
                  std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                  std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, Cloud::Data::DocumentUserDto user,
                  bool isOwner, QString documentId);
    ~UserViewModel() override;

    static std::shared_ptr<UserViewModel>
    Create(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
           std::shared_ptr<Cloud::IDataRepository> dataRepository,
           std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, Cloud::Data::DocumentUserDto user,
           bool isOwner, QString documentId);

    const QString& Id() const { return _id; }
    const QString& FirstName() const { return _user.FirstName; }
    const QString& LastName() const { return _user.LastName; }
    const QString& Email() const { return _user.Email; }
    bool IsMe() const { return _isMe; }
    QString Extension() const { return _isMe ? QStringLiteral("(You)") : QString(); }
    QString Name() const { return FirstName() + QLatin1Char(' ') + LastName() + QLatin1Char(' ') + Extension(); }
    const QImage& ProfilePic() const { return _profilePic; }
    UserRole Role() const { return _userRole; }
    // Re-selects the drop-down for the new role.
    void SetUserRole(UserRole value);
    RoleItems UserRoles() const { return Common::UserRoleViewItem::AvailableUserOptions(); }
    int SelectedUserRoleIndex() const { return _selectedUserRoleIndex; }
    // A new index applies its entry: a role change or the removal.
    void SetSelectedUserRoleIndex(int value);
    bool IsOwner() const { return _isOwner; }
    // The role's name as the row was made; later changes show in the drop-down.
    const QString& UserRoleText() const { return _userRoleText; }
    bool IsUserRoleEditable() const { return _isUserRoleEditable; }
    bool CanChangeUserRole() const { return _canChangeUserRole; }
    bool IsLoading() const { return _isLoading; }
    // Why the last change failed; empty when it did not.
    const QString& ErrorText() const { return _errorText; }

    static int IndexOfRole(UserRole role);

    static const Shared::Foundation::Qml::BindingTable<UserViewModel>& Bindings();

private:
    void Start();
    void RecomputeEditable();
    void SetIsLoading(bool value);
    Shared::Types::Async::SharedTask<void> ApplyOption(int index);
    Shared::Types::Async::SharedTask<void> LoadProfilePic();

    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    Cloud::Data::DocumentUserDto _user;
    QString _documentId;
    QString _id;
    bool _isOwner = false;
    bool _isMe = false;
    QImage _profilePic;
    UserRole _userRole = UserRole::Reader;
    int _selectedUserRoleIndex = 0;
    bool _isUserRoleEditable = false;
    bool _canChangeUserRole = false;
    bool _isLoading = false;
    QString _errorText;
    QString _userRoleText;
    Shared::Types::Framework::EventConnection _cloudStateChanged;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
