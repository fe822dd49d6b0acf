#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::AppLaunch::NullServices {

Shared::Types::Async::SharedTask<void> Completed()
{
    Shared::Types::Async::TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

Shared::Types::Async::SharedTask<IFiles::OpenResponse> Files::Open(std::shared_ptr<UserFile>, QString, bool)
{
    co_return OpenResponse::Create(Controllers::ContextResponseType::NotFound);
}

Shared::Types::Async::SharedTask<QList<IFiles::PickedHost>> Files::OpenFilesViaFileBrowser(HostCreated, bool,
                                                                                            Enumerations::AcceptedFiles)
{
    co_return QList<PickedHost>();
}

} // namespace Kestrova::Services::AppLaunch::NullServices
