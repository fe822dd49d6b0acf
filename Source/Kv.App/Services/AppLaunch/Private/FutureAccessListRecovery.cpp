/*
 * Connects the future-access-list recovery to the stores it works on, and runs it only when the
 * file system service reports corruption. MakeFutureAccessListRecoveryService hides the tab and
 * recent-files services behind four load and save functions, which translate between the stored
 * recent-files model and the recovery's own RecentFiles. RecoverFutureAccessListIfCorrupted checks
 * the flag, builds the service and awaits its work.
 */
#include "Kv.App/Services/AppLaunch/Private/FutureAccessListRecovery.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

namespace {

using Recovery = FutureAccessListRecoveryService;
using Shared::Types::Async::SharedTask;

// The store is taken by value so that the coroutine's frame keeps it alive across the await.
SharedTask<std::shared_ptr<const Recovery::RecentFiles>> ReadRecent(std::shared_ptr<IApplicationFileStoreOperations> files)
{
    auto reading = files->ReadRecentFiles();
    const auto model = co_await std::move(reading);
    // A null model is passed on as null; a model without tokens still gives a non-null result,
    // with an empty list.
    if (!model)
        co_return nullptr;
    co_return std::make_shared<const Recovery::RecentFiles>(Recovery::RecentFiles{model->Version, model->SourceFileAccessTokens});
}

SharedTask<void> WriteRecent(std::shared_ptr<IApplicationFileStoreOperations> files, Recovery::RecentFiles recent)
{
    auto writing = files->WriteRecentFiles(RecentFilesModel{recent.Version, recent.SourceFileAccessTokens});
    co_await std::move(writing);
}

} // namespace

FutureAccessListRecoveryService
MakeFutureAccessListRecoveryService(std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                                    std::shared_ptr<IFileSystemService> fileSystemService,
                                    std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations)
{
    // Checked here because the lambdas below dereference these two only later, when they are
    // called. Each lambda holds a shared_ptr copy, which keeps its service alive for as long as
    // the sources exist.
    Shared::Diagnostics::Guard::IsNotNull(tabPersistenceService, "tabPersistenceService");
    Shared::Diagnostics::Guard::IsNotNull(applicationFileOperations, "applicationFileOperations");
    Recovery::Sources sources;
    sources.LoadStubs = [tabPersistenceService] { return tabPersistenceService->LoadStubs(); };
    sources.SaveStubs = [tabPersistenceService](QList<Recovery::ContextDocStub> stubs) {
        return tabPersistenceService->SaveStubs(std::move(stubs));
    };
    sources.ReadRecentFiles = [applicationFileOperations] { return ReadRecent(applicationFileOperations); };
    sources.WriteRecentFiles = [applicationFileOperations](Recovery::RecentFiles recent) {
        return WriteRecent(applicationFileOperations, std::move(recent));
    };
    return Recovery(std::move(sources), std::move(fileSystemService));
}

SharedTask<void> RecoverFutureAccessListIfCorrupted(std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                                                    std::shared_ptr<IFileSystemService> fileSystemService,
                                                    std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations)
{
    // Comes first because the next line dereferences it. When the list is intact the task
    // completes there, before the other two arguments are checked or used.
    Shared::Diagnostics::Guard::IsNotNull(fileSystemService, "fileSystemService");
    if (!fileSystemService->GetIsFutureAccessListCorrupted())
        co_return;
    auto recovery = MakeFutureAccessListRecoveryService(std::move(tabPersistenceService), fileSystemService,
                                                        std::move(applicationFileOperations));
    // The recovery object is a local of this coroutine, so it stays alive until the task its
    // member returned has been awaited.
    auto recovering = recovery.RecoverFutureAccessList();
    co_await std::move(recovering);
}

} // namespace Kestrova::Services
