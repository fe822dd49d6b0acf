#include "Views/ContextTip/OverlayFakes.h"

#include "AppStrings.h"

#include "Kv.App/Services/ITipService.h"
#include "Kv.App/Views/Parts/Walkthrough/Surface.h"
#include "Kv.App/Views/Screens/Walkthrough/Splash.h"
#include "Kv.App/Views/Screens/Walkthrough/TipsAndTricks/TipsAndTricks.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/SharedTaskWait.h"

namespace Kestrova::Views::Screens::Walkthrough {
namespace splash_screen_test {

using namespace std::chrono_literals;
using Testing::QuickWindow;
using Testing::Overlays::ShortcutCommand;

// Gives the same tip each time, so that TheTipShowsOnTheSplash can wait for a fixed text.
class OneTip final : public Services::ITipService
{
public:
    QCoro::Task<void> Initialize() override { co_return; }
    Services::TipResult GetRandomTip() override { return {QStringLiteral("Press the pen's button to erase."), 1}; }
};

// Counts the calls made on it and keeps the exit callback, so the test decides when a step ends.
// The page owns its item; Item() hands out a bare pointer that is good only while the page lives.
class Page final : public IGettingStartedPage
{
public:
    Page() : item(std::make_unique<QQuickItem>()) {}
    QQuickItem* Item() const override { return item.get(); }
    void StartEntranceAnimation() override { ++Entrances; }
    void DoNext() override { ++Steps; }
    std::unique_ptr<QQuickItem> item;
    // Empty until a factory has run, so the tests poll it to learn that the step was reached.
    std::function<void()> Exit;
    int Entrances = 0;
    int Steps = 0;
};

class SplashScreenTest : public Testing::Overlays::OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        Testing::UseAppStrings();
        // The app model and its feature flags share one settings object, so a test can change a
        // setting while an intro is already waiting.
        auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(),
                                                          settings, std::make_shared<AppData::AppModelFeatureFlags>(settings));
        user = std::make_shared<AppData::User::AppUserState>();
        model = std::make_shared<AppData::AppModelInstance>(app, std::make_shared<Services::Tools::ToolsState>(settings),
                                                            user, std::make_shared<AppData::Window::AppModelWindows>());
        GettingStartedPageFactories pages;
        pages.CreateSignup = [this](const GettingStartedContext&, std::function<void()> exit) {
            signup->Exit = std::move(exit);
            return signup;
        };
        pages.CreateGettingStarted = [this](const GettingStartedContext&, std::function<void()> exit) {
            gettingStarted->Exit = std::move(exit);
            ++gettingStartedMade;
            return gettingStarted;
        };
        // The factories are moved into the splash, so pages is not to be used after this. They
        // capture the fixture and return its shared pages, which is how a test reaches the page
        // the splash was given.
        splash = std::make_unique<Splash>(shortcuts, themes, std::move(pages), std::make_shared<OneTip>());
        ASSERT_TRUE(splash->Item());
        splash->Item()->setParentItem(window.Root());
        splash->Item()->setSize(QSizeF(800, 600));
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // The splash goes before the base fixture is taken down, while the window that its item
        // sits in is still there.
        splash.reset();
        OverlayFixture::TearDown();
    }

    // Gives null for an unknown name. Text() and Opacities() use the result directly, so they need
    // names that exist.
    QQuickItem* Part(const char* name) const { return splash->Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    QString Text(const char* name) const { return Part(name)->property("text").toString(); }
    QList<double> Opacities() const
    {
        QList<double> values;
        for (const char* name : {"tbProgressDescription", "tbProgressTextWarning", "tbProgressTextItemNumber",
                                 "tbProgressTextOfText", "tbProgressTextTotalItems"})
            values << Part(name)->opacity();
        return values;
    }
    // The 5 matches the number of names in Opacities(); a part added there needs a higher count
    // here, or the two lists can't be equal.
    static QList<double> All(double value) { return QList<double>(5, value); }
    // The update is started but not waited for, so the test can advance the time itself between
    // two reports.
    void Report(const QString& description, int current = 0, int total = 0)
    {
        Shared::Types::Async::FireAndForget(
            splash->UpdateLoadingState(Services::ProgressState(description, QString(), current, total)), QStringLiteral("report"));
        QuickWindow::ProcessEvents();
    }
    // The intro begins once the progress has faded out.
    Shared::Types::Async::SharedTask<void> Begin(Splash& on)
    {
        // Started before the time is advanced, since the fade-out is part of this call. The extra
        // 40 ms carry it past the end of the fade.
        auto intro = on.ShowGettingStarted(Context());
        Advance(Splash::FadeOutDuration + 40ms);
        return intro;
    }
    GettingStartedContext Context() const
    {
        GettingStartedContext context;
        context.AppModel = model;
        return context;
    }

    // Declared before splash and so destroyed after it, as members go in reverse order.
    QuickWindow window{800, 600};
    std::shared_ptr<Testing::Overlays::RecordingThemeApplicator> themes =
        std::make_shared<Testing::Overlays::RecordingThemeApplicator>();
    std::shared_ptr<AppData::User::AppUserState> user;
    std::shared_ptr<AppData::AppModelInstance> model;
    // Both pages live for a whole test and serve every splash made in it, so their counters and
    // callbacks carry over from one splash to the next.
    std::shared_ptr<Page> signup = std::make_shared<Page>();
    std::shared_ptr<Page> gettingStarted = std::make_shared<Page>();
    int gettingStartedMade = 0;
    std::unique_ptr<Splash> splash;
};

TEST_F(SplashScreenTest, ItemsAreCountedOnlyWhenThereAreTwoOrMore)
{
    struct Case
    {
        int current, total;
        QString number, of, count;
    };
    // The border lies between a total of 1 and 2: {1, 1} leaves the three counting texts empty,
    // {1, 2} fills them. A null QString compares equal to an empty text, so {} stands for "nothing
    // shown".
    const Case cases[] = {{0, 0, {}, {}, {}}, {1, 1, {}, {}, {}}, {1, 2, "1", "of", "2"}, {3, 12, "3", "of", "12"}};
    // One splash takes the rows in turn, so {3, 12} also shows that the texts of {1, 2} are
    // replaced.
    for (const auto& c : cases) {
        Report(QStringLiteral("Opening documents"), c.current, c.total);
        EXPECT_EQ(Text("tbProgressDescription"), QStringLiteral("Opening documents"));
        EXPECT_EQ(Text("tbProgressTextItemNumber"), c.number) << c.total;
        EXPECT_EQ(Text("tbProgressTextOfText"), c.of) << c.total;
        EXPECT_EQ(Text("tbProgressTextTotalItems"), c.count) << c.total;
    }
}

TEST_F(SplashScreenTest, ProgressShowsOnlyAfterFourSecondsAndASecondsFade)
{
    Report(QStringLiteral("Loading settings"));
    Advance(3999ms);
    EXPECT_EQ(Opacities(), All(0));
    // A second report during the delay must not start it anew. If it did, full opacity would come
    // at 3999 + 5000 = 8999 ms and the last check, at 5000 ms, would fail.
    Report(QStringLiteral("Loading documents"), 1, 3);
    // 3999 + 501 = 4500 ms, halfway through the fade. Only an upper bound is checked, which leaves
    // the curve of the fade open.
    Advance(501ms);
    for (const double opacity : Opacities())
        EXPECT_LT(opacity, 1.0);
    Advance(500ms);
    EXPECT_EQ(Opacities(), All(1));
}

TEST_F(SplashScreenTest, AnEmptyReportFadesOutInHalfASecondAndClearsForGood)
{
    Report(QStringLiteral("Loading documents"), 2, 5);
    // Covers the four seconds of delay and the second of fade, so the fade-out below starts from
    // full opacity.
    Advance(5s);
    ASSERT_EQ(Opacities(), All(1));

    Report(QString());
    // Just before the half second is over the old text still stands: it is cleared at the end of
    // the fade, not while it can still be seen.
    Advance(499ms);
    EXPECT_EQ(Text("tbProgressDescription"), QStringLiteral("Loading documents"));
    Advance(41ms);
    EXPECT_EQ(Opacities(), All(0));
    EXPECT_EQ(Text("tbProgressDescription"), QString());
    EXPECT_EQ(Text("tbProgressTextItemNumber"), QString());
    EXPECT_EQ(Text("tbProgressTextTotalItems"), QString());

    // No second fade-in: later reports stay transparent.
    Report(QStringLiteral("Signing in"));
    // Twice the five seconds that a first report needs to show fully. The text below is still
    // updated, only its opacity stays at 0.
    Advance(10s);
    EXPECT_EQ(Opacities(), All(0));
    EXPECT_EQ(Text("tbProgressDescription"), QStringLiteral("Signing in"));
}

TEST_F(SplashScreenTest, ForcedOnboardingIgnoresTheExitKey)
{
    // The setting is looked at when the key is pressed, not just when the intro begins: it changes
    // further down while the same intro waits, and the second press then takes effect.
    settings->Set(AppData::Settings::Keys::IsForceOnboarding, true);
    auto intro = Begin(*splash);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return splash->CurrentScreen() == static_cast<int>(SplashScreens::Welcome); }));
    EXPECT_EQ(splash->Item()->property("state").toString(), QStringLiteral("Welcome"));
    EXPECT_EQ(signup->Entrances, 1);
    ASSERT_EQ(shortcuts->Contexts.size(), 1u);
    EXPECT_EQ(shortcuts->Contexts.back().Context(), Testing::Overlays::ShortcutContext::Welcome);

    // The press has to reach a command, so that an unfinished intro is down to the setting and not
    // to a missing shortcut. Events run before the check to give a wrong exit the chance to show.
    ASSERT_TRUE(shortcuts->Press(ShortcutCommand::Exit));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(intro.IsCompleted());

    // Onboarding not forced: the same key leaves.
    settings->Set(AppData::Settings::Keys::IsForceOnboarding, false);
    ASSERT_TRUE(shortcuts->Press(ShortcutCommand::Exit));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return intro.IsCompleted(); }));
    EXPECT_EQ(gettingStartedMade, 0);
    EXPECT_EQ(shortcuts->Removed, std::vector<Testing::Overlays::ShortcutContext>{Testing::Overlays::ShortcutContext::Welcome});
}

TEST_F(SplashScreenTest, SignedInAfterSignUpTheGettingStartedPageFollows)
{
    for (const bool signedIn : {false, true}) {
        // ShowGettingStarted works once per splash, so each pass makes its own and leaves the
        // fixture's splash alone.
        auto fresh = std::make_unique<Splash>(shortcuts, themes,
                                              GettingStartedPageFactories{
                                                  [this](const GettingStartedContext&, std::function<void()> exit) {
                                                      signup->Exit = std::move(exit);
                                                      return signup;
                                                  },
                                                  [this](const GettingStartedContext&, std::function<void()> exit) {
                                                      gettingStarted->Exit = std::move(exit);
                                                      ++gettingStartedMade;
                                                      return gettingStarted;
                                                  }},
                                              std::make_shared<OneTip>());
        // Set back so that the counts below belong to this pass. The page's Steps needs no reset,
        // as only the signed-in pass, the second, raises it.
        gettingStartedMade = 0;
        user->KestrovaAccount().SetLoginStatus(signedIn ? Enumerations::UserLoginStatus::IsLoggedIn
                                                        : Enumerations::UserLoginStatus::IsLoggedOut);
        auto intro = Begin(*fresh);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return static_cast<bool>(signup->Exit); }));
        signup->Exit();
        if (signedIn) {
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return gettingStartedMade == 1; }));
            EXPECT_FALSE(intro.IsCompleted());
            // The test never calls DoNext on the page; the one step comes from the splash.
            EXPECT_EQ(gettingStarted->Steps, 1);
            gettingStarted->Exit();
        }
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return intro.IsCompleted(); })) << signedIn;
        EXPECT_EQ(gettingStartedMade, signedIn ? 1 : 0);
        // Emptied so that the next pass waits for its own splash's callback instead of finding
        // this one.
        signup->Exit = {};
        // Once per splash.
        EXPECT_THROW(Testing::WaitFor(fresh->ShowGettingStarted(Context())), Shared::Diagnostics::InvalidOperationException);
    }
}

// The app closed on the sign-up step destroys the splash, which lets the
// step's wait go: the flow ends there, with no page after it.
TEST_F(SplashScreenTest, ASplashGoneWhileTheSignUpStepWaitsEndsTheIntroWithoutTheNextPage)
{
    // Signed in, the getting-started page would follow if the flow went on. Signed out, the zero
    // counts below would prove nothing.
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    auto intro = Begin(*splash);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return static_cast<bool>(signup->Exit); }));

    splash.reset();
    // No events are processed in between, so the task has to complete while the splash is being
    // destroyed.
    EXPECT_TRUE(intro.IsCompleted());
    EXPECT_EQ(gettingStartedMade, 0);
    EXPECT_EQ(gettingStarted->Steps, 0);
    // The page and its callback outlive the splash, so a late call must do nothing.
    signup->Exit();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(gettingStartedMade, 0) << "the step's own exit after the splash went";
}

TEST_F(SplashScreenTest, EachGettingStartedPageIsPresentedInTheWalkthroughFrame)
{
    // The cast gives null both for a missing part and for one of another type, hence the check
    // before use.
    auto* surface = qobject_cast<Views::Parts::Walkthrough::Surface*>(Part("gettingStartedSurface"));
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->ContentPresenter(), nullptr);
    user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    auto intro = Begin(*splash);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return static_cast<bool>(signup->Exit); }));
    EXPECT_EQ(surface->InnerContent(), signup->Item());
    // InnerContent says which page was assigned; the parent shows that it was really placed in the
    // frame.
    EXPECT_EQ(signup->Item()->parentItem(), surface->ContentPresenter());

    signup->Exit();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return gettingStartedMade == 1; }));
    EXPECT_EQ(surface->InnerContent(), gettingStarted->Item());
    EXPECT_EQ(gettingStarted->Item()->parentItem(), surface->ContentPresenter());
    EXPECT_EQ(signup->Item()->parentItem(), nullptr) << "the sign-up page left the frame";
    gettingStarted->Exit();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return intro.IsCompleted(); }));
}

TEST_F(SplashScreenTest, WithoutPagesTheIntroEndsAtOnceAndNextLeavesWelcome)
{
    // With empty factories there is no step to wait for, so the intro completes and the screen is
    // still Loading.
    Splash bare(shortcuts, themes, {}, std::make_shared<OneTip>());
    Testing::WaitFor(Begin(bare));
    EXPECT_EQ(bare.CurrentScreen(), static_cast<int>(SplashScreens::Loading));

    bare.GotoScreen(static_cast<int>(SplashScreens::Welcome), false);
    bare.DoNext();
    EXPECT_EQ(bare.CurrentScreen(), 3);
    EXPECT_EQ(shortcuts->Removed.size(), 1u);
    EXPECT_THROW(Splash(nullptr, themes), Shared::Diagnostics::ArgumentNullException);
    // A context made with {} has no AppModel, unlike the one from Context().
    EXPECT_THROW(Testing::WaitFor(Splash(shortcuts, themes).ShowGettingStarted({})), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(SplashScreenTest, TheTipShowsOnTheSplash)
{
    ASSERT_TRUE(splash->Tips()->Item());
    EXPECT_EQ(splash->Tips()->Item()->parentItem(), Part("Tips"));
    auto* tip = splash->Tips()->Item()->findChild<QQuickItem*>(QStringLiteral("TipsTextBlock"));
    ASSERT_TRUE(tip);
    // Polled for, because the text need not be there as soon as the splash is made.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return tip->property("text").toString() == "Press the pen's button to erase."; }));
    EXPECT_TRUE(splash->Tips()->ViewModel()->IsTipNumberValid());
}

} // namespace splash_screen_test
} // namespace Kestrova::Views::Screens::Walkthrough
