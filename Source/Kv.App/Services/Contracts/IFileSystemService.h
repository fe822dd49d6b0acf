#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// The application's file system and remembered files. Only what start-up calls is declared here;
// its owner declares the rest.
class IFileSystemService
{
public:
    virtual ~IFileSystemService() = default;

    virtual Shared::Types::Async::SharedTask<void> ClearFutureAccess() = 0;
};

} // namespace Kestrova::Services
