#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

namespace Kestrova::Services::AppLaunch {

// One window's part of an activation: the work that needs its dialogs, its
// sign-in and its cloud open.
class IAppActivationWindowedService
{
public:
    virtual ~IAppActivationWindowedService() = default;

    virtual Shared::Types::Async::SharedTask<void> OpenCloudFileFromActivation(QString cloudId) = 0;
    virtual Shared::Types::Async::SharedTask<void> LaunchLogin() = 0;
    // Whether the cloud can be used now, after offering to sign in when not.
    virtual Shared::Types::Async::SharedTask<bool> EnsureLoginForDocumentOpenOperation() = 0;
};

} // namespace Kestrova::Services::AppLaunch
