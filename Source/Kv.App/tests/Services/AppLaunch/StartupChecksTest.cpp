#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"
#include "Kv.App/Services/AppLaunch/StoreServices.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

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

class Store final : public IStoreServices
{
public:
    SharedTask<StoreExperimentVariation> GetRefreshedVariation(QString projectId) override
    {
        Asked << projectId;
        co_return Answer;
    }
    SharedTask<void> RegisterNotificationChannel() override { co_return; }
    StoreExperimentVariation Answer;
    QStringList Asked;
};

class StartupChecksTest : public ::testing::Test
{
protected:
    StartupChecksTest() { Logger::Attach(log); }
    ~StartupChecksTest() override { Logger::Detach(log); }

    QStringList Messages() const
    {
        QStringList messages;
        for (const auto& entry : log->Entries)
            messages << entry.Message;
        return messages;
    }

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
    for (const Case& c : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
        log->Entries.clear();
        metrics->Crashes = 0;
        settings->Set(Keys::AppShutdownSuccess, c.stored);
        Testing::WaitFor(CheckForPreviousCrash(settings, metrics).Run());
        EXPECT_EQ(Messages().contains(QStringLiteral("Application crash detected")), c.reported);
        EXPECT_EQ(metrics->Crashes, c.reported ? 1 : 0);
        EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(false))
            << "this run counts as a crash until it quits";
    }
}

TEST_F(StartupChecksTest, MetricsAreOnOnlyWhenTheStoresExperimentSaysSo)
{
    Testing::WaitFor(ConfigureApplicationMetricsFeatureFlag(metrics, std::make_shared<NoStoreServices>(), {}).Run());
    EXPECT_FALSE(metrics->IsEnabled);
    EXPECT_TRUE(Messages().contains(QStringLiteral(
        "StoreServicesExperimentVariation.GetRefreshedVariationAsync returned 1, so disabling metrics by default")));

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
    for (const Case& c : {Case{0, QStringLiteral("20270131"), true}, Case{0, QStringLiteral("2027-01-31"), false},
                          Case{0, QStringLiteral("  "), false}, Case{0, QStringLiteral("20271340"), false},
                          Case{5, QStringLiteral("20270131"), false}}) {
        store->Answer = {c.error, {{QStringLiteral("CampaignEndDate"), c.text}}};
        std::optional<QDateTime> endDate;
        Testing::WaitFor(
            ConfigureCampaignFeatureFlags(store, {}, [&endDate](const QDateTime& date) { endDate = date; }).Run());
        EXPECT_EQ(endDate.has_value(), c.set) << c.text.toStdString();
        if (endDate) {
            EXPECT_EQ(endDate->toUTC(), QDateTime(QDate(2027, 1, 31), QTime(0, 0), QTimeZone::utc()));
        }
    }
}

} // namespace

} // namespace startup_checks_test
