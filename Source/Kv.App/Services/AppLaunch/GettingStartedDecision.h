#pragma once

#include <cstdint>
#include <memory>

namespace Kestrova::AppData {
class AppModelInstance;
}
namespace Kestrova::Services {
class TestingOverrides;
}

namespace Kestrova::Services::AppLaunch {

// Whether a launch shows the getting-started flow: on a first launch (or
// when onboarding is forced), to a user who is not signed in and has seen
// neither step, outside enterprise deployments.
struct GettingStartedDecision
{
    bool IsForceOnboarding = false;
    std::uint32_t TimesLaunched = 0;
    bool HasSeenGettingStartedForm = false;
    bool HasSeenGettingStartedSignupForm = false;
    bool IsLoggedIn = false;
    bool IsEnterprise = false;
    // The testing override that shows it whatever the rest says.
    bool IsForcedToShow = false;

    // From the settings, the user's account state and the overrides.
    static GettingStartedDecision From(AppData::AppModelInstance& appModel, const TestingOverrides* overrides);

    bool IsDue() const;
    // Logs "ShowGettingStarted is {0}" with the decision's inputs and
    // answers whether the flow is shown (due or forced).
    bool LogAndDecide() const;
};

} // namespace Kestrova::Services::AppLaunch
