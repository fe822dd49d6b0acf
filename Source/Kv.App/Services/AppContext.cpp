/*
 * Starts, suspends and resets the file and documents controllers as a unit. Start-up is
 * sequential, files before documents, with progress messages awaited in between; suspend and reset
 * start both controllers and join their tasks with WhenAll. An atomic flag lets only the first
 * start-up call do any work.
 */
#include "Kv.App/Services/AppContext.h"

#include "Kv.App/FatalStartupException.h"

#include "Kv.Shared.Types/Async/WhenAll.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::WhenAll;

AppContext::AppContext(std::shared_ptr<ICampaign> campaignController, std::shared_ptr<IAnalytics> analyticsController,
                       std::shared_ptr<IFiles> filesController,
                       std::shared_ptr<IDocumentsController> documentsController,
                       std::shared_ptr<IFileSystemService> fileSystemService,
                       std::shared_ptr<IAppSettings> appSettings)
{
    Guard::IsNotNull(filesController, "filesController");
    Guard::IsNotNull(documentsController, "documentsController");
    Guard::IsNotNull(campaignController, "campaignController");
    Guard::IsNotNull(analyticsController, "analyticsController");
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(appSettings, "appSettings");
    _fileSystemService = std::move(fileSystemService);
    _filesController = std::move(filesController);
    _analyticsController = std::move(analyticsController);
    _appSettings = std::move(appSettings);
    _documentsController = std::move(documentsController);
    _campaignController = std::move(campaignController);
}

SharedTask<void> AppContext::InitializeControllers(std::shared_ptr<IProgressReporter> progressReporter)
{
    // Testing and setting in one step keeps two overlapping calls from both starting. The flag is
    // set before the work and is not cleared on failure, so a later call returns at once without
    // waiting, and IsInitialized tells that start-up began, not that it finished.
    if (_isInitialized.exchange(true))
        co_return;
    try {
        auto reported = progressReporter->Report(QStringLiteral("Initializing File Controller"));
        co_await reported;
        auto files = _filesController->Initialize();
        co_await files;
        auto tools = progressReporter->Report(QStringLiteral("Initializing Tools"));
        co_await tools;
        auto loading = progressReporter->Report(QStringLiteral("Loading Documents"));
        co_await loading;
        auto documents = _documentsController->Initialize();
        co_await documents;
    } catch (const FatalStartupException&) {
        // Rethrown as it is; the handler below would otherwise wrap it in a second
        // FatalStartupException.
        throw;
    } catch (...) {
        throw FatalStartupException(QStringLiteral("Failed when initializing controllers."), std::current_exception());
    }
}

SharedTask<void> AppContext::Suspend()
{
    auto analytics = _analyticsController->Suspend();
    (void)analytics; // not awaited
    // This is a plain function, not a coroutine, so all three Suspend calls are made before it
    // returns and the caller waits only for these two.
    return WhenAll({_filesController->Suspend(), _documentsController->Suspend()});
}

SharedTask<void> AppContext::Reset()
{
    // Raised before the settings and controllers are reset, so the reset is announced ahead of the
    // changes.
    _resetRequested.Raise();
    _appSettings->DoReset();
    auto controllers = WhenAll({_filesController->Reset(), _documentsController->Reset()});
    co_await controllers;
    // Reached only after both controllers have reset; if waiting for them throws, the future
    // access list is left as it was.
    auto forgotten = _fileSystemService->ClearFutureAccess();
    co_await forgotten;
}

} // namespace Kestrova::Services
