#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::Common {

// One entry of a role drop-down: a role to grant, or the removal of a
// person (which carries Reader and has no description).
class UserRoleViewItem final : public Shared::Foundation::ViewModelBase2
{
public:
    using UserRole = Cloud::Enumerations::UserRole;
    using UserRoleOptions = Cloud::Enumerations::UserRoleOptions;

    // Positions in both lists below.
    static constexpr int ReaderIndex = 0;
    static constexpr int CollaboratorIndex = 1;

    // Texts are looked up once, now; any other option sets only Option.
    explicit UserRoleViewItem(UserRoleOptions option);

    UserRole Role() const { return _userRole; }
    UserRoleOptions Option() const { return _option; }
    const QString& Title() const { return _title; }
    const QString& Description() const { return _description; }

    // Reader, Collaborator; a new list on every call.
    static QList<std::shared_ptr<UserRoleViewItem>> AvailableUserRoles();
    // Reader, Collaborator, Remove; a new list on every call.
    static QList<std::shared_ptr<UserRoleViewItem>> AvailableUserOptions();
    // The role at index of that list; Reader outside it.
    static UserRole RoleAt(const QList<std::shared_ptr<UserRoleViewItem>>& items, int index);
    // The localised name of a role, as a role text shows it.
    static QString RoleName(UserRole role);

    static const Shared::Foundation::Qml::BindingTable<UserRoleViewItem>& Bindings();

private:
    UserRole _userRole = UserRole::Reader;
    UserRoleOptions _option;
    QString _title;
    QString _description;
};

} // namespace Kestrova::Views::Dashboard::v2::Common
