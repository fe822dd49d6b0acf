/*
 * Lets the rules of `ChromeStateMachine` run in tests without a window, a real clock or usage
 * tracking. A test writes settings, chrome states or host values; the machine reacts, and its
 * effects are read back from the chrome state and from what the host recorded. Time moves when the
 * test advances the virtual clock, and a light dismiss happens when the test asks for it. Work
 * that arrives from a foreign thread is queued, and the test has to run it itself.
 */
#pragma once

#include "Kv.App/Views/Workspace/ChromeStateMachine.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Views::Workspace::Testing {

// The window and view around the chrome's rules, as plain values.
class FakeChromeHost final : public IChromeHost
{
public:
    double LeftSideBarWidth() const override { return SideBarWidth; }
    double LastMenuWidth() const override { return MenuWidth; }
    double LeftSideMenuWidth() const override { return MenuWidth; }
    double WindowHeight() const override { return Height; }
    Enumerations::ToolbarDockState ToolbarDockState() const override { return Toolbar; }
    bool IsModalActive() const override { return Modal; }
    bool IsDashboardActive() const override { return Dashboard; }
    QPointF PointerPosition() const override { return Pointer; }
    // Keeps the callback instead of watching for taps; a second start replaces the first callback
    // without running it.
    void StartLightDismiss(std::function<void()> dismissed) override
    {
        LightDismissed = std::move(dismissed);
        Awaiting = true;
    }
    // Drops the callback uncalled, so a later `Dismiss` does nothing.
    void StopLightDismiss() override
    {
        Awaiting = false;
        LightDismissed = nullptr;
    }
    bool IsLightDismissAwaiting() const override { return Awaiting; }
    void GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions) override
    {
        Last = names;
        LastWithTransitions = useTransitions;
        LastThread = QThread::currentThread();
        ++StateChanges;
    }
    void SetAutoDismissSpeedRatio(double ratio) override { SpeedRatio = ratio; }
    void ChromeLayoutChanged() override { ++LayoutChanges; }
    void RestartKeepAlive() override { ++KeepAlives; }

    // The user taps beside the menu.
    void Dismiss()
    {
        // The flag and the callback are cleared before the call, so a callback that starts a new
        // light dismiss keeps its new registration.
        Awaiting = false;
        auto dismissed = std::move(LightDismissed);
        LightDismissed = nullptr;
        if (dismissed)
            dismissed();
    }

    double SideBarWidth = 48;
    double MenuWidth = 300;
    double Height = 800;
    Enumerations::ToolbarDockState Toolbar = Enumerations::ToolbarDockState::FloatingTop;
    bool Modal = false;
    bool Dashboard = false;
    QPointF Pointer;
    bool Awaiting = false;
    std::function<void()> LightDismissed;
    ChromeVisualStateNames Last;
    bool LastWithTransitions = false;
    int StateChanges = 0;
    QThread* LastThread = nullptr;
    double SpeedRatio = 1.0;
    int LayoutChanges = 0;
    int KeepAlives = 0;
};

class SilentCampaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    Shared::Types::Async::SharedTask<void> TrackUserSession(::Kestrova::Enumerations::CampaignSessionEventLocation) override { co_return; }
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
};

// One window's chrome over settings in a temporary folder, in virtual time.
struct ChromeRig
{
    // Pass the settings of another rig to act out a restart over the same stored values. Without
    // them the rig creates its own files in `Dir`.
    explicit ChromeRig(std::shared_ptr<AppData::Settings::AppSettings> shared = nullptr)
        : Settings(shared ? std::move(shared)
                          : std::make_shared<AppData::Settings::AppSettings>(Dir.filePath("local.json"),
                                                                             Dir.filePath("roaming.json")))
    {
        Chrome->FinaliseConstruction(std::make_shared<SilentCampaign>());
    }

    void SetStrategy(Enumerations::ChromeRevealStrategy strategy)
    {
        Settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(strategy));
    }

    // The order of the members matters: `Dir` must exist before the settings take their paths from
    // it, and `Machine` comes last because it takes the members above it. It is also destroyed
    // first, while they are still alive.
    QTemporaryDir Dir;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome = std::make_shared<AppData::Chrome::AppChromeState>(Settings);
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    FakeChromeHost Host;
    QThread* Thread = QThread::currentThread();
    // Work posted from another thread waits here for the test's thread.
    std::vector<std::function<void()>> Posted;
    std::mutex PostedMutex;
    // Work runs at once on the thread that built the rig, so most tests see results directly after
    // a call. From another thread it is queued under the lock. The lambda captures `this`, which
    // holds because the mutex member keeps the rig from being copied or moved.
    ChromeStateMachine Machine{Chrome, Settings, Host, Time, [this](std::function<void()> work) {
                                   if (QThread::currentThread() == Thread) {
                                       work();
                                       return;
                                   }
                                   std::lock_guard lock(PostedMutex);
                                   Posted.push_back(std::move(work));
                               }};
};

} // namespace Kestrova::Views::Workspace::Testing
