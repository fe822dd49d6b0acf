#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPage.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace marketing_view_model_test {

using namespace Kestrova;
using Enumerations::DistributionChannelType;
using Screen = Enumerations::MarketingScreen;
using Shared::Types::Async::SharedTask;
using namespace Views::Dashboard::v2::Marketing;

// Opens nothing. Both LaunchUri overloads add to the same list as text, so a test needn't know
// which one a panel calls.
class Navigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched.append(url);
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        Launched.append(uri.toString());
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }
    QStringList Launched;
};

// The channel and settings as told; every recorded screen kept.
class App final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    // The settings are the fixture's own object, so what a test writes there is what the view
    // model reads through the application.
    explicit App(std::shared_ptr<AppData::Settings::AppSettings> settings) : _settings(std::move(settings)) {}
    // Tests set this field directly, because SetDistributionChannel below does nothing.
    DistributionChannelType Channel = DistributionChannelType::Store;
    QList<Enumerations::MarketingScreen> Recorded;

    // Throws so that a view model that begins to read the configuration fails its test at once.
    // FeatureFlags does the same.
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { throw std::logic_error("unused"); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { return _settings; }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { throw std::logic_error("unused"); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    // Follows from the record: the last screen told, or None before the first.
    Enumerations::MarketingScreen MarketingScreen() const override
    {
        return Recorded.isEmpty() ? Enumerations::MarketingScreen::None : Recorded.last();
    }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    DistributionChannelType DistributionChannel() const override { return Channel; }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return true; }
    bool IsStoreAndShareAvailable() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(DistributionChannelType) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t) override {}
    void SetTermsAndConditionsUrl(const QString&) override {}
    // Appends instead of overwriting, so a screen recorded twice shows up as two entries.
    void SetMarketingScreen(Enumerations::MarketingScreen screen) override { Recorded.append(screen); }
    void SetMsixCampaignId(const QString&) override {}
    void SetIsSelectingDefaultApplication(bool) override {}
    void SetIsInkToShapeEnabled(bool) override {}
    void SetXamlLayoutCycleExceptionFired() override {}

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
};

// Signed in with the given address; empty: nobody.
class Cloud final : public Testing::CloudStateStub
{
public:
    // The user id and User() both follow from the address, so the two agree: an empty address
    // gives an empty id and no user.
    explicit Cloud(QString email) : CloudStateStub(email.isEmpty() ? QString() : QStringLiteral("me")), _email(std::move(email)) {}
    std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> User() const override
    {
        if (_email.isEmpty())
            return std::nullopt;
        return ::Kestrova::Cloud::Data::AuthenticatedUser(UserId(), QStringLiteral("Ada"), QString(), QString(), _email,
                                                          QString(), QString());
    }

private:
    QString _email;
};

class MarketingViewModelTest : public ::testing::Test
{
protected:
    // Writes the channel and the industry first and constructs last, because the constructor makes
    // the choice. Both values stay in the shared objects until the next call replaces them.
    std::shared_ptr<MarketingViewModel> Make(DistributionChannelType channel, const QString& email, const QString& industry)
    {
        app->Channel = channel;
        settings->Set(AppData::Settings::Keys::UserIndustry, industry);
        return std::make_shared<MarketingViewModel>(app, std::make_shared<Cloud>(email), students, projects, macOS);
    }

    // Declared first because the settings take their file paths from it. Members are destroyed in
    // reverse order, so the folder is also removed last, after the objects that use files in it.
    QTemporaryDir folder;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<App> app = std::make_shared<App>(settings);
    std::shared_ptr<Navigation> navigation = std::make_shared<Navigation>();
    std::shared_ptr<StudentsViewModel> students = std::make_shared<StudentsViewModel>(navigation, settings);
    std::shared_ptr<ProjectsViewModel> projects = std::make_shared<ProjectsViewModel>(navigation, settings);
    std::shared_ptr<MacOSViewModel> macOS = std::make_shared<MacOSViewModel>(navigation, settings);
};

// Shown is None when no panel may appear, and then nothing may be recorded either.
struct Case
{
    const char* Why;
    DistributionChannelType Channel;
    const char* Email;
    const char* Industry;
    Screen Shown;
};

TEST_F(MarketingViewModelTest, AtMostOnePanelShowsAndItsScreenIsRecordedButNeverTheOtherSystemsDownload)
{
    constexpr auto Store = DistributionChannelType::Store;
    constexpr auto Web = DistributionChannelType::Web;
    constexpr auto Enterprise = DistributionChannelType::Enterprise;
    // The rows fix the rules and their order. Enterprise shows nothing, even when both tests would
    // pass. The address is searched for lower-case fragments with case respected, so ".ac" inside
    // "ada.ackroyd" counts while ".AC.UK" doesn't. The industry must match exactly: "architecture"
    // and "Engineering " with its trailing space both fail. It needs no signed-in user. When
    // address and industry both match, the students' panel wins.
    const Case cases[] = {
        {"enterprise, student and trade", Enterprise, "ada@uni.edu", "Architecture", Screen::None},
        {"enterprise, nobody", Enterprise, "", "", Screen::None},
        {"nobody signed in, finance", Store, "", "Finance", Screen::None},
        {"a .edu domain", Store, "ada@college.edu", "", Screen::Students},
        {".ac anywhere", Web, "ada.ackroyd@example.com", "", Screen::Students},
        {"student in the name", Store, "bestudent@example.com", "Finance", Screen::Students},
        {"@stud", Store, "ada@stud.example.org", "", Screen::Students},
        {".EDU in capitals", Store, "ada@college.EDU", "", Screen::None},
        {".AC in capitals", Store, "ADA@OXFORD.AC.UK", "", Screen::None},
        {"STUDENT in capitals", Store, "STUDENT@EXAMPLE.COM", "", Screen::None},
        {"a trade", Store, "ada@example.com", "Construction", Screen::Halvenor},
        {"a trade, signed out", Store, "", "Manufacturing", Screen::Halvenor},
        {"a trade in lower case", Store, "ada@example.com", "architecture", Screen::None},
        {"a trade with a space", Store, "", "Engineering ", Screen::None},
        {"both tests pass", Store, "ada@college.edu", "Engineering", Screen::Students},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // All rows share one application object, so the screens of the row before must go first.
        app->Recorded.clear();
        const auto vm = Make(c.Channel, QString::fromUtf8(c.Email), QString::fromUtf8(c.Industry));
        // The macOS panel must stay hidden in each row, whatever the channel, address and
        // industry.
        EXPECT_FALSE(vm->IsMacOSVisible());
        EXPECT_EQ(vm->IsStudentsVisible(), c.Shown == Screen::Students);
        EXPECT_EQ(vm->IsProjectsVisible(), c.Shown == Screen::Halvenor);
        // Comparing whole lists checks the screen and the number of calls together: a ".edu"
        // address must leave exactly {Students}, and finance an empty list.
        EXPECT_EQ(app->Recorded, c.Shown == Screen::None ? QList<Screen>{} : QList<Screen>{c.Shown}) << "recorded once";
    }
}

TEST_F(MarketingViewModelTest, TheChoiceIsMadeOnceAndItsPanelsAreHanded)
{
    const auto vm = Make(DistributionChannelType::Store, QStringLiteral("ada@college.edu"), QString());
    settings->Set(AppData::Settings::Keys::UserIndustry, QStringLiteral("Engineering"));
    // Read afresh, this channel alone would hide the panel. That it still shows proves that the
    // constructor's choice is kept.
    app->Channel = DistributionChannelType::Enterprise;
    EXPECT_TRUE(vm->IsStudentsVisible()) << "later changes are not followed";
    EXPECT_EQ(app->Recorded.size(), 1);
    // Pointer comparisons: the view model hands out the very panels it was given.
    EXPECT_EQ(vm->StudentsViewModel(), students);
    EXPECT_EQ(vm->ProjectsViewModel(), projects);
    EXPECT_EQ(vm->MacOSViewModel(), macOS);
}

TEST_F(MarketingViewModelTest, EachMissingServiceIsNamed)
{
    const auto cloud = std::make_shared<Cloud>(QString());
    // Runs a constructor and returns the parameter named by its exception. If nothing is thrown
    // the result is an empty string, which matches none of the names below. Any other exception
    // passes through and fails the test. Both returns have to be of the same type, since the
    // lambda's result type is deduced from them.
    auto named = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // One argument is null at a time and the rest are valid, so the reported name can come only
    // from that argument. The names are compared as text, so renaming a constructor parameter may
    // need a change here.
    EXPECT_EQ(named([&] { MarketingViewModel(nullptr, cloud, students, projects, macOS); }), "appStateApp");
    EXPECT_EQ(named([&] { MarketingViewModel(app, nullptr, students, projects, macOS); }), "appCloudState");
    EXPECT_EQ(named([&] { MarketingViewModel(app, cloud, nullptr, projects, macOS); }), "studentsViewModel");
    EXPECT_EQ(named([&] { MarketingViewModel(app, cloud, students, nullptr, macOS); }), "projectsViewModel");
    EXPECT_EQ(named([&] { MarketingViewModel(app, cloud, students, projects, nullptr); }), "macOSViewModel");
    EXPECT_EQ(named([&] { MacOSViewModel(nullptr, settings); }), "navigationService");
    EXPECT_EQ(named([&] { StudentsViewModel(nullptr, settings); }), "navigationService");
    EXPECT_EQ(named([&] { ProjectsViewModel(nullptr, settings); }), "navigationService");
}

TEST_F(MarketingViewModelTest, EachPanelOpensItsPageOnTheConfiguredSite)
{
    // The address ends in a slash, yet the expected pages have a single one after the host:
    // joining must not double it.
    settings->Set(MakerPage::SiteAddress, QStringLiteral("https://maker.invalid/"));
    // Each call is waited for before the next begins, which fixes the order of the list compared
    // below.
    Testing::WaitFor(macOS->DoDownload());
    Testing::WaitFor(students->DoLearnMore());
    Testing::WaitFor(projects->DoContactUs());
    EXPECT_EQ(navigation->Launched, (QStringList{"https://maker.invalid/download", "https://maker.invalid/solutions/for-students",
                                                 "https://maker.invalid/solutions/contact"}));
}

TEST_F(MarketingViewModelTest, WithoutAnHttpsSiteNothingOpens)
{
    // Each address fails in its own way: empty, plain http, a local file, no scheme at all, and a
    // script. Only https may lead to a launch.
    for (const char* site : {"", "http://maker.invalid", "file:///etc", "maker.invalid", "javascript:alert(1)"}) {
        SCOPED_TRACE(site);
        settings->Set(MakerPage::SiteAddress, QString::fromUtf8(site));
        Testing::WaitFor(macOS->DoDownload());
        // The list isn't cleared between rounds, so once one address gets through, the later
        // rounds fail as well; the first trace names the culprit.
        EXPECT_TRUE(navigation->Launched.isEmpty());
    }
}

} // namespace marketing_view_model_test
