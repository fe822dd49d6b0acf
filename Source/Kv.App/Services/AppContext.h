#pragma once

#include "Kv.App/Services/Contracts/IAppSettings.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IAppContext.h"

#include <atomic>

namespace Kestrova::Services {

class AppContext final : public IAppContext
{
public:
    // Throws ArgumentNullException naming the first null argument, in the
    // order filesController, documentsController, campaignController,
    // analyticsController, fileSystemService, appSettings.
    AppContext(std::shared_ptr<ICampaign> campaignController, std::shared_ptr<IAnalytics> analyticsController,
               std::shared_ptr<IFiles> filesController, std::shared_ptr<IDocumentsController> documentsController,
               std::shared_ptr<IFileSystemService> fileSystemService, std::shared_ptr<IAppSettings> appSettings);

    // Runs once per context. A FatalStartupException passes through; any
    // other failure becomes one ("Failed when initializing controllers.")
    // with the failure inside.
    Shared::Types::Async::SharedTask<void> InitializeControllers(
        std::shared_ptr<IProgressReporter> progressReporter) override;
    std::shared_ptr<IFiles> Files() const override { return _filesController; }
    std::shared_ptr<IAnalytics> Analytics() const override { return _analyticsController; }
    std::shared_ptr<ICampaign> Campaign() const override { return _campaignController; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _resetRequested; }
    Shared::Types::Async::SharedTask<void> Suspend() override;
    Shared::Types::Async::SharedTask<void> Reset() override;

    bool IsInitialized() const { return _isInitialized; }

private:
    std::atomic<bool> _isInitialized = false;
    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IFiles> _filesController;
    std::shared_ptr<IAnalytics> _analyticsController;
    std::shared_ptr<IAppSettings> _appSettings;
    std::shared_ptr<IDocumentsController> _documentsController;
    std::shared_ptr<ICampaign> _campaignController;
    Shared::Types::Framework::Event<> _resetRequested;
};

} // namespace Kestrova::Services
