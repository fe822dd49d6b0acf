/*
 * Lets a test drive a real LeftSideBarViewModel with no real window behind it. SideBarWindow holds
 * the fakes and hands them to the bar in MakeBar; the test then sets their public fields, acts,
 * and reads the recorded calls back. Work posted to the UI thread is run by RunPosted, which
 * MakeBar and SetStrategy call before they return. A full-screen request stays open until the test
 * calls Answer, so the time in between can be examined too.
 */
#pragma once

// One window's side bar over the chrome fakes: its light-dismiss layer,
// release notes, full-screen window and chrome state are the test's.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"

namespace Kestrova::Views::Workspace::Chrome::Testing {

// Records the calls and keeps the latest callback. Stopping leaves the callback in place, and a
// dismissal does not count as a stop.
class BarLightDismiss final : public ::Kestrova::Services::IManagedLightDismissService
{
public:
    bool IsAwaitingLightDismiss() const override { return Awaiting; }
    void StartLightDismissDetection(std::function<void()> whenDismissed) override
    {
        Awaiting = true;
        ++Starts;
        Dismissed = std::move(whenDismissed);
    }
    void StopLightDismissDetection() override
    {
        Awaiting = false;
        ++Stops;
    }
    void DoLightDismiss() override
    {
        // Cleared before the callback runs, so code called from there already sees the detection
        // as ended.
        Awaiting = false;
        if (Dismissed)
            Dismissed();
    }
    bool Awaiting = false;
    int Starts = 0;
    int Stops = 0;
    std::function<void()> Dismissed;
};

class BarAppModel final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsStoreAndShareAvailable() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return Notes; }
    void SetNotes(int32_t value)
    {
        // The value is stored before the notice, so a listener that reads it back gets the new
        // number.
        Notes = value;
        RaisePropertyChanged(u"NumberOfAvailableReleaseNotes");
    }
    int32_t Notes = 0;
};

// A window whose full-screen answer the test gives.
class BarWindowFacade final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    // A plain function, not a coroutine: with Fails set, the exception leaves the call itself and
    // not the task. The attempt is recorded first, so refused requests are listed too.
    SharedTask<bool> TryEnterFullScreenMode(int attempts) override
    {
        Attempts.push_back(attempts);
        if (Fails)
            throw std::runtime_error("the window manager refused");
        // Each request gets a completion source of its own, which replaces the one before.
        Pending = std::make_shared<TaskCompletionSource<bool>>();
        return Pending->Task();
    }
    void ExitFullScreenMode() override
    {
        ++Exits;
        FullScreen.UpdateValue(false);
    }
    // The window's answer to the request that waits.
    void Answer(bool entered)
    {
        // Needs a waiting request. The source is moved out first, so code resumed by the result
        // can ask again and have its new request kept.
        auto pending = std::move(Pending);
        if (entered)
            FullScreen.UpdateValue(true);
        // Set after the mode has changed, so whoever awaits the task finds FullScreen already
        // true. A refusal leaves the mode as it was.
        pending->TrySetResult(entered);
    }

    Shared::Foundation::Observable<bool> FullScreen{false};
    std::shared_ptr<TaskCompletionSource<bool>> Pending;
    std::vector<int> Attempts;
    int Exits = 0;
    bool Fails = false;
};

class SideBarWindow : public ChromeWindow
{
public:
    SideBarWindow()
    {
        // The chrome state is completed before the UI model is built around it.
        Chrome->FinaliseConstruction(std::make_shared<::Kestrova::Services::NullCampaign>());
        UI = std::make_shared<AppData::UI::AppModelUI>(Settings, Display, std::make_shared<AppData::UI::ActiveScreenState>(),
                                                       Chrome, std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
                                                       std::make_shared<::Kestrova::Services::Tools::ToolbarState>());
    }

    // The two factories capture this window, so it must outlive the bar. Posted work is run before
    // the bar is handed over, leaving nothing pending from its construction.
    std::shared_ptr<LeftSideBarViewModel> MakeBar()
    {
        auto bar = std::make_shared<LeftSideBarViewModel>(
            Connection, LightDismiss, BarFacade, Flyouts, Workspace, NewWindows, UIThread, Notes, UI, Chrome, Settings, Cloud,
            Window, Flags, User, Display, Operations,
            [this](HostPtr host, std::shared_ptr<WorkspaceOperationsViewItem> operations) {
                return MakeActionItem(std::move(host), std::move(operations));
            },
            [this](std::shared_ptr<WorkspaceOperationsViewItem> operations) { return MakeProfile(std::move(operations)); });
        UIThread->RunPosted();
        return bar;
    }

    // Runs the posted work at once, so a test can check the bar straight after the call.
    void SetStrategy(Enumerations::ChromeRevealStrategy strategy)
    {
        Settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(strategy));
        UIThread->RunPosted();
    }

    // Members initialise in the order they are declared, after the base that supplies Settings. UI
    // stays null until the constructor's body, since it needs Chrome finished.
    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome = std::make_shared<AppData::Chrome::AppChromeState>(Settings);
    std::shared_ptr<AppData::UI::AppModelUI> UI;
    std::shared_ptr<BarLightDismiss> LightDismiss = std::make_shared<BarLightDismiss>();
    std::shared_ptr<BarAppModel> Notes = std::make_shared<BarAppModel>();
    std::shared_ptr<BarWindowFacade> BarFacade = std::make_shared<BarWindowFacade>();
    std::shared_ptr<AppData::AppModelFeatureFlags> Flags = std::make_shared<AppData::AppModelFeatureFlags>(Settings);
};

} // namespace Kestrova::Views::Workspace::Chrome::Testing
