#pragma once

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Testing {
struct TestingOverrides;
}

namespace Kestrova::Services {

// Starts the workspace's rating workflow once, after a saved copy or after
// some time on screen, for users who have launched the application often.
class InAppRatingTriggerService : public std::enable_shared_from_this<InAppRatingTriggerService>
{
public:
    static constexpr std::chrono::minutes TimedDelay{10};
    static constexpr std::chrono::milliseconds SaveAsDelay{2500};
    // Launches after which the trigger is made.
    static constexpr uint32_t RequiredLaunches = 11;

    // None when the user saw the workflow or launched fewer than eleven
    // times, unless the testing overrides require the trigger; overrides
    // read from a file set the timed delay in minutes, none when it is 0 or
    // less. Throws ArgumentNullException naming a null argument.
    static std::shared_ptr<InAppRatingTriggerService>
    CreateIfRequired(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                     const Shared::Types::Framework::Event<>& saveAsCompleted,
                     std::shared_ptr<IUIThreadService> uiThreadService, std::function<void()> beginWorkflowCallback,
                     std::shared_ptr<const AppData::Testing::TestingOverrides> overrides = nullptr);

    ~InAppRatingTriggerService();

    // Raised once, after the workflow was started.
    Shared::Types::Framework::Event<InAppRatingTriggerService*> ServiceComplete;

private:
    InAppRatingTriggerService(std::shared_ptr<IUIThreadService> uiThreadService,
                              std::function<void()> beginWorkflowCallback);
    // timedDelay: none for no timed trigger.
    void Start(const Shared::Types::Framework::Event<>& saveAsCompleted, std::optional<std::chrono::milliseconds> timedDelay);
    void StartInAppratingWorkflow();
    static void After(std::weak_ptr<InAppRatingTriggerService> weak, std::chrono::milliseconds delay,
                      std::stop_token stop);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::function<void()> _beginWorkflowCallback;
    std::mutex _cancellationLock;
    bool _started = false;
    std::stop_source _timedLaunchCancellationSource;
    std::stop_source _saveAsCancellationSource;
    Shared::Types::Framework::EventConnection _saveAsConnection;
};

} // namespace Kestrova::Services
