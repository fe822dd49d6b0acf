#pragma once

#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData::User {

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
