// The whole application's first start over a fresh data root: the sign-up
// step shows on the splash before the workspace, its time is left out of
// the launch's duration, and "Continue without an account" (or Esc)
// reaches the workspace with reporting off. The first start makes the
// step mandatory, but no sign-in service answers here, so it can be passed.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/AppLaunch/GettingStartedDecision.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsManager.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"

#include <QPointer>

namespace Kestrova::App::whole_app_road {
namespace first_run_road_test {

namespace {

namespace Keys = AppData::Settings::Keys;

class FirstRunRoadTest : public WholeAppRoad, public ::testing::WithParamInterface<bool>
{
protected:
    bool StartsAsANewUser() const override { return true; }
};

TEST_P(FirstRunRoadTest, TheSignUpStepComesFirstAndContinuingReachesTheWorkspaceWithReportingOff)
{
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    auto launching = app->DoLaunch(CommandLineActivation::Classify({}, root.path()));

    QQuickItem* page = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        page = app->MainWindow() ? Shown(Content(), QStringLiteral("page1")) : nullptr;
        return page && page->opacity() >= 1.0;
    }, 30000)) << "the sign-up step shows";
    EXPECT_FALSE(launching.IsCompleted()) << "the launch waits for the step";
    EXPECT_FALSE(app->IsLaunched());
    EXPECT_EQ(Shown(Content(), QStringLiteral("WorkspaceView")), nullptr);

    const auto metrics = std::dynamic_pointer_cast<Services::StartupMetricsManager>(
        app->Container()->Resolve<Services::IStartupMetricsManager>());
    ASSERT_NE(metrics, nullptr);
    EXPECT_TRUE(metrics->IsPaused()) << "the time on the step is left out";
    const auto counted = metrics->TotalElapsed();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(metrics->TotalElapsed(), counted);

    auto* consent = Shown(Content(), QStringLiteral("swTelemetryConsent"));
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(consent->property("checked").toBool()) << "reporting starts off";
    Shot(QStringLiteral("first-run-signup.png"));

    auto* skipButton = Shown(Content(), QStringLiteral("btnSkip"));
    ASSERT_NE(skipButton, nullptr) << "the way on without an account shows";
    EXPECT_EQ(skipButton->property("content").toString(), QStringLiteral("Continue without an account"));
    if (GetParam()) {
        QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    } else {
        Click(skipButton);
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return launching.IsCompleted(); }, 30000));
    WaitFor(launching);
    ASSERT_TRUE(app->IsLaunched());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("WorkspaceView")) != nullptr; }, 15000));
    EXPECT_FALSE(metrics->IsPaused()) << "counted again after the step";

    const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    EXPECT_TRUE(settings->Get(Keys::HasSeenGettingStartedSignupForm));
    EXPECT_FALSE(settings->Get(Keys::TelemetryConsent));
    EXPECT_FALSE(app->Container()->Resolve<Services::Telemetry::TelemetryGate>()->IsOn());

    // Seen once, the step is not due again.
    auto decision = Services::AppLaunch::GettingStartedDecision::From(
        *app->Container()->Resolve<AppData::AppModelInstance>(), nullptr);
    EXPECT_FALSE(decision.IsDue());
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndByKey, FirstRunRoadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Escape" : "Button"; });

class FirstRunClosedTest : public WholeAppRoad
{
protected:
    bool StartsAsANewUser() const override { return true; }
};

// The window closed on the sign-up step ends the program there. The app's
// end lets the step's wait go; the launch waiting on it must end with it,
// not go on to build the workspace of a window and services being torn down.
TEST_F(FirstRunClosedTest, AnAppEndedOnTheSignUpStepEndsItsLaunchWithoutTheWorkspace)
{
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    auto launching = app->DoLaunch(CommandLineActivation::Classify({}, root.path()));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return app->MainWindow() && Shown(Content(), QStringLiteral("page1")) != nullptr;
    }, 30000)) << "the sign-up step shows";
    const QPointer<QQuickWindow> window = app->MainWindow();
    const auto model = app->Container()->Resolve<AppData::IAppModelApp>();

    app.reset();
    EXPECT_TRUE(launching.IsCompleted()) << "the launch ended with the app";
    // What the ended launch left queued finds nothing to go on with.
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(model->IsStartupComplete()) << "the start went on to its end as the app went";
    EXPECT_TRUE(!window || FindItem(window->contentItem(), QStringLiteral("WorkspaceView")) == nullptr);
}

TEST(GettingStartedDecisionTest, TheFlowIsDueOnAFirstRunOfASignedOutUserOutsideEnterprise)
{
    using Services::AppLaunch::GettingStartedDecision;
    struct Case
    {
        const char* Name;
        GettingStartedDecision Decision;
        bool Due;
        bool Shown;
    };
    const Case cases[] = {
        {"first run", {.TimesLaunched = 1}, true, true},
        {"never launched", {.TimesLaunched = 0}, true, true},
        {"second run", {.TimesLaunched = 2}, false, false},
        {"forced onboarding later", {.IsForceOnboarding = true, .TimesLaunched = 7}, true, true},
        {"profile form seen", {.TimesLaunched = 1, .HasSeenGettingStartedForm = true}, false, false},
        {"sign-up seen, even forced", {.IsForceOnboarding = true, .TimesLaunched = 1, .HasSeenGettingStartedSignupForm = true},
         false, false},
        {"signed in", {.TimesLaunched = 1, .IsLoggedIn = true}, false, false},
        {"enterprise", {.TimesLaunched = 1, .IsEnterprise = true}, false, false},
        {"forced by the testing override", {.TimesLaunched = 9, .IsLoggedIn = true, .IsForcedToShow = true}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Decision.IsDue(), c.Due);
        EXPECT_EQ(c.Decision.LogAndDecide(), c.Shown);
    }
}

} // namespace

} // namespace first_run_road_test
} // namespace Kestrova::App::whole_app_road
