#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include "Kv.Shared.Document/Enums.h"

#include <QLocale>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Services {
class IProgressReporter;
}
namespace Kestrova::Services::Logging {
class FileLoggingService;
class StructuredLoggingService;
}
namespace Kestrova::Cloud::Services {
class ICloudUploadService;
class IUserDataUploadService;
}
namespace Kestrova::Services::CrashReporting {
class CrashReportingClient;
}

namespace Kestrova::Services::AppLaunch {

// Makes the application's services ready once, in their order: the data
// folders, the PDF back-end, the user and tool state, the open-document
// controllers with the restored tabs, then the workspace over them.
class Bootstrapper
{
public:
    using Container = Shared::Services::DependencyInjection::Container;
    using Scope = Shared::Services::DependencyInjection::Scope;

    // A second call does nothing. Throws ArgumentNullException ("container",
    // "mainWindowScope").
    Shared::Types::Async::SharedTask<void> DoBootstrap(std::shared_ptr<Container> container,
                                                       std::shared_ptr<Scope> mainWindowScope,
                                                       std::shared_ptr<IProgressReporter> progressReporter,
                                                       ActivationArguments activationArguments);

    bool IsBootstrapped() const { return _isBootstrapped; }

    // The orderly quit and a suspend: the log file written out, a last post
    // of the remote sink and the crash client, all within the bound, off the
    // caller's thread. The file sink stays attached and opens its file again
    // at the next event.
    Shared::Types::Async::SharedTask<void> FlushReporting(std::chrono::milliseconds bound);

    // The start-up options an activation carries ("ForceSaveAs="): the last
    // step of the bootstrap, and again for every later activation.
    static void ConfigureAppFromActivationArgs(Container& container, const ActivationArguments& activationArguments);

    // Starts the application again with these arguments and ends this
    // process; false when no new process could be started.
    using RestartHandler = std::function<bool(const QString& arguments)>;
    // The fatal start-up dialog's two ways out. Without them the close
    // exits with 1 and the restart starts nothing and exits.
    void SetExitHandlers(std::function<void()> exit, RestartHandler restart)
    {
        _exit = std::move(exit);
        _restart = std::move(restart);
    }
    // The first start's paper and units: letter and inches in the United
    // States, A4 and metric everywhere else.
    struct RegionDefaults
    {
        Shared::Document::PageType DefaultBlankPageType;
        bool IsMetric;
    };
    static RegionDefaults RegionDefaultsFor(QLocale::Territory territory);

    // "Restarts={0} EnableFileLogging=True": what the restart passes on.
    static QString RestartArguments(std::uint32_t restartAttempts);
    ~Bootstrapper();

private:
    Shared::Types::Async::SharedTask<void> CreateAppContext(std::shared_ptr<Scope> scope,
                                                            std::shared_ptr<IProgressReporter> progressReporter,
                                                            std::uint32_t restartAttempts);
    Shared::Types::Async::SharedTask<void> ShowFatalFailure(std::shared_ptr<Scope> scope, std::exception_ptr failure,
                                                            std::uint32_t restartAttempts);

    void InitialiseFileLogging(const std::shared_ptr<Container>& container);
    void StartCrashReporting(const std::shared_ptr<Container>& container);
    void CreateAnalyticsService(const std::shared_ptr<Container>& container);

    Shared::Types::Async::AsyncLock<> _locker;
    bool _isBootstrapped = false;
    // The file sink of "v2/Logs/Log.dat", attached while file logging is on.
    std::shared_ptr<Logging::FileLoggingService> _fileLogging;
    std::shared_ptr<Logging::StructuredLoggingService> _remoteLogging;
    std::shared_ptr<Shared::Diagnostics::Logging::ILoggingService> _metricsLogging;
    std::shared_ptr<Shared::Diagnostics::Logging::ILoggingService> _crashLogging;
    std::shared_ptr<CrashReporting::CrashReportingClient> _crashClient;
    std::shared_ptr<Shared::Diagnostics::Logging::ILoggingService> _analyticsLogging;
    Shared::Types::Framework::EventConnection _fileLogModeWatch;
    std::shared_ptr<::Kestrova::Cloud::Services::ICloudUploadService> _cloudUploadService;
    std::shared_ptr<::Kestrova::Cloud::Services::IUserDataUploadService> _userDataUploadService;
    std::function<void()> _exit;
    RestartHandler _restart;
};

} // namespace Kestrova::Services::AppLaunch
