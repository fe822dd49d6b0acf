/*
 * Exercises the state objects that sit on top of the settings store, along with their enum
 * helpers, the user login state and the root model. The AppModelStateTest cases build an object on
 * settings in a temporary directory, call its setters, and compare the getter, the stored setting
 * and, through Names, the announced properties. Control also runs the other way: a changed setting
 * reaches the chrome states, which pass it on to a campaign object. Missing dependencies are
 * expected to be refused with ArgumentNullException.
 */
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace Kestrova::AppData {
namespace app_model_state_test {

namespace {

using namespace Enumerations;
using Settings::AppSettings;
namespace Keys = Settings::Keys;

// Collects property names in the order in which the source announces them. The callback captures
// this, so an instance must stay where it was built. Seen is declared before Connection so that
// the vector exists before the subscription starts and is destroyed only after the connection.
struct Names
{
    std::vector<QString> Seen;
    Shared::Types::Framework::EventConnection Connection;
    explicit Names(Shared::Foundation::INotifyPropertyChanged& source)
        : Connection(source.PropertyChanged.Subscribe([this](const QString& name) { Seen.push_back(name); }))
    {
    }
};

class AppModelStateTest : public ::testing::Test
{
protected:
    // Must stay declared before settings, whose initialiser calls dir.filePath. Destruction runs
    // in reverse, so the fixture lets go of the settings before the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        dir.filePath(QStringLiteral("local/settings.json")), dir.filePath(QStringLiteral("roaming/settings.json")));
};

TEST(AppModelEnumExtensionsTest, MetricValuesAndVisibility)
{
    EXPECT_EQ(ChromeRevealStrategyExtensions::ToMetricValue(ChromeRevealStrategy::Standard_Toggle), "Standard_Toggle");
    // The metric text is shorter than the enumerator name, so it cannot be produced from the name
    // alone.
    EXPECT_EQ(ChromeRevealStrategyExtensions::ToMetricValue(ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone),
              "Standard_Cycle");
    EXPECT_EQ(ChromeRevealStrategyExtensions::ToMetricValue(ChromeRevealStrategy::Compact), "Compact");
    // EXPECT_THROW cannot look inside the exception, so try and catch are used to read ParamName.
    // FAIL is reached only when nothing was thrown.
    try {
        ChromeRevealStrategyExtensions::ToMetricValue(static_cast<ChromeRevealStrategy>(7));
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("type"));
    }
    EXPECT_TRUE(ChromeRevealStrategyExtensions::IsCompactSystem(ChromeRevealStrategy::Compact));
    EXPECT_TRUE(ChromeRevealStrategyExtensions::IsStandardSystem(ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone));
    EXPECT_FALSE(ChromeRevealStrategyExtensions::IsStandardSystem(ChromeRevealStrategy::Compact));

    EXPECT_FALSE(AppModelEnumExtensions::IsChromeItemVisible(ChromeItemVisualState::Dismissed));
    EXPECT_TRUE(AppModelEnumExtensions::IsChromeItemVisible(ChromeItemVisualState::Docked));
    EXPECT_TRUE(AppModelEnumExtensions::IsChromeItemVisible(ChromeItemVisualState::Overlayed));
    // A value outside the three states above must throw and not pass as hidden.
    EXPECT_THROW(AppModelEnumExtensions::IsChromeItemVisible(static_cast<ChromeItemVisualState>(3)),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(AppModelStateTest, FlagSettersChangeNothing)
{
    AppModelFeatureFlags flags(settings);
    // Each setter is given the opposite of what its getter is expected to return, so a setter that
    // took effect would be noticed.
    flags.SetIsKestrovaSDKEnabled(true);
    flags.SetIsMultiWindowEnabled(false);
    flags.SetIsPerfWindowsEnabled(true);
    EXPECT_FALSE(flags.IsKestrovaSDKEnabled());
    EXPECT_TRUE(flags.IsMultiWindowEnabled());
    EXPECT_FALSE(flags.IsPerfWindowsEnabled());
    EXPECT_THROW(AppModelFeatureFlags(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(AppModelStateTest, ApplicationStateWritesItsSettingsAndAnnouncesOnlyRealChanges)
{
    AppModelApp app(std::make_shared<Configuration::AppConfiguration>(), settings,
                    std::make_shared<AppModelFeatureFlags>(settings));
    Names names(app);
    // None is already the current value: nothing is announced, yet the setting is stored. The
    // write therefore does not depend on a change.
    app.SetMarketingScreen(MarketingScreen::None);
    EXPECT_TRUE(names.Seen.empty());
    EXPECT_TRUE(settings->HasValue(QStringLiteral("KeyMarketingScreen"), Settings::SettingStore::Local));
    app.SetMarketingScreen(MarketingScreen::Students);
    // The setting holds the enumerator as a plain integer, so renumbering MarketingScreen would
    // change the meaning of values already stored.
    EXPECT_EQ(settings->Get(Keys::MarketingScreen), 3);
    app.SetXamlLayoutCycleExceptionFired();
    EXPECT_TRUE(app.IsXamlLayoutCycleExceptionFired());
    // The request for Enterprise has no effect, and the channel is still Store afterwards.
    app.SetDistributionChannel(DistributionChannelType::Enterprise);
    EXPECT_EQ(app.DistributionChannel(), DistributionChannelType::Store);
    app.SetStartupCompleted();
    app.SetNumberOfAvailableReleaseNotes(4);
    EXPECT_EQ(settings->Get(Keys::NumberOfAvailableReleaseNotes), 4);
    // The whole list is compared, so it also proves silence: the first write of None, the layout
    // cycle flag and the distribution channel add no name. The order follows the calls above.
    EXPECT_EQ(names.Seen, (std::vector<QString>{"MarketingScreen", "IsStartupComplete", "NumberOfAvailableReleaseNotes"}));
    EXPECT_EQ(app.Configuration()->Assets().Logos.Wide,
              "qrc:/Assets/Logos/Brand/ManifestVisualAssets/WideTile/Logo.png");

    // The cloud is on in every build of this system.
    EXPECT_TRUE(app.IsStoreAndShareAvailable());
    EXPECT_NO_THROW(IAppModelAppExtensions::ThrowWhenStoreAndShareIsUnavailable(app));
    EXPECT_THROW(AppModelApp(nullptr, settings, std::make_shared<AppModelFeatureFlags>(settings)),
                 Shared::Diagnostics::ArgumentNullException);
}

// Records the reported strategies so that a test can count them. The two task methods finish at
// once through co_return, which gives a caller a real task to wait for.
class Campaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(ChromeRevealStrategy strategy) override { Reported.push_back(strategy); }
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    Shared::Types::Async::SharedTask<void> TrackUserSession(::Kestrova::Enumerations::CampaignSessionEventLocation) override { co_return; }
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    std::vector<ChromeRevealStrategy> Reported;
};

TEST_F(AppModelStateTest, ChromeStateFollowsTheRevealStrategyInEveryWindow)
{
    auto campaign = std::make_shared<Campaign>();
    Chrome::AppChromeState first(settings);
    Chrome::AppChromeState second(settings);
    // The campaign is handed over after construction, and both states share one campaign and one
    // settings store. That is why a single change below yields two reports.
    first.FinaliseConstruction(campaign);
    second.FinaliseConstruction(campaign);
    // Attached after FinaliseConstruction, so anything announced during that step is not in Seen.
    Names names(first);
    // No chrome setter is called here; both states learn of the change from the shared settings.
    // The key stores an int32_t, hence the cast.
    settings->Set(Keys::ChromeRevealStrategy, static_cast<int32_t>(ChromeRevealStrategy::Compact));
    EXPECT_EQ(first.ChromeRevealStrategy(), ChromeRevealStrategy::Compact);
    EXPECT_EQ(second.ChromeRevealStrategy(), ChromeRevealStrategy::Compact);
    EXPECT_EQ(campaign->Reported.size(), 2u);
    EXPECT_EQ(names.Seen, std::vector<QString>{"ChromeRevealStrategy"});
    EXPECT_THROW(first.FinaliseConstruction(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(AppModelStateTest, ChromeSettersWriteTheirSettingsEvenWithoutAChange)
{
    Chrome::AppChromeState chrome(settings);
    chrome.SetUtilityBarState(ChromeItemVisualState::Overlayed);
    // Comparing with a filled optional tells a stored false from a setting that holds no value.
    EXPECT_EQ(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(false));
    chrome.SetUtilityBarState(ChromeItemVisualState::Docked);
    EXPECT_EQ(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(true));
    chrome.SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::FloatingOverlays);
    // FloatingOverlays is stored as 0.
    EXPECT_EQ(settings->UtilityFeaturesDisplayLocation(), 0);
    chrome.SetIsProximityShowAvailable(true);
    EXPECT_TRUE(settings->Get(Keys::IsProximityShowAvailable));
    // A second state built on the same settings already reports true, so the flag is carried by
    // the store and not only by the first object.
    EXPECT_TRUE(Chrome::AppChromeState(settings).IsProximityShowAvailable());
    int focusRequests = 0;
    // The callback refers to focusRequests, which is declared first and so outlives the
    // connection.
    const auto connection = chrome.RequestFocusOnActiveSearchBar.Subscribe([&] { ++focusRequests; });
    chrome.DoRequestFocusOnActiveSearchBar();
    EXPECT_EQ(focusRequests, 1);
}

TEST(AppUserStateTest, AccountFlagsFollowTheLoginStatus)
{
    User::AppUserState user;
    // Taken by reference so that the calls below act on the account that user owns.
    auto& account = user.KestrovaAccount();
    EXPECT_FALSE(account.IsLoggedIn());
    EXPECT_FALSE(account.IsLoginStateChanging());
    account.SetLoginStatus(UserLoginStatus::IsLoggedIn);
    EXPECT_TRUE(account.IsLoggedIn());
    // Logging out already counts as no longer logged in, while the state is still reported as
    // changing, so the two flags are not simple opposites.
    account.SetLoginStatus(UserLoginStatus::IsLoggingOut);
    EXPECT_FALSE(account.IsLoggedIn());
    EXPECT_TRUE(account.IsLoginStateChanging());
    EXPECT_THROW(user.FinaliseConstruction(nullptr, {}), Shared::Diagnostics::ArgumentNullException);
}

TEST(AppModelTest, TheRootRefusesMissingParts)
{
    EXPECT_THROW(AppModel::Initialise(nullptr), Shared::Diagnostics::ArgumentNullException);
    try {
        // All four arguments are null, yet the exception names appModelApp, so that argument is
        // the one reported when several are missing.
        AppModelInstance(nullptr, nullptr, nullptr, nullptr);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("appModelApp"));
    }
}

} // namespace

} // namespace app_model_state_test
} // namespace Kestrova::AppData
