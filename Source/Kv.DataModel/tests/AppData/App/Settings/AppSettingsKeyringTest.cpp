/*
 * Checks where AppSettings keeps the cloud refresh token. Without a secret store it lives in
 * memory for the run; with one, the value goes to the store and the settings file holds a marker
 * under the same key. Most tests close one AppSettings, look at the raw files and open another on
 * the same paths to see what lasted. FakeSecretStore serves these, while the last two tests use
 * the real keyring, one as a child process started by the other.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/KeyringSecretStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace Kestrova::AppData::Settings {
namespace app_settings_keyring_test {

namespace {

// Plain ASCII with nothing that JSON escapes, so a search of the raw file bytes finds it wherever
// it was written.
const QString Token = QStringLiteral("rt-0123456789-secret");

// Tests hold it by shared pointer and hand it to one AppSettings after another, so its values
// outlast each of them as a keyring's would.
class FakeSecretStore final : public ISecretStore
{
public:
    bool IsPersistent() const override { return true; }
    std::optional<QString> Read(const QString& key) override
    {
        const auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void Write(const QString& key, const QString& value) override
    {
        // Counts each call, even one that writes the same value, so that a repeated move of the
        // token would show.
        ++Writes;
        Values[key] = value;
    }
    void Delete(const QString& key) override { Values.erase(key); }

    std::map<QString, QString> Values;
    int Writes = 0;
};

// A file that is missing or cannot be opened reads as empty, so a store never written counts as
// not holding the token.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AppSettingsKeyringTest : public ::testing::Test
{
protected:
    QString Local() const { return _dir.filePath(QStringLiteral("l/settings.json")); }
    QString Roaming() const { return _dir.filePath(QStringLiteral("r/settings.json")); }
    // Looks at bytes instead of parsed settings, so the token is found under any key.
    bool FilesHoldToken() const { return ReadAll(Local()).contains(Token.toUtf8()) || ReadAll(Roaming()).contains(Token.toUtf8()); }

    QTemporaryDir _dir;
};

TEST_F(AppSettingsKeyringTest, WithoutKeyringTheTokenLastsForThisRunOnly)
{
    {
        AppSettings settings(Local(), Roaming());
        settings.SetCloudRefreshToken(Token);
        EXPECT_EQ(settings.CloudRefreshToken(), Token);
    }
    EXPECT_FALSE(FilesHoldToken());
    AppSettings again(Local(), Roaming());
    EXPECT_EQ(again.CloudRefreshToken(), QString());
}

TEST_F(AppSettingsKeyringTest, SecretStoreRoundTripsAndResetDeletes)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    {
        AppSettings settings(Local(), Roaming(), secrets);
        settings.SetCloudRefreshToken(Token);
    }
    EXPECT_FALSE(FilesHoldToken());
    AppSettings again(Local(), Roaming(), secrets);
    EXPECT_EQ(again.CloudRefreshToken(), Token);
    // The reset has to reach the secret store as well; clearing the files alone would leave the
    // token behind.
    again.DoReset();
    EXPECT_EQ(again.CloudRefreshToken(), QString());
    EXPECT_TRUE(secrets->Values.empty());
}

TEST_F(AppSettingsKeyringTest, PlainValueInTheFileMovesToTheSecretStoreOnce)
{
    {
        // Opened without a secret store and written through SetValue, which puts the token itself
        // in the roaming file. Leaving the scope writes the file without a Flush, as the assertion
        // after it relies on.
        AppSettings settings(Local(), Roaming());
        settings.SetValue<QString>(QStringLiteral("RefreshTokenKey"), Token, SettingStore::Roaming, {});
    }
    ASSERT_TRUE(FilesHoldToken());
    auto secrets = std::make_shared<FakeSecretStore>();
    {
        AppSettings settings(Local(), Roaming(), secrets);
        // The read itself makes the move, and the file is already free of the token while these
        // settings are still open.
        EXPECT_EQ(settings.CloudRefreshToken(), Token);
        EXPECT_FALSE(FilesHoldToken());
    }
    AppSettings again(Local(), Roaming(), secrets);
    EXPECT_EQ(again.CloudRefreshToken(), Token);
    // The second run finds the token already moved, so its read does not write to the store again.
    EXPECT_EQ(secrets->Writes, 1);
}

// The sign-in is this device's: the roaming switch moves the roaming keys
// to another file, never the token's marker.
TEST_F(AppSettingsKeyringTest, TheSignInStaysWhenRoamingIsTurnedOffOrOn)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    {
        AppSettings settings(Local(), Roaming(), secrets);
        ASSERT_TRUE(settings.UseRoamingSettings());
        settings.SetCloudRefreshToken(Token);
        // Switched after the token was set, so a marker kept with the roaming keys would now be
        // out of reach.
        settings.SetUseRoamingSettings(false);
    }
    EXPECT_FALSE(ReadAll(Roaming()).contains("RefreshTokenKey")) << ReadAll(Roaming()).toStdString();
    {
        AppSettings again(Local(), Roaming(), secrets);
        EXPECT_EQ(again.CloudRefreshToken(), Token) << "roaming off";
        again.SetUseRoamingSettings(true);
    }
    AppSettings back(Local(), Roaming(), secrets);
    EXPECT_EQ(back.CloudRefreshToken(), Token) << "roaming on again";
}

TEST_F(AppSettingsKeyringTest, AMarkerAnEarlierVersionKeptInTheRoamingFileMovesToTheLocalOne)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    // Puts the token in the store and, below, a marker of true in the roaming file, the state that
    // the next read has to carry over.
    secrets->Values[QStringLiteral("RefreshTokenKey")] = Token;
    {
        AppSettings settings(Local(), Roaming());
        settings.SetValue<bool>(QStringLiteral("RefreshTokenKey"), true, SettingStore::Roaming, {});
    }
    ASSERT_TRUE(ReadAll(Roaming()).contains("RefreshTokenKey"));
    {
        AppSettings settings(Local(), Roaming(), secrets);
        // Reading the token moves its marker from the roaming file to the local one; the value in
        // the store stays where it is.
        EXPECT_EQ(settings.CloudRefreshToken(), Token);
    }
    EXPECT_FALSE(ReadAll(Roaming()).contains("RefreshTokenKey"));
    EXPECT_TRUE(ReadAll(Local()).contains("RefreshTokenKey"));
    {
        // With roaming off the roaming file is no longer consulted, so the last read succeeds only
        // through the moved marker.
        AppSettings off(Local(), Roaming(), secrets);
        off.SetUseRoamingSettings(false);
    }
    AppSettings again(Local(), Roaming(), secrets);
    EXPECT_EQ(again.CloudRefreshToken(), Token);
}

// Runs inside a private session bus with its own Secret Service (see below).
TEST_F(AppSettingsKeyringTest, ChildRoundTripsThroughSecretService)
{
    // Without this guard a normal run would work on the keyring of whoever runs the tests.
    if (qEnvironmentVariableIsEmpty("KV_KEYRING_CHILD"))
        GTEST_SKIP() << "runs only under the private keyring";
    {
        auto secrets = std::make_shared<KeyringSecretStore>(QStringLiteral("KestrovaTest"));
        ASSERT_TRUE(secrets->IsPersistent());
        AppSettings settings(Local(), Roaming(), secrets);
        settings.SetCloudRefreshToken(Token);
        // Writes may still be under way when SetCloudRefreshToken returns, and the new store below
        // must not read before they are done.
        secrets->WaitForWrites();
    }
    EXPECT_FALSE(FilesHoldToken());
    // A second store object, so the token has to come from the service and not from something the
    // first one remembered.
    auto secrets = std::make_shared<KeyringSecretStore>(QStringLiteral("KestrovaTest"));
    AppSettings again(Local(), Roaming(), secrets);
    EXPECT_EQ(again.CloudRefreshToken(), Token);
    again.DoReset();
    secrets->WaitForWrites();
    EXPECT_EQ(secrets->Read(QStringLiteral("RefreshTokenKey")), std::nullopt);
}

TEST_F(AppSettingsKeyringTest, RoundTripsThroughAPrivateSecretService)
{
    // Keeps a run already marked as the child from starting another child.
    if (!qEnvironmentVariableIsEmpty("KV_KEYRING_CHILD"))
        GTEST_SKIP();
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (session.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon missing";
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_KEYRING_CHILD"), QStringLiteral("1"));
    // The keyring files and sockets stay inside the test's folder.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Drops the address of the user's own bus; dbus-run-session gives the child a new one.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // After the script, sh takes "sh" as $0, the daemon as $1 and this test program as $2. The
    // password is piped in to unlock the new keyring, and exec puts the test in the shell's place,
    // so the exit code is the test's own.
    child.start(session, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("printf 'kv-test' | \"$1\" --unlock --components=secrets >/dev/null 2>&1; "
                                         "exec \"$2\" --gtest_filter=AppSettingsKeyringTest.ChildRoundTripsThroughSecretService"),
                          QStringLiteral("sh"), daemon, QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, so the exit code alone does not show that the round trip
    // ran; this line does.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace

} // namespace app_settings_keyring_test
} // namespace Kestrova::AppData::Settings
