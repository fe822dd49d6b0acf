#pragma once

#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services {
class IProgressReporter;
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
    ~Bootstrapper();

private:
    Shared::Types::Async::SharedTask<void> CreateAppContext(std::shared_ptr<Scope> scope,
                                                            std::shared_ptr<IProgressReporter> progressReporter);

    void InitialiseFileLogging(const std::shared_ptr<Container>& container);

    Shared::Types::Async::AsyncLock<> _locker;
    bool _isBootstrapped = false;
    // The file sink of "v2/Logs/Log.dat", attached while file logging is on.
    std::shared_ptr<Shared::Diagnostics::Logging::FileLoggingService> _fileLogging;
    Shared::Types::Framework::EventConnection _fileLogModeWatch;
};

} // namespace Kestrova::Services::AppLaunch
