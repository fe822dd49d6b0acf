#pragma once

#include <QQuickItem>

#include <functional>
#include <memory>

namespace Kestrova::AppData {
class AppModelInstance;
}
namespace Kestrova::Services {
class ICampaign;
class ILoginService;
class INavigationService;
class TestingOverrides;
} // namespace Kestrova::Services

namespace Kestrova::Views::Screens::Walkthrough {

// One getting-started page the splash hosts.
class IGettingStartedPage
{
public:
    virtual ~IGettingStartedPage() = default;
    virtual QQuickItem* Item() const = 0;
    // The sign-up page's entrance.
    virtual void StartEntranceAnimation() {}
    // The getting-started page's next step.
    virtual void DoNext() {}
    // The keyboard's way out (Esc): true when the page took it as the user
    // passing the step, false when the page has no such way.
    virtual bool TrySkip() { return false; }
};

// What the pages are made with.
struct GettingStartedContext
{
    std::shared_ptr<AppData::AppModelInstance> AppModel;
    std::shared_ptr<Services::ILoginService> LoginService;
    std::shared_ptr<Services::INavigationService> NavigationService;
    std::shared_ptr<Services::ICampaign> Campaign;
    std::shared_ptr<Services::TestingOverrides> TestingOverrides;
    // Whether the sign-in service answered when the flow began: only then
    // may a forced onboarding make signing in the only way on.
    bool IsSignInServiceAnswering = false;
};

// The makers of the sign-up and getting-started pages, registered by their
// owner; a missing maker skips its page. Each page calls exit when left.
struct GettingStartedPageFactories
{
    using Maker = std::function<std::shared_ptr<IGettingStartedPage>(const GettingStartedContext&, std::function<void()> exit)>;
    Maker CreateSignup;
    Maker CreateGettingStarted;
};

} // namespace Kestrova::Views::Screens::Walkthrough
