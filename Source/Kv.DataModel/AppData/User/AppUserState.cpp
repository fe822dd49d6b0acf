/*
 * Takes in the cloud state and the anonymous user id.
 */
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::AppData::User {

void AppUserState::FinaliseConstruction(std::shared_ptr<IAppCloudState> appCloudState, QString anonymousUserId)
{
    // Checked before either member is written, so a null argument leaves both unchanged.
    if (!appCloudState)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appCloudState"));
    _cloud = std::move(appCloudState);
    _anonymousUserId = std::move(anonymousUserId);
}

} // namespace Kestrova::AppData::User
