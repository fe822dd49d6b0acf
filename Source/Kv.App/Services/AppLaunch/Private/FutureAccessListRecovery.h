#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListRecoveryService.h"

#include <memory>

namespace Kestrova::Services {

class IApplicationFileStoreOperations;
class ITabPersistenceService;

// The future-access recovery over the persisted tabs ("v2/ActiveDocuments.json")
// and recent files ("v2/RecentFiles.json"). Throws ArgumentNullException
// naming a missing service.
FutureAccessListRecoveryService MakeFutureAccessListRecoveryService(
    std::shared_ptr<ITabPersistenceService> tabPersistenceService, std::shared_ptr<IFileSystemService> fileSystemService,
    std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations);

// Runs the recovery when the list cannot be read; what start-up awaits
// before the workspace is shown.
::Kestrova::Shared::Types::Async::SharedTask<void>
RecoverFutureAccessListIfCorrupted(std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                                   std::shared_ptr<IFileSystemService> fileSystemService,
                                   std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations);

} // namespace Kestrova::Services
