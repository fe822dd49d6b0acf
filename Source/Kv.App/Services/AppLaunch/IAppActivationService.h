#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserFile;
}

namespace Kestrova::Services::AppLaunch {

// The application's side of an activation's requests: each is carried out
// in the window that suits it.
class IAppActivationService
{
public:
    virtual ~IAppActivationService() = default;

    // Files handed to the program from outside, by path.
    virtual Shared::Types::Async::SharedTask<void> OpenFilesFromActivation(QStringList paths) = 0;
    // A file the program already knows, such as a pinned launcher's.
    virtual Shared::Types::Async::SharedTask<void>
    OpenFileFromActivation(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file) = 0;
    virtual Shared::Types::Async::SharedTask<void> OpenCloudFileFromActivation(QString cloudId) = 0;
    virtual Shared::Types::Async::SharedTask<void> AcceptInviteFromActivation(QString inviteId) = 0;
    virtual Shared::Types::Async::SharedTask<void> ConsumeLinkFromActivation(QString linkId) = 0;
    virtual Shared::Types::Async::SharedTask<void> LaunchLogin() = 0;
    virtual Shared::Types::Async::SharedTask<void> LaunchDocBuilder() = 0;
};

} // namespace Kestrova::Services::AppLaunch
