/*
 * Checks the state object that tells the application who is signed in, whether the online API can
 * be used and which documents are being uploaded. The fixture builds a new state on a device whose
 * connection can be switched, and writes down the raised property names in order, so tests compare
 * the exact notifications as well as the values. The constructor takes just the device; settings
 * and a restored user arrive through FinalizeConstruction, which a test calls before the steps
 * that depend on them. The last tests cover reports kept during an upload and setters called from
 * several threads.
 */
#include "Kv.Cloud/AppData/AppCloudState.h"

#include "CloudTestFixtures.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QThread>

#include <thread>

namespace app_cloud_state_test {

using namespace Kestrova;
using Kestrova::AppData::Settings::AppSettings;
using Kestrova::AppData::User::AppCloudState;
using Kestrova::Cloud::Data::AuthenticatedUser;
using Kestrova::Cloud::Testing::SwitchableDevice;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// The last two values are the industry and then the company, as the settings test below shows.
// Each call returns an equal user, so a test can restore it and sign it in again.
AuthenticatedUser Ada()
{
    return AuthenticatedUser(QStringLiteral("u-1"), QStringLiteral("Ada"), QStringLiteral("Byron"), QString(),
                             QStringLiteral("ada@example.test"), QStringLiteral("Maths"), QStringLiteral("Engines"));
}

class AppCloudStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Attached before the state is built, so that anything logged from then on is recorded.
        // The logger is reached through static calls and outlives the test, which is why TearDown
        // has to detach this log again.
        Logger::Attach(Log);
        // Both files lie in the test's own temporary folder, so no value carries over to another
        // test. The state does not know these settings until a test passes them on.
        Settings = std::make_shared<AppSettings>(Folder.filePath(QStringLiteral("l.json")),
                                                 Folder.filePath(QStringLiteral("r.json")));
        State = std::make_shared<AppCloudState>(Device);
        // Subscribed after construction, so the list holds what later calls raise, in the order
        // raised and with repeats.
        Connection = State->PropertyChanged.Subscribe([this](const QString& name) { Changes << name; });
    }
    void TearDown() override { Logger::Detach(Log); }

    QTemporaryDir Folder;
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<AppSettings> Settings;
    std::shared_ptr<SwitchableDevice> Device = std::make_shared<SwitchableDevice>();
    std::shared_ptr<AppCloudState> State;
    QStringList Changes;
    // Declared last and so destroyed first, while the list its handler writes to still exists. A
    // test may assign an empty connection to stop the recording.
    Shared::Types::Framework::EventConnection Connection;
};

TEST_F(AppCloudStateTest, AFreshStateHasNobodyAndIsDisconnected)
{
    EXPECT_FALSE(State->IsAvailableOnlineApi());
    EXPECT_FALSE(State->IsUserAvailable());
    EXPECT_FALSE(State->IsSessionExpired());
    EXPECT_EQ(State->SocketStatus(), QStringLiteral("Disconnected"));
    EXPECT_TRUE(State->ErrorPopupMessage().isEmpty());
    EXPECT_TRUE(State->UserId().isEmpty());
    // Settings are required but the user is optional: null settings throw, while later tests pass
    // no user without trouble.
    EXPECT_THROW(State->FinalizeConstruction(nullptr, std::nullopt), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(AppCloudState(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(AppCloudStateTest, ARestoredUserIsShownButTheOnlineApiWaitsForSetUser)
{
    // Written before the state gets the settings, so reading 7 from the state below shows that the
    // version comes from them and is not a default.
    Settings->Set(AppData::Settings::Keys::AnnotationProcessingVersion, 7);
    State->FinalizeConstruction(Settings, Ada());

    // The list is compared whole: a restored user raises these two names and nothing about
    // availability, because both availability values remain false.
    EXPECT_EQ(Changes, (QStringList{QStringLiteral("User"), QStringLiteral("HasCachedUser")}));
    EXPECT_TRUE(State->HasCachedUser());
    EXPECT_EQ(State->UserId(), QStringLiteral("u-1"));
    EXPECT_FALSE(State->IsAvailableOnlineApi());
    EXPECT_FALSE(State->IsUserAvailable());
    EXPECT_EQ(State->AnnotationProcessingVersion(), 7);

    // The same user as before. What opens the online API is that it now comes through SetUser and
    // not as the cached user from start-up.
    State->SetUser(Ada());
    EXPECT_TRUE(State->IsAvailableOnlineApi());
    EXPECT_TRUE(State->IsUserAvailable());
}

// The steps run in order on one state, each starting from what the previous one left, so they
// cannot be reordered or run alone.
TEST_F(AppCloudStateTest, TheOnlineApiFollowsTheUserTheConnectionAndTheSession)
{
    State->FinalizeConstruction(Settings, std::nullopt);
    struct Step
    {
        const char* Name;
        std::function<void()> Do;
        bool Online;
        // The full list of names in the order raised; an empty list means the step must stay
        // silent.
        QStringList Notified;
    };
    // The API is online just while a user is set, the device is connected and the session has not
    // expired, and each step changes one of the three. The name of the cause comes before
    // IsAvailableOnlineApi. Losing the connection raises the availability alone, since the user
    // stays the same, and setting the expired flag to the value it already has raises nothing.
    const std::vector<Step> steps{
        {"signed in", [&] { State->SetUser(Ada()); }, true,
         {QStringLiteral("User"), QStringLiteral("HasCachedUser"), QStringLiteral("IsAvailableOnlineApi"),
          QStringLiteral("IsUserAvailable")}},
        {"offline", [&] { Device->SetHasInternetConnection(false); }, false, {QStringLiteral("IsAvailableOnlineApi")}},
        {"online", [&] { Device->SetHasInternetConnection(true); }, true, {QStringLiteral("IsAvailableOnlineApi")}},
        {"expired", [&] { State->SetIsSessionExpired(true); }, false,
         {QStringLiteral("IsSessionExpired"), QStringLiteral("IsAvailableOnlineApi")}},
        {"expired again", [&] { State->SetIsSessionExpired(true); }, false, {}},
        {"renewed", [&] { State->SetIsSessionExpired(false); }, true,
         {QStringLiteral("IsSessionExpired"), QStringLiteral("IsAvailableOnlineApi")}},
        {"signed out", [&] { State->SetUser(std::nullopt); }, false,
         {QStringLiteral("User"), QStringLiteral("HasCachedUser"), QStringLiteral("IsAvailableOnlineApi"),
          QStringLiteral("IsUserAvailable")}},
    };
    for (const auto& step : steps) {
        // Drops the names from earlier steps, and for the first step those from
        // FinalizeConstruction, so the comparison sees this step alone.
        Changes.clear();
        step.Do();
        EXPECT_EQ(State->IsAvailableOnlineApi(), step.Online) << step.Name;
        EXPECT_EQ(Changes, step.Notified) << step.Name;
    }
    EXPECT_FALSE(State->IsUserAvailable());
    // Signing out was the last step, so its message has to be the latest entry.
    EXPECT_EQ(Log->Entries.back().Message, QStringLiteral("Cloud user cleared"));
}

TEST_F(AppCloudStateTest, SetUserCopiesTheDetailsIntoTheSettingsAndLogsTheId)
{
    State->FinalizeConstruction(Settings, std::nullopt);
    State->SetUser(Ada());

    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::UserEmail), QStringLiteral("ada@example.test"));
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::UserFirstName), QStringLiteral("Ada"));
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::UserCompany), QStringLiteral("Engines"));
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::UserIndustry), QStringLiteral("Maths"));
    // The whole message is compared, which pins that it carries the id and none of the name or
    // address details copied above.
    EXPECT_EQ(Log->Entries.back().Message, QStringLiteral("Cloud user set (CloudUserId:'u-1')"));
}

TEST_F(AppCloudStateTest, TheSameErrorMessageNotifiesAgainAndUploadIdsAreASet)
{
    // Unlike the session flag, this setter does not compare with the old value: two equal messages
    // must give two notifications, so a popup can be shown again for the same error.
    State->SetErrorPopupMessage(QStringLiteral("Offline"));
    State->SetErrorPopupMessage(QStringLiteral("Offline"));
    EXPECT_EQ(Changes.count(QStringLiteral("ErrorPopupMessage")), 2);

    // Added twice and later removed once, after which the id is gone: the marks are not counted.
    // The lookup with a capital letter shows that ids are compared by case.
    State->AddUploadingDocumentId(QStringLiteral("d-1"));
    State->AddUploadingDocumentId(QStringLiteral("d-1"));
    EXPECT_TRUE(State->IsDocumentIdUploading(QStringLiteral("d-1")));
    EXPECT_FALSE(State->IsDocumentIdUploading(QStringLiteral("D-1")));
    State->RemoveUploadingDocumentId(QStringLiteral("d-1"));
    EXPECT_FALSE(State->IsDocumentIdUploading(QStringLiteral("d-1")));

    // Needed before the next line, which expects the version to be written through to the
    // settings.
    State->FinalizeConstruction(Settings, std::nullopt);
    State->SetAnnotationProcessingVersion(3);
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::AnnotationProcessingVersion), 3);

    std::vector<QString> published;
    // Held in a local so that the subscription lasts until the status below has been added.
    auto subscription = State->DocumentUploadStatusChanged().Subscribe(
        [&](const AppData::User::DocumentUploadStatus& status) { published.push_back(status.DocumentId); });
    State->AddUploadStatus({Enumerations::DocumentUploadStatusType::Upload, QString(), QStringLiteral("d-2")});
    // The whole list is compared, so the status must be published exactly once. This document is
    // not marked as uploading, which shows that publishing does not depend on the mark.
    EXPECT_EQ(published, std::vector<QString>{QStringLiteral("d-2")});
}

// The service may report before the upload starts waiting: what it says of
// a document being uploaded is kept until the mark goes, and only then.
TEST_F(AppCloudStateTest, ReportsOfADocumentBeingUploadedAreKeptUntilItsMarkGoes)
{
    using Type = Enumerations::DocumentUploadStatusType;
    const QString id = QStringLiteral("d-1");
    // Reported before any mark exists, so the two checks that follow must find nothing kept for
    // either kind of report.
    State->AddUploadStatus({Type::Upload, QString(), id});
    State->AddAnnotationUploadStatus({id, {}, true});
    EXPECT_TRUE(State->KeptUploadStatuses(id).isEmpty()) << "not being uploaded: nothing is kept";
    EXPECT_FALSE(State->KeptAnnotationUploadStatus(id));

    State->AddUploadingDocumentId(id);
    State->AddUploadStatus({Type::Upload, QString(), id});
    State->AddUploadStatus({Type::UploadReady, QStringLiteral("first"), id});
    State->AddUploadStatus({Type::UploadReady, QStringLiteral("latest"), id});
    State->AddUploadStatus({Type::Upload, QString(), QStringLiteral("d-2")});
    // Four reports went in and two are kept. The second UploadReady takes the place of the first,
    // so there is one per type, with Upload still in front, and the report for d-2 does not appear
    // under d-1.
    const auto kept = State->KeptUploadStatuses(id);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].Type, Type::Upload);
    EXPECT_EQ(kept[1].Type, Type::UploadReady);
    EXPECT_EQ(kept[1].FailureReason, QStringLiteral("latest"));

    QHash<QString, Cloud::Data::AnnotationUploadStatusDto> pages;
    pages.insert(QStringLiteral("p-1"), Cloud::Data::AnnotationUploadStatusDto{4, 1});
    State->AddAnnotationUploadStatus({id, pages, false});
    ASSERT_TRUE(State->KeptAnnotationUploadStatus(id));
    EXPECT_FALSE(State->KeptAnnotationUploadStatus(id)->Done);
    State->AddAnnotationUploadStatus({id, {}, true});
    // A report without the done flag that comes after the final one must not take the document
    // back to unfinished.
    State->AddAnnotationUploadStatus({id, pages, false});
    ASSERT_TRUE(State->KeptAnnotationUploadStatus(id));
    EXPECT_TRUE(State->KeptAnnotationUploadStatus(id)->Done) << "once done, it stays done";

    // Marked again while marked: what was kept stays.
    State->AddUploadingDocumentId(id);
    EXPECT_EQ(State->KeptUploadStatuses(id).size(), 2);

    // Removing the mark drops both kinds of kept report, so whoever needs them has to read them
    // before this call.
    State->RemoveUploadingDocumentId(id);
    EXPECT_TRUE(State->KeptUploadStatuses(id).isEmpty());
    EXPECT_FALSE(State->KeptAnnotationUploadStatus(id));
    State->AddUploadingDocumentId(id);
    EXPECT_TRUE(State->KeptUploadStatuses(id).isEmpty()) << "a new mark starts with nothing";
}

// Setters from several threads: every notification is raised outside the
// lock, so a listener that reads the state back does not deadlock.
TEST_F(AppCloudStateTest, SettersOnSeveralThreadsNotifyOutsideTheGuard)
{
    // Called before the threads start, so they work on a state that is already set up.
    State->FinalizeConstruction(Settings, std::nullopt);
    // Ends the fixture's recording. Its handler appends to a plain string list, which four threads
    // would otherwise change at the same time.
    Connection = Shared::Types::Framework::EventConnection();
    // Atomic because the handler runs on whichever thread called the setter.
    std::atomic<int> reads{0};
    auto reader = State->PropertyChanged.Subscribe([&](const QString&) {
        (void)State->IsAvailableOnlineApi();
        reads.fetch_add(1);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // The thread number shifts the pattern: in the same round, even threads set true
                // while odd ones set false. The threads thus keep overturning each other's value,
                // and many calls are real changes that notify.
                State->SetIsSessionExpired((i + t) % 2 == 0);
                State->SetSocketStatus((i % 2) ? QStringLiteral("Connected") : QStringLiteral("Disconnected"));
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The exact count depends on how the threads interleave, since a setter that finds its value
    // unchanged raises nothing. The main result is that the joins above return at all.
    EXPECT_GT(reads.load(), 0);
}

} // namespace app_cloud_state_test
