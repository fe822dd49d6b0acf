#include "Views/ContextTip/OverlayFakes.h"

#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.App/Views/Modals/MakeDefaultAppView.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewWin11.h"
#include "Kv.App/Views/Modals/StoryBoardRepeater.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

namespace Kestrova::Views::Modals {
namespace make_default_app_modal_test {

namespace Keys = AppData::Settings::Keys;
using Testing::QuickWindow;

// The count shows whether the system was asked, and how often; the task itself succeeds without
// waiting for anything.
class CountingSelector final : public Services::IDefaultApplicationSelector
{
public:
    QCoro::Task<bool> MakeDefault() override
    {
        ++Calls;
        co_return true;
    }
    bool CanMakeDefault() const override { return true; }
    int Calls = 0;
};

// The answer is read when the query runs, so a test can flip IsDefault between two activations and
// the next query sees the new value.
class Desktop final : public Testing::FixedOperatingSystemInfo
{
public:
    QCoro::Task<bool> IsKestrovaDefaultApp() override { co_return IsDefault; }
    bool IsDefault = false;
};

class Facade final : public Services::WindowManagement::IApplicationWindowPortableFacade
{
public:
    Shared::Types::Async::SharedTask<void> Show() override { co_return; }
};

// Begin only counts, and a frame never ends by itself. The test plays the clock by calling Finish,
// which makes the frame order deterministic.
class FakeStoryboard final : public IStoryboard
{
public:
    void Begin() override { ++Begun; }
    void Finish() { Completed.Raise(); }
    int Begun = 0;
};

class OpenModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class MakeDefaultAppModalTest : public Testing::Overlays::OverlayFixture
{
protected:
    // The order matters: the model takes the inherited settings, and the view model takes the
    // model pointer, which would still be null if the two were swapped.
    void SetUp() override
    {
        OverlayFixture::SetUp();
        model = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), settings,
                                                       std::make_shared<AppData::AppModelFeatureFlags>(settings));
        viewModel = MakeViewModel();
    }

    // The extension passed here is the text that closes the "MakeAppDefault.Never .pdf" campaign
    // event.
    std::shared_ptr<MakeDefaultAppViewModel> MakeViewModel()
    {
        return std::make_shared<MakeDefaultAppViewModel>(selector, model, ui, settings, analytics, campaign, false,
                                                         QStringLiteral(".pdf"));
    }
    // The modal is open as the modal service would leave it.
    void Open() { Shared::Types::Async::FireAndForget(screen->SetActiveModalView(modal), QStringLiteral("open")); }

    std::shared_ptr<CountingSelector> selector = std::make_shared<CountingSelector>();
    std::shared_ptr<AppData::AppModelApp> model;
    std::shared_ptr<MakeDefaultAppViewModel> viewModel;
    std::shared_ptr<OpenModal> modal = std::make_shared<OpenModal>();
    std::shared_ptr<Testing::Overlays::RecordingThemeApplicator> themes =
        std::make_shared<Testing::Overlays::RecordingThemeApplicator>();
};

TEST_F(MakeDefaultAppModalTest, EveryChangeOfTheBoxIsKeptAndReported)
{
    // Each value differs from the one before, and the setting is read back inside the loop, so a
    // write that is late or missing for either state fails at its own step.
    for (const bool ticked : {true, false, true, false}) {
        viewModel->SetIsDismissPromptPermanently(ticked);
        EXPECT_EQ(settings->Get(Keys::HasDismissedMakeAppDefault), ticked);
    }
    // Unticking reports the never-again choice as well.
    EXPECT_EQ(campaign->Events, QStringList(4, QStringLiteral("MakeAppDefault.Never .pdf")));
    // Four equal entries for two ticks and two unticks: comparing whole lists pins the count as
    // well as the text.
    EXPECT_EQ(analytics->Events, QStringList(4, QStringLiteral("7 MakeAppDefault.Never")));
}

TEST_F(MakeDefaultAppModalTest, YesTellsTheSystemAndLaterCloses)
{
    // Without an active modal the later null check would pass even if nothing had been closed.
    Open();
    Testing::WaitFor(viewModel->DoSelectDefaultApplication());
    EXPECT_EQ(selector->Calls, 1);
    EXPECT_TRUE(viewModel->IsYesClicked());
    // Yes leaves the modal open.
    EXPECT_EQ(screen->ActiveModalView(), modal);
    // The trailing space belongs to the expected text: unlike the Never event, nothing follows it
    // here.
    EXPECT_EQ(campaign->Events, QStringList{QStringLiteral("MakeAppDefault.Launch ")});

    viewModel->CommandRemindMeLater.Execute({});
    // No events are processed between the command and this check, so the close has to finish
    // within Execute.
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
    EXPECT_EQ(analytics->Events,
              (QStringList{QStringLiteral("7 MakeAppDefault.Launch"), QStringLiteral("7 MakeAppDefault.Later")}));
}

TEST_F(MakeDefaultAppModalTest, TheFramesLoopUntilStoppedAndTheFrameInProgressEnds)
{
    // The test keeps its own pointers so it can finish frames after handing them to the repeater.
    auto frames = std::vector<std::shared_ptr<FakeStoryboard>>{std::make_shared<FakeStoryboard>(),
                                                               std::make_shared<FakeStoryboard>(),
                                                               std::make_shared<FakeStoryboard>()};
    StoryBoardRepeater repeater({frames[0], frames[1], frames[2]});
    std::vector<int> shown;
    // Subscribed before Play, because Play itself reports frame 1 and a later subscriber would
    // miss it.
    auto connection = repeater.OnFrameChanged.Subscribe([&](int frame) { shown.push_back(frame); });

    repeater.Play();
    // Finishes indices 0, 1, 2, 0. With the 1 reported by Play, that gives 1, 2, 3, 1, 2: numbers
    // are one-based, and the end of the third frame wraps to the first.
    for (int i = 0; i < 4; ++i)
        frames[static_cast<std::size_t>(i % 3)]->Finish();
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2}));

    // Stopped mid-frame: that frame finishes, no other starts.
    repeater.Stop();
    // Index 1 is the frame in progress at the stop. Its end must not begin index 2, and finishing
    // the idle index 2 must not change anything either.
    frames[1]->Finish();
    frames[2]->Finish();
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2}));
    // The single start dates from the first pass; a 2 would mean the loop went on after Stop.
    EXPECT_EQ(frames[2]->Begun, 1);
    EXPECT_THROW(StoryBoardRepeater({frames[0], nullptr}), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(MakeDefaultAppModalTest, TheOlderViewStopsItsFramesWhenItLeavesTheWindow)
{
    QuickWindow window(600, 420);
    MakeDefaultAppView view(themes, viewModel);
    ASSERT_TRUE(view.Item());
    // An item can hold active focus only inside a window, so it is parented and events are
    // processed before the checks below.
    view.Item()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(view.Repeater());
    EXPECT_EQ(viewModel->FrameNumber(), QStringLiteral("1"));
    auto* yes = view.Item()->findChild<QQuickItem*>(QStringLiteral("_YesButton"));
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->hasActiveFocus());
    EXPECT_EQ(themes->Palettes.back(), Testing::Overlays::RecordingThemeApplicator::Palette::Dark);

    // Checked first so that the stopped state below is a change and not simply the initial state.
    EXPECT_FALSE(view.Repeater()->IsStopped());
    // Takes the item out of the window while the view stays alive, so its repeater can still be
    // queried.
    view.Item()->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(view.Repeater()->IsStopped());
}

TEST_F(MakeDefaultAppModalTest, TheNewerViewClosesOnActivationOnlyOnceTheDefault)
{
    auto desktop = std::make_shared<Desktop>();
    auto facade = std::make_shared<Facade>();
    QuickWindow window(600, 420);
    MakeDefaultAppViewWin11 view(ui, desktop, themes, facade, viewModel);
    ASSERT_TRUE(view.Item());
    view.Item()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    Open();

    facade->Activated.Raise(facade.get());
    // Lets queued work run before the negative check, which could otherwise pass merely because
    // the close had not happened yet.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(screen->ActiveModalView(), modal);

    desktop->IsDefault = true;
    facade->Activated.Raise(facade.get());
    // The default-app query is asynchronous, so the condition is polled up to a limit instead of
    // relying on one round of events.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return screen->ActiveModalView() == nullptr; }, 10000));
    // The other arguments worked above, so the null facade is what gets rejected.
    EXPECT_THROW(MakeDefaultAppViewWin11(ui, desktop, themes, nullptr, viewModel), Shared::Diagnostics::ArgumentNullException);
}

} // namespace make_default_app_modal_test
} // namespace Kestrova::Views::Modals
