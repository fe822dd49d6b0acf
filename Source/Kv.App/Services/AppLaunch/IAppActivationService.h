#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

namespace Kestrova::Services::AppLaunch {

// The application's side of an activation's cloud requests: each is carried
// out in the window that suits it.
class IAppActivationService
{
public:
    virtual ~IAppActivationService() = default;

    virtual Shared::Types::Async::SharedTask<void> OpenCloudFileFromActivation(QString cloudId) = 0;
    virtual Shared::Types::Async::SharedTask<void> AcceptInviteFromActivation(QString inviteId) = 0;
    virtual Shared::Types::Async::SharedTask<void> ConsumeLinkFromActivation(QString linkId) = 0;
    virtual Shared::Types::Async::SharedTask<void> LaunchLogin() = 0;
};

} // namespace Kestrova::Services::AppLaunch
