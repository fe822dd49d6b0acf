#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

class IFileSystemService;
class IStartMenuTileOperations;

// The file a pinned launcher started the program for: the file its token
// names in the future-access list. None for any other start, and for a
// token whose file is gone or cannot be read (logged).
::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>>
LaunchedFile(std::shared_ptr<IStartMenuTileOperations> tiles, std::shared_ptr<IFileSystemService> fileSystem,
             QString launchString);

} // namespace Kestrova::Services
