#pragma once

#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData::User {

// The signed-in user's cloud state; its owner declares the other members.
// PropertyChanged names the value that changed ("IsUserAvailable" when a
// user is set or cleared, "User" when the signed-in user changed).
class IAppCloudState : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    virtual ~IAppCloudState() = default;

    // Empty while nobody is signed in.
    virtual QString UserId() const = 0;
    // The signed-in user, none while nobody is signed in. Until the cloud
    // state keeps the user's record, a user of the signed-in id alone.
    virtual std::shared_ptr<const Cloud::Data::AuthenticatedUser> User() const
    {
        const QString id = UserId();
        if (id.isEmpty())
            return nullptr;
        return std::make_shared<const Cloud::Data::AuthenticatedUser>(id, QString(), QString(), QString(), QString(),
                                                                      QString(), QString());
    }
};

// The user part of the state model.
class AppUserState
{
public:
    // The second construction phase, once at start-up; throws
    // ArgumentNullException ("appCloudState").
    void FinaliseConstruction(std::shared_ptr<IAppCloudState> appCloudState, QString anonymousUserId);

    // Handed to every new document host.
    const std::shared_ptr<IAppCloudState>& Cloud() const { return _cloud; }
    const QString& AnonymousUserId() const { return _anonymousUserId; }
    AppUserKestrovaAccountSystemState& KestrovaAccount() { return _account; }
    const AppUserKestrovaAccountSystemState& KestrovaAccount() const { return _account; }

private:
    std::shared_ptr<IAppCloudState> _cloud;
    QString _anonymousUserId;
    AppUserKestrovaAccountSystemState _account;
};

} // namespace Kestrova::AppData::User
