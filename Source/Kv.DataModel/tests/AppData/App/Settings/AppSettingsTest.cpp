/*
 * Checks AppSettings over a local and a roaming JSON file: typed reads and writes, defaults,
 * change events, observable copies, reset, and saving to disk. Most tests work on one open
 * instance, and those about the files call Flush, close it or wait for the background write before
 * loading them with SettingsFile. Many reads store the default they return, so the order of reads
 * and checks matters. The last fixture adds a recording logger, and FailingStoreSettings makes
 * chosen keys fail to read.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <thread>

namespace Kestrova::AppData::Settings {
namespace app_settings_test {

namespace {

class AppSettingsTest : public ::testing::Test
{
protected:
    QString LocalPath() const { return _dir.filePath(QStringLiteral("local/settings.json")); }
    QString RoamingPath() const { return _dir.filePath(QStringLiteral("roaming/settings.json")); }
    // Each call makes a new instance on the same two paths, so a second Open after the first has
    // closed acts as a restart of the app.
    std::unique_ptr<AppSettings> Open() const { return std::make_unique<AppSettings>(LocalPath(), RoamingPath()); }

    // Loads from disk, so it does not see changes that an open instance has yet to write.
    static SettingsMap Read(const QString& path) { return SettingsFile::Load(path); }

    QTemporaryDir _dir;
};

// Records the announced names in order, from its construction on; changes made before that are
// left out. The handler keeps a pointer to this object, so it must stay where it was built.
struct Names
{
    std::vector<QString> Seen;
    Shared::Types::Framework::EventConnection Connection;
    explicit Names(AppSettings& settings)
        : Connection(settings.PropertyChanged.Subscribe([this](const QString& name) { Seen.push_back(name); }))
    {
    }
};

TEST_F(AppSettingsTest, FreshProfileReadsRoamingTrueAndWritesIt)
{
    auto settings = Open();
    Names names(*settings);
    // On a fresh profile this read stores the default true in the local store, which HasValue then
    // finds.
    EXPECT_TRUE(settings->UseRoamingSettings());
    EXPECT_TRUE(settings->HasValue(QStringLiteral("UseRoamingSettings"), SettingStore::Local));
    // The stored default is announced under the name of the reading method, "GetValue", not under
    // the property's name.
    EXPECT_EQ(names.Seen, std::vector<QString>{QStringLiteral("GetValue")});

    settings->Set(Keys::UserFirstName, QStringLiteral("Ada"));
    settings->Flush();
    const auto roaming = Read(RoamingPath());
    // Keys carry the prefix KestrovaPDF on disk, while HasValue and SetValue take them without it.
    ASSERT_TRUE(roaming.contains(QStringLiteral("KestrovaPDFUserFirstName")));
    EXPECT_FALSE(Read(LocalPath()).contains(QStringLiteral("KestrovaPDFUserFirstName")));
}

TEST_F(AppSettingsTest, WrongTypedValueReadsAsDefaultAndIsReplaced)
{
    auto settings = Open();
    // Puts a string under a key that is read as bool.
    settings->SetValue<QString>(QStringLiteral("HighlightForms"), QStringLiteral("yes"), SettingStore::Roaming, {});
    bool value = false;
    EXPECT_FALSE(settings->TryGetValue(QStringLiteral("HighlightForms"), SettingStore::Roaming, value));
    // TryGetValue refuses the string and leaves it in place; GetValue returns its default and also
    // stores it, so the next TryGetValue succeeds.
    EXPECT_TRUE(settings->GetValue<bool>(QStringLiteral("HighlightForms"), true, SettingStore::Roaming));
    EXPECT_TRUE(settings->TryGetValue(QStringLiteral("HighlightForms"), SettingStore::Roaming, value));
    EXPECT_TRUE(value);
}

TEST_F(AppSettingsTest, EqualWriteIsSilentAndChangedWriteAnnouncesTheProperty)
{
    auto settings = Open();
    // Set before the recorder is attached, so the list starts empty and the equal write below has
    // something to equal.
    settings->Set(Keys::IsForceSaveAs, true);
    Names names(*settings);
    settings->Set(Keys::IsForceSaveAs, true);
    EXPECT_TRUE(names.Seen.empty());
    settings->Set(Keys::IsForceSaveAs, false);
    EXPECT_EQ(names.Seen, std::vector<QString>{QStringLiteral("IsForceSaveAs")});
}

TEST_F(AppSettingsTest, AnObservableWriteAnnouncesTheSettingsName)
{
    auto settings = Open();
    const auto zoom = settings->ObservableBool("DisplayZoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->Value());
    Names names(*settings);
    int changed = 0;
    auto connection = zoom->Changed.Subscribe([&](AppSettings*, const auto&) { ++changed; });
    // A write to the observable has three effects: its own Changed event, the settings'
    // PropertyChanged, and the stored value.
    zoom->UpdateValue(false);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(names.Seen, std::vector<QString>{QStringLiteral("DisplayZoom")});
    // The default passed here is true, so false can only come from the store.
    EXPECT_FALSE(settings->GetValue<bool>(QStringLiteral("DisplayZoom"), true, SettingStore::Roaming));
}

TEST_F(AppSettingsTest, AWriteOfTheSettingReachesItsObservableCopyOnce)
{
    auto settings = Open();
    const auto email = settings->ObservableString("UserEmail");
    const auto subscribed = settings->ObservableBool("UserIsSubscribed");
    ASSERT_NE(email, nullptr);
    ASSERT_NE(subscribed, nullptr);
    Names names(*settings);
    std::vector<QString> emails;
    auto connection = email->Changed.Subscribe([&](AppSettings*, const auto& e) { emails.push_back(e.NewValue()); });

    settings->Set(Keys::UserEmail, QStringLiteral("ada@example.org"));
    // Repeats the same address; neither the observable nor the settings may announce it again.
    settings->Set(Keys::UserEmail, QStringLiteral("ada@example.org"));
    settings->Set(Keys::UserIsSubscribed, true);
    EXPECT_EQ(email->Value(), u"ada@example.org");
    EXPECT_TRUE(subscribed->Value());
    EXPECT_EQ(emails, std::vector<QString>{QStringLiteral("ada@example.org")});
    // One entry per changed setting shows that updating the observable copy does not cause a
    // second announcement.
    EXPECT_EQ(names.Seen, (std::vector<QString>{QStringLiteral("UserEmail"), QStringLiteral("UserIsSubscribed")}));
}

TEST_F(AppSettingsTest, ObservableCopiesFollowAResetAndASwitchOfStore)
{
    auto settings = Open();
    const auto company = settings->ObservableString("UserCompany");
    ASSERT_NE(company, nullptr);
    settings->Set(Keys::UserCompany, QStringLiteral("Analytical Engines"));
    // The switch makes the observable load again from the other store, here the local one.
    settings->SetUseRoamingSettings(false);
    EXPECT_EQ(company->Value(), QString()) << "the local store holds no company";
    settings->SetUseRoamingSettings(true);
    EXPECT_EQ(company->Value(), u"Analytical Engines");
    // The reset must reach the observable too; otherwise it would go on showing the company after
    // the store has lost it.
    settings->DoReset();
    EXPECT_EQ(company->Value(), QString());
    EXPECT_EQ(settings->Get(Keys::UserCompany), QString());
}

TEST_F(AppSettingsTest, NothingTheUserConsentsToStartsOn)
{
    auto settings = Open();
    EXPECT_FALSE(settings->Get(Keys::UserIsSubscribed));
    // Checked on the observable as well, since it holds a copy of its own that could start with
    // another value.
    EXPECT_FALSE(settings->ObservableBool("UserIsSubscribed")->Value());
    EXPECT_FALSE(settings->Get(Keys::UserIsSubscribedChanged)) << "an untouched profile has no choice to report";
    EXPECT_FALSE(settings->Get(Keys::TelemetryConsent));
}

TEST_F(AppSettingsTest, SwitchingRoamingChangesTheMapWithoutMovingValues)
{
    auto settings = Open();
    settings->Set(Keys::UserLastName, QStringLiteral("Lovelace"));
    settings->SetUseRoamingSettings(false);
    // With roaming off the same key is looked up in the local store, which has no such name. The
    // read gives the default and stores it there, which is why the local file holds the key after
    // the Flush.
    EXPECT_EQ(settings->Get(Keys::UserLastName), QString());
    settings->Flush();
    EXPECT_TRUE(Read(LocalPath()).contains(QStringLiteral("KestrovaPDFUserLastName")));
    settings->SetUseRoamingSettings(true);
    // The roaming value was neither moved nor overwritten while the switch was off.
    EXPECT_EQ(settings->Get(Keys::UserLastName), QStringLiteral("Lovelace"));
}

TEST_F(AppSettingsTest, ConverterReadsNeverWrite)
{
    auto settings = Open();
    // Unlike a plain Get, this read returns its default without storing it, so the key is still
    // missing afterwards.
    EXPECT_EQ(settings->VersionLastUsed(), QStringLiteral("1.0.0.0"));
    EXPECT_FALSE(settings->HasValue(QStringLiteral("VersionLastUsed"), SettingStore::Local));
    settings->SetValue<QString>(QStringLiteral("VersionLastUsed"), QStringLiteral("2.5.1.7"), SettingStore::Local, {});
    EXPECT_EQ(settings->VersionLastUsed(), QStringLiteral("2.5.1.7"));

    EXPECT_EQ(settings->MandatoryUpdateSkipVersion(), std::nullopt);
    EXPECT_FALSE(settings->HasValue(QStringLiteral("MandatoryUpdateSkipVersion"), SettingStore::Roaming));
    // The setter takes malformed text without complaint; the check is made on reading, which then
    // gives no version.
    settings->SetMandatoryUpdateSkipVersion(QStringLiteral("not a version"));
    EXPECT_EQ(settings->MandatoryUpdateSkipVersion(), std::nullopt);
    settings->SetMandatoryUpdateSkipVersion(QStringLiteral("3.1.0.2"));
    EXPECT_EQ(settings->MandatoryUpdateSkipVersion(), QStringLiteral("3.1.0.2"));
}

TEST_F(AppSettingsTest, SpecialDefaults)
{
    auto settings = Open();
    // One second of slack, so a default that loses its fraction of a second still counts as not
    // earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime seen = settings->LatestSeenReleaseNoteDate();
    EXPECT_GE(seen, before);
    // Written back: the next read does not move.
    EXPECT_EQ(settings->LatestSeenReleaseNoteDate(), seen);
    EXPECT_EQ(settings->Get(Keys::LatestApprovedTermsAndConditionsDate),
              QDateTime(QDate(2010, 1, 1), QTime(1, 1, 1), Qt::OffsetFromUTC, 0));
    EXPECT_EQ(settings->CloudEnvironment(), QStringLiteral("prod-prod"));
    // Setting another environment leaves the value that is read unchanged.
    settings->SetCloudEnvironment(QStringLiteral("qa-staging"));
    EXPECT_EQ(settings->CloudEnvironment(), QStringLiteral("prod-prod"));

    // No location is reported until one is set; there is no numeric default to mistake for a
    // choice.
    EXPECT_EQ(settings->UtilityFeaturesDisplayLocation(), std::nullopt);
    settings->SetUtilityFeaturesDisplayLocation(2);
    EXPECT_EQ(settings->UtilityFeaturesDisplayLocation(), 2);
}

// Clearing the location was refused as a missing argument, not as an
// operation the setting does not allow.
TEST_F(AppSettingsTest, ClearingTheUtilityLocationIsAnInvalidOperationThatStoresNothing)
{
    auto settings = Open();
    // A value is stored first, so a refused call that still erased or changed it would be noticed.
    settings->SetUtilityFeaturesDisplayLocation(1);
    EXPECT_THROW(settings->SetUtilityFeaturesDisplayLocation(std::nullopt),
                 Shared::Diagnostics::InvalidOperationException);
    EXPECT_EQ(settings->UtilityFeaturesDisplayLocation(), 1);
}

TEST_F(AppSettingsTest, ResetTurnsRoamingOffAndClearsOnlyListedKeys)
{
    {
        auto settings = Open();
        settings->Set(Keys::UserFirstName, QStringLiteral("Ada"));
        settings->Set(Keys::GroupInkStrokesTime, 900);
        // Stored without a typed key, to show that the reset clears these two names as well.
        settings->SetValue<QString>(QStringLiteral("RefreshTokenKey"), QStringLiteral("t"), SettingStore::Roaming, {});
        settings->SetValue<QString>(QStringLiteral("UserIdKey"), QStringLiteral("u"), SettingStore::Roaming, {});
        settings->IncrementUseCountByName(QStringLiteral("Tool"));
        // Both identifiers are made when first read, so they are read before the reset to have
        // something to compare with.
        const QUuid id = settings->ApplicationId();
        const QString anonymous = settings->AnonymousUserId();
        settings->DoReset();
        // Written at once: the file already shows the reset.
        const auto roaming = Read(RoamingPath());
        EXPECT_FALSE(roaming.contains(QStringLiteral("KestrovaPDFUserFirstName")));
        EXPECT_FALSE(roaming.contains(QStringLiteral("KestrovaPDFRefreshTokenKey")));
        EXPECT_FALSE(roaming.contains(QStringLiteral("KestrovaPDFUserIdKey")));
        // This name has no prefix in the file and is not among those cleared, so the anonymous id
        // outlives the reset.
        EXPECT_TRUE(roaming.contains(QStringLiteral("CampaignAnonymousId")));
        EXPECT_FALSE(settings->UseRoamingSettings());
        // The use count is kept in the local store, and the reset leaves it alone.
        EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("Tool")), 1);
        // The reset turned roaming off, so the roaming store must be chosen again before its
        // values can be checked.
        settings->SetUseRoamingSettings(true);
        EXPECT_EQ(settings->ApplicationId(), id);
        EXPECT_EQ(settings->AnonymousUserId(), anonymous);
        EXPECT_EQ(settings->Get(Keys::UserFirstName), QString());
        // 1500 is the default; the 900 set above is gone.
        EXPECT_EQ(settings->Get(Keys::GroupInkStrokesTime), 1500);
    }
}

TEST_F(AppSettingsTest, UsePartialSelectionFollowsTimesLaunched)
{
    auto settings = Open();
    EXPECT_EQ(settings->Get(Keys::TimesLaunched), 0u);
    // With no launches counted the answer is true, and the read stores it.
    EXPECT_TRUE(settings->UsePartialSelection());
    EXPECT_TRUE(settings->HasValue(QStringLiteral("UsePartialSelection"), SettingStore::Roaming));

    // A second pair of files, because the answer stored above would otherwise be found again
    // whatever the launch count says.
    auto other = std::make_unique<AppSettings>(_dir.filePath(QStringLiteral("b/l.json")),
                                               _dir.filePath(QStringLiteral("b/r.json")));
    other->Set(Keys::TimesLaunched, 2u);
    EXPECT_FALSE(other->UsePartialSelection());
    // The second read finds the stored answer and must agree with the first.
    EXPECT_FALSE(other->UsePartialSelection());
}

TEST_F(AppSettingsTest, ApplicationIdIsStableAndNewPerInstallation)
{
    QUuid first;
    {
        auto settings = Open();
        first = settings->ApplicationId();
        EXPECT_EQ(settings->ApplicationId(), first);
    }
    // The first instance has been closed, so the id has to come from the files.
    EXPECT_EQ(Open()->ApplicationId(), first);
    AppSettings other(_dir.filePath(QStringLiteral("c/l.json")), _dir.filePath(QStringLiteral("c/r.json")));
    EXPECT_NE(other.ApplicationId(), first);
}

TEST_F(AppSettingsTest, AnonymousIdMigratesPrefixedValueOnce)
{
    auto settings = Open();
    // SetValue adds the prefix, while AnonymousUserId keeps its id under the bare name; this is
    // the older form that the read takes over.
    settings->SetValue<QString>(QStringLiteral("CampaignAnonymousId"), QStringLiteral("old-id"), SettingStore::Roaming,
                                {});
    EXPECT_EQ(settings->AnonymousUserId(), QStringLiteral("old-id"));
    // The prefixed entry is removed once its value has been taken over.
    EXPECT_FALSE(settings->HasValue(QStringLiteral("CampaignAnonymousId"), SettingStore::Roaming));
    // A prefixed value that turns up later is ignored, since the id now exists under the bare
    // name.
    settings->SetValue<QString>(QStringLiteral("CampaignAnonymousId"), QStringLiteral("newer"), SettingStore::Roaming,
                                {});
    EXPECT_EQ(settings->AnonymousUserId(), QStringLiteral("old-id"));
}

TEST_F(AppSettingsTest, UseCountsStartAtZeroAndIncrement)
{
    auto settings = Open();
    settings->IncrementUseCountByName(QStringLiteral("Tool"));
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("Tool")), 1);
    // The key is built from the name given: "Tool" becomes "KeyToolUseCount".
    EXPECT_TRUE(settings->HasValue(QStringLiteral("KeyToolUseCount"), SettingStore::Local));
}

TEST_F(AppSettingsTest, LegacyAuthorSplitsAtFirstSpace)
{
    struct Case
    {
        QString Author;
        QString First;
        QString Last;
        bool LegacyStays;
    };
    // The split is at the first space, so "King Lovelace" stays together as the last name. A blank
    // author changes neither name and keeps the old entry. A single word fills the first name,
    // leaves the last name alone and removes the old entry.
    const std::vector<Case> cases{
        {QStringLiteral("Ada King Lovelace"), QStringLiteral("Ada"), QStringLiteral("King Lovelace"), false},
        {QStringLiteral("   "), QString(), QStringLiteral("Keep"), true},
        {QStringLiteral("Ada"), QStringLiteral("Ada"), QStringLiteral("Keep"), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own files, so names left by one cannot satisfy the next.
        const QString sub = QString::number(n++);
        AppSettings settings(_dir.filePath(sub + QStringLiteral("/l.json")), _dir.filePath(sub + QStringLiteral("/r.json")));
        // A last name set beforehand shows whether the split overwrote it.
        settings.Set(Keys::UserLastName, QStringLiteral("Keep"));
        settings.SetValue<QString>(QStringLiteral("Author"), c.Author, SettingStore::Local, {});
        settings.DoDeferredStartupTasks();
        EXPECT_EQ(settings.Get(Keys::UserFirstName), c.First) << c.Author.toStdString();
        EXPECT_EQ(settings.Get(Keys::UserLastName), c.Last) << c.Author.toStdString();
        EXPECT_EQ(settings.HasValue(QStringLiteral("Author"), SettingStore::Local), c.LegacyStays);
    }
}

TEST_F(AppSettingsTest, CloudUsernameOverrideWinsWhileSet)
{
    auto settings = Open();
    settings->Set(Keys::CloudUsername, QStringLiteral("stored"));
    // The override hides the stored name without replacing it, so taking it away brings "stored"
    // back.
    settings->SetCloudUsernameOverride(QStringLiteral("tester"));
    EXPECT_EQ(settings->CloudUsername(), QStringLiteral("tester"));
    settings->SetCloudUsernameOverride(std::nullopt);
    EXPECT_EQ(settings->CloudUsername(), QStringLiteral("stored"));
}

TEST_F(AppSettingsTest, ChangesReachTheDiskAfterThePause)
{
    AppSettings settings(LocalPath(), RoamingPath(), nullptr, std::chrono::milliseconds(20));
    settings.Set(Keys::IsForceSaveAs, true);
    // Polls for at least two seconds before giving up. There is no Flush and the settings stay
    // open, so the value can reach the file only through the delayed write.
    for (int i = 0; i < 200 && !Read(LocalPath()).contains(QStringLiteral("KestrovaPDFIsForceSaveAs")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(Read(LocalPath()).contains(QStringLiteral("KestrovaPDFIsForceSaveAs")));
}

TEST_F(AppSettingsTest, EveryTableKeyReloadsWithItsTypeAndDefault)
{
    {
        auto settings = Open();
// Expands to one check for each row of the two setting tables. Each Get also stores its default,
// which is what fills the files examined below.
#define KV_READ_SETTING(type, property, key, defaultValue, store) EXPECT_EQ(settings->Get(Keys::property), defaultValue);
        KV_PLAIN_SETTINGS(KV_READ_SETTING)
        KV_OBSERVABLE_SETTINGS(KV_READ_SETTING)
#undef KV_READ_SETTING
    }
    // Loaded after the scope has closed the settings, so everything that was read has been
    // written.
    const auto local = Read(LocalPath());
    const auto roaming = Read(RoamingPath());
    for (const auto& row : AllSettingKeys()) {
        const auto& map = row.Store == SettingStore::Local ? local : roaming;
        // Each key must be in the file that its row names and missing from the other, which
        // catches a setting read with the wrong store.
        const auto& other = row.Store == SettingStore::Local ? roaming : local;
        const QString key = AppSettings::MakeKey(QString::fromLatin1(row.Key));
        ASSERT_TRUE(map.contains(key)) << row.Property;
        EXPECT_FALSE(other.contains(key)) << row.Property;
        EXPECT_TRUE(AreEqual(map.at(key), row.Default)) << row.Property;
    }
}

// A store whose chosen keys cannot be read, as a locked container.
class FailingStoreSettings final : public AppSettings
{
public:
    using AppSettings::AppSettings;

    // Holds full keys with their prefix, as FindEntry receives them. Tests fill it after the first
    // write and clear it to make the store readable again.
    QSet<QString> Failing;

protected:
    // Throws for a chosen key and passes the rest to the base class, so failures appear at the
    // lookup while the rest of the settings code runs unchanged.
    const SettingValue* FindEntry(const SettingsMap& map, const QString& fullKey) const override
    {
        if (Failing.contains(fullKey))
            throw Shared::Diagnostics::IOException(QStringLiteral("The settings container is locked."));
        return AppSettings::FindEntry(map, fullKey);
    }
};

class AppSettingsFailureTest : public AppSettingsTest
{
protected:
    // Attached before the test body and detached after it, so what settings log while they are
    // being closed is recorded too.
    void SetUp() override { Shared::Diagnostics::Logging::Logger::Attach(Sink); }
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Sink); }

    // Gives the first entry with this message, or null. The pointer leads into the sink's own
    // list, so use it before more is logged.
    const Shared::Diagnostics::Logging::Testing::RecordingLoggingService::Entry* Logged(const QString& message) const
    {
        for (const auto& entry : Sink->Entries)
            if (entry.OtherInfo == message)
                return &entry;
        return nullptr;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
};

TEST_F(AppSettingsFailureTest, AFailedWriteIsTriedAgainLaterNotAtOnce)
{
    // A file where the store's folder should be: every write fails.
    const QString blocker = _dir.filePath(QStringLiteral("local"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        // The pause is 10 ms, so retrying at that pace during the 1500 ms of blocked folder would
        // fail about 150 times.
        AppSettings settings(LocalPath(), RoamingPath(), nullptr, std::chrono::milliseconds(10));
        settings.Set(Keys::IsForceSaveAs, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(QFile::remove(blocker));
        // Allows at least ten seconds for the retry, since the wait after a failure is longer than
        // the normal pause.
        for (int i = 0; i < 1000 && !Read(LocalPath()).contains(QStringLiteral("KestrovaPDFIsForceSaveAs")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(Read(LocalPath()).contains(QStringLiteral("KestrovaPDFIsForceSaveAs")))
            << "the write is tried again once the folder can be made";
    }
    // Read once the writer has stopped.
    int failures = 0;
    for (const auto& entry : Sink->Entries)
        failures += entry.OtherInfo == QStringLiteral("Unable to write the settings") ? 1 : 0;
    EXPECT_GE(failures, 1);
    // A few failures are accepted, as the exact timing varies; far more would mean that the pause
    // after a failure is not kept.
    EXPECT_LE(failures, 3) << "a failed write waits before it is tried again";
}

// A store that could not be read failed without a trace: the read gave the
// default and the write went on with nothing in the log to say why.
TEST_F(AppSettingsFailureTest, AFailingReadIsLoggedAndTheDefaultIsReturnedAndWritten)
{
    FailingStoreSettings settings(LocalPath(), RoamingPath());
    // Written while the key is still readable, so that a stored "Ada" exists for the failing read
    // to replace.
    settings.Set(Keys::UserFirstName, QStringLiteral("Ada"));
    settings.Failing.insert(QStringLiteral("KestrovaPDFUserFirstName"));

    // The exception does not reach the caller, who gets the default.
    EXPECT_EQ(settings.Get(Keys::UserFirstName), QString());

    const auto* read = Logged(QStringLiteral("Failed to get setting value"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsError);
    ASSERT_TRUE(read->Properties.has_value());
    EXPECT_EQ(read->Properties->Value(QStringLiteral("key")), QStringLiteral("KestrovaPDFUserFirstName"));
    settings.Failing.clear();
    // Readable again, the key gives the empty default and not "Ada", which shows that the failing
    // read stored it.
    EXPECT_EQ(settings.Get(Keys::UserFirstName), QString());
}

TEST_F(AppSettingsFailureTest, AnOldValueThatCannotBeReadIsLoggedAndTheNewOneStillWritten)
{
    FailingStoreSettings settings(LocalPath(), RoamingPath());
    settings.Set(Keys::DocBuilderZoom, 150);
    settings.Failing.insert(QStringLiteral("KestrovaPDFDocBuilderZoom"));

    // Set first looks up the old value to compare; when that fails it cannot tell whether anything
    // changed, so it logs and writes.
    settings.Set(Keys::DocBuilderZoom, 200);

    const auto* write = Logged(QStringLiteral("Failed to retrieve old setting while setting new setting"));
    ASSERT_NE(write, nullptr);
    EXPECT_TRUE(write->IsError);
    ASSERT_TRUE(write->Properties.has_value());
    EXPECT_EQ(write->Properties->Value(QStringLiteral("key")), QStringLiteral("KestrovaPDFDocBuilderZoom"));
    EXPECT_TRUE(write->Properties->Value(QStringLiteral("newValue")).contains(QStringLiteral("200")));
    // The failed lookup inside Set has its own message and must not be logged as a failed read as
    // well.
    EXPECT_EQ(Logged(QStringLiteral("Failed to get setting value")), nullptr);
    settings.Failing.clear();
    // Checked with the key readable again, so 200 comes from the store.
    EXPECT_EQ(settings.Get(Keys::DocBuilderZoom), 200);
}

} // namespace

} // namespace app_settings_test
} // namespace Kestrova::AppData::Settings
