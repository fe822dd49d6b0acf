/*
 * Tests the checks that run around application start: crash detection, the metrics switch, the
 * campaign end date and mandatory updates. Each test sets up fakes for the store, settings and
 * other services, runs one check to its end and reads what it changed or logged. The table-driven
 * tests share one fixture across their cases, so each case first resets the state it looks at.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"
#include "Kv.App/Services/AppLaunch/StoreServices.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/IDialogService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace startup_checks_test {

namespace {

using namespace Kestrova;
using namespace Kestrova::Services::AppLaunch;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

// Keeps only the on/off state and the number of crash reports; the other calls are accepted and
// dropped. It starts enabled, so a test can see a check switch it off.
class Metrics final : public Services::IMetricsService
{
public:
    SharedTask<void> Flush() override { co_return; }
    bool Enabled() const override { return IsEnabled; }
    void SetEnabled(bool enabled) override { IsEnabled = enabled; }
    void OnAppCrash() override { ++Crashes; }
    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(Services::MetricDuration) override {}
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, Services::MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(Services::MetricDuration) override {}
    bool IsEnabled = true;
    int Crashes = 0;
};

// Answers from fields that the test sets beforehand and notes what was asked. The notes let a test
// show that a check did not consult the store at all, which its result alone would not reveal.
class Store final : public IStoreServices
{
public:
    SharedTask<StoreExperimentVariation> GetRefreshedVariation(QString projectId) override
    {
        Asked << projectId;
        co_return Answer;
    }
    SharedTask<void> RegisterNotificationChannel() override { co_return; }
    SharedTask<std::optional<QVersionNumber>> GetMandatoryUpdateVersion() override
    {
        ++UpdatesAsked;
        co_return Mandatory;
    }
    StoreExperimentVariation Answer;
    QStringList Asked;
    std::optional<QVersionNumber> Mandatory;
    int UpdatesAsked = 0;
};

class Package final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return Version; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
    QVersionNumber Version{2, 5, 0, 0};
};

// Adds a connection switch to the fixed system information, online unless a test says otherwise.
class Device final : public Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return Online; }
    bool Online = true;
};

// Records each two-button question and answers it as told.
class Dialogs final : public Services::IDialogService
{
public:
    SharedTask<void> ShowMessageOkOnly(QString, QString) override { co_return; }
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString message, QString left, QString right) override
    {
        // The four texts become one string in the order title, message, left button, right button,
        // so one comparison covers both the wording and the order.
        Shown << QStringList{title, message, left, right}.join(QStringLiteral(" / "));
        co_return Answer;
    }
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }
    // Must return a reference and has no object to offer, so a check that came here would fail its
    // test with this exception.
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("unused"); }
    QStringList Shown;
    bool Answer = true;
};

class StartupChecksTest : public ::testing::Test
{
protected:
    // The sink is registered with a logger reached through static calls. The destructor has to
    // remove it, or entries of later tests would still land in it.
    StartupChecksTest() { Logger::Attach(log); }
    ~StartupChecksTest() override { Logger::Detach(log); }

    QStringList Messages() const
    {
        QStringList messages;
        for (const auto& entry : log->Entries)
            messages << entry.Message;
        return messages;
    }

    // Declared before the settings because members are initialised in this order and the settings
    // take their file paths from it. Being destroyed in reverse order, the folder also outlives
    // them.
    QTemporaryDir dir;
    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Metrics> metrics = std::make_shared<Metrics>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
};

TEST_F(StartupChecksTest, APreviousRunThatNeverQuitCleanlyIsReportedOnce)
{
    struct Case
    {
        std::optional<bool> stored;
        bool reported;
    };
    // Nothing stored means there was no earlier run to judge, true means it quit cleanly, and only
    // false counts as a crash.
    for (const Case& c : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
        log->Entries.clear();
        metrics->Crashes = 0;
        settings->Set(Keys::AppShutdownSuccess, c.stored);
        // The temporary check lives until the end of this statement and so through the whole wait.
        // Keeping only its task and waiting later would destroy the check first.
        Testing::WaitFor(CheckForPreviousCrash(settings, metrics).Run());
        EXPECT_EQ(Messages().contains(QStringLiteral("Application crash detected")), c.reported);
        EXPECT_EQ(metrics->Crashes, c.reported ? 1 : 0);
        // The check always leaves false behind, whatever it found. The value has to be set to true
        // on a clean quit, or the next start reports a crash.
        EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(false))
            << "this run counts as a crash until it quits";
    }
}

TEST_F(StartupChecksTest, MetricsAreOnOnlyWhenTheStoresExperimentSaysSo)
{
    // With no store the variation comes back with error 1, and the check turns off metrics that
    // were on until then.
    Testing::WaitFor(ConfigureApplicationMetricsFeatureFlag(metrics, std::make_shared<NoStoreServices>(), {}).Run());
    EXPECT_FALSE(metrics->IsEnabled);
    EXPECT_TRUE(Messages().contains(QStringLiteral(
        "StoreServicesExperimentVariation.GetRefreshedVariationAsync returned 1, so disabling metrics by default")));

    // Error 0 together with the flag set to true is what enables metrics. The first half left them
    // off, so the true seen below must come from this run.
    store->Answer = {0, {{QStringLiteral("MetricsEnabled"), true}}};
    Testing::WaitFor(ConfigureApplicationMetricsFeatureFlag(metrics, store, QStringLiteral("project")).Run());
    EXPECT_TRUE(metrics->IsEnabled);
    EXPECT_EQ(store->Asked, QStringList{QStringLiteral("project")});
    EXPECT_TRUE(Messages().contains(QStringLiteral("Metrics are enabled (via Store Services)")));
}

TEST_F(StartupChecksTest, TheCampaignEndsOnTheStoresExactDate)
{
    struct Case
    {
        std::int64_t error;
        QString text;
        bool set;
    };
    // The text must be eight digits for year, month and day: 20270131 is accepted, while dashes,
    // blanks and the impossible month 13 with day 40 are not. An error of 5 voids even a valid
    // date.
    for (const Case& c : {Case{0, QStringLiteral("20270131"), true}, Case{0, QStringLiteral("2027-01-31"), false},
                          Case{0, QStringLiteral("  "), false}, Case{0, QStringLiteral("20271340"), false},
                          Case{5, QStringLiteral("20270131"), false}}) {
        store->Answer = {c.error, {{QStringLiteral("CampaignEndDate"), c.text}}};
        // Created anew for each case, so a date from an earlier case cannot pass for a call of
        // this one.
        std::optional<QDateTime> endDate;
        Testing::WaitFor(
            ConfigureCampaignFeatureFlags(store, {}, [&endDate](const QDateTime& date) { endDate = date; }).Run());
        EXPECT_EQ(endDate.has_value(), c.set) << c.text.toStdString();
        if (endDate) {
            // The date becomes the first moment of that day in UTC, whatever the time zone of the
            // machine.
            EXPECT_EQ(endDate->toUTC(), QDateTime(QDate(2027, 1, 31), QTime(0, 0), QTimeZone::utc()));
        }
    }
}

TEST_F(StartupChecksTest, AMandatoryUpdateIsAskedForOncePerVersionUnlessItIsSkippedOrAlreadyInstalled)
{
    const auto package = std::make_shared<Package>();
    const auto device = std::make_shared<Device>();
    const auto dialogs = std::make_shared<Dialogs>();
    struct Case
    {
        const char* name;
        bool online;
        std::optional<QVersionNumber> mandatory;
        std::optional<QString> skipped;
        bool answer;
        // Whether the dialog is expected. The field after it is the skip version that must be
        // stored once the check has run.
        bool asked;
        std::optional<QString> skippedAfter;
    };
    const QVersionNumber next{2, 6, 0, 0};
    for (const Case& c : {
             Case{"offline", false, next, std::nullopt, true, false, std::nullopt},
             Case{"no mandatory update", true, std::nullopt, std::nullopt, true, false, std::nullopt},
             Case{"the installed version", true, package->Version, std::nullopt, true, false, std::nullopt},
             Case{"an older version", true, QVersionNumber{2, 4, 9, 9}, std::nullopt, true, false, std::nullopt},
             Case{"skipped this version", true, next, QStringLiteral("2.6.0.0"), true, false, QStringLiteral("2.6.0.0")},
             Case{"skipped a later one", true, next, QStringLiteral("2.7"), true, false, QStringLiteral("2.7")},
             Case{"skipped an earlier one", true, next, QStringLiteral("2.5.1"), true, true, QStringLiteral("2.5.1")},
             Case{"updates", true, next, std::nullopt, true, true, std::nullopt},
             Case{"skips", true, next, std::nullopt, false, true, QStringLiteral("2.6.0.0")},
         }) {
        SCOPED_TRACE(c.name);
        device->Online = c.online;
        store->Mandatory = c.mandatory;
        store->UpdatesAsked = 0;
        dialogs->Shown.clear();
        dialogs->Answer = c.answer;
        // The case that declines writes this key, and other cases set it, so it is removed to let
        // each start with no skip unless it brings its own.
        settings->Delete(QStringLiteral("MandatoryUpdateSkipVersion"));
        if (c.skipped)
            settings->SetMandatoryUpdateSkipVersion(*c.skipped);

        Testing::WaitFor(CheckForMandatoryUpdates(settings, package, dialogs, device, store).Run());

        // The store is consulted even for a version the user has skipped, since only its answer
        // tells which version is mandatory.
        EXPECT_EQ(store->UpdatesAsked, c.online ? 1 : 0) << "offline nothing is asked of the store";
        // Asserted, not just expected, because front() below needs an entry.
        ASSERT_EQ(dialogs->Shown.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(dialogs->Shown.front(), QStringLiteral("UpdateRequiredTitle / UpdateRequiredMessage / OK / SkipThisTime"))
                << "without a localiser each text is its key";
        }
        EXPECT_EQ(settings->MandatoryUpdateSkipVersion(), c.skippedAfter);
    }
    // The null store is refused on construction; Run is never reached.
    EXPECT_THROW(CheckForMandatoryUpdates(settings, package, dialogs, device, nullptr), std::exception);

    // Without a store there is never a mandatory update.
    dialogs->Shown.clear();
    // The device is still online from the last case, so being offline cannot explain the missing
    // question.
    Testing::WaitFor(CheckForMandatoryUpdates(settings, package, dialogs, device, std::make_shared<NoStoreServices>()).Run());
    EXPECT_TRUE(dialogs->Shown.isEmpty());
}

} // namespace

} // namespace startup_checks_test
