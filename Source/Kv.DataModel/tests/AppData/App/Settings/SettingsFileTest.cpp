/*
 * Checks how settings survive being turned into JSON text and back, first in memory and then
 * through files on disk. The in-memory tests send a SettingsMap through SettingsFile::Serialize
 * and Parse, or hand Parse literal text, and look at which entries and which variant alternatives
 * come out. The on-disk tests plant broken bytes with WriteFile and open AppSettings on paths in a
 * new temporary directory. An inner scope ends the first AppSettings before another is built, so
 * the later one can learn its values only from disk.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Kestrova::AppData::Settings {
namespace settings_file_test {

namespace {

// ASSERT_TRUE returns from this helper alone, so a failed open marks the test as failed while the
// caller carries on. The QFile destructor closes the file on return, which puts the bytes in place
// before the caller opens the path again.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    // QFile does not create missing parent folders, so without this the open below would fail for
    // a nested path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(AppSettingsFileTest, EveryTypeRoundTripsWithItsTag)
{
    // Milliseconds and an offset are both non-zero here: 08:30:00.250 at +3600 s is 07:30:00.250
    // UTC.
    const QDateTime when(QDate(2024, 3, 1), QTime(8, 30, 0, 250), Qt::OffsetFromUTC, 3600);
    // 0xFFFFFFFF does not fit an int32_t, and the two empty optionals differ only in their type,
    // so a bare JSON value would not be enough to restore these entries.
    const std::vector<SettingValue> values{
        EmptySetting{},
        true,
        int32_t{-7},
        uint32_t{0xFFFFFFFFu},
        uint8_t{5},
        2.5,
        QStringLiteral("ünïcode \"quoted\""),
        QUuid::createUuid(),
        when,
        std::optional<bool>(),
        std::optional<bool>(false),
        std::optional<int32_t>(42),
        std::optional<QDateTime>(when),
        std::optional<QDateTime>(),
    };
    SettingsMap map;
    for (size_t i = 0; i < values.size(); ++i)
        map[QString::number(i)] = values[i];
    bool wellFormed = false;
    const auto back = SettingsFile::Parse(SettingsFile::Serialize(map), &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(back.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(AreEqual(back.at(QString::number(i)), values[i])) << i << " " << ToLogText(values[i]).toStdString();
}

TEST(AppSettingsFileTest, TypesAreStrictAcrossAReload)
{
    // All three entries hold the number 1, so only the stored type can tell them apart after the
    // reload.
    SettingsMap map{{QStringLiteral("a"), int32_t{1}}, {QStringLiteral("b"), uint32_t{1}}, {QStringLiteral("c"), uint8_t{1}}};
    const auto back = SettingsFile::Parse(SettingsFile::Serialize(map));
    EXPECT_TRUE(std::holds_alternative<int32_t>(back.at(QStringLiteral("a"))));
    EXPECT_TRUE(std::holds_alternative<uint32_t>(back.at(QStringLiteral("b"))));
    EXPECT_TRUE(std::holds_alternative<uint8_t>(back.at(QStringLiteral("c"))));
}

TEST(AppSettingsFileTest, UnknownOrMisfittingEntriesAreSkipped)
{
    // One entry fits its type and the others each break one rule: 300 is above the byte maximum of
    // 255, -1 is below the uint32 minimum of 0, and "7" is a string where int32 wants a number. A
    // bad entry costs only itself, so one entry remains.
    const auto map = SettingsFile::Parse(R"({
        "good": {"type": "bool", "value": true},
        "future": {"type": "colour", "value": "#fff"},
        "tooBig": {"type": "byte", "value": 300},
        "negative": {"type": "uint32", "value": -1},
        "notAnObject": 5,
        "wrongValue": {"type": "int32", "value": "7"}
    })");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map.contains(QStringLiteral("good")));
}

TEST(AppSettingsFileTest, CorruptFileIsKeptAsideAndDefaultsApply)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("settings.json"));
    // The text stops inside the name of the second member, so the document as a whole cannot be
    // parsed.
    WriteFile(local, QByteArrayLiteral("{\"KestrovaPDFIsForceSaveAs\": {\"type\": \"bool\", \"val"));
    {
        AppSettings settings(local, dir.filePath(QStringLiteral("r/settings.json")));
        EXPECT_FALSE(settings.Get(Keys::IsForceSaveAs));
        settings.Set(Keys::IsForceSaveAs, true);
    }
    // The wildcard accepts whatever suffix follows the dash. Exactly one match means that neither
    // the load nor the later Set left a second copy.
    const auto aside = QDir(dir.path()).entryList({QStringLiteral("settings.json.corrupt-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The tail matches the planted bytes, so the copy holds the damaged text and not the newly
    // saved settings.
    EXPECT_TRUE(kept.readAll().endsWith("\"val"));
    // The default was shown to be false above, so true here must come from the settings.json
    // written after the damaged one was moved away.
    AppSettings again(local, dir.filePath(QStringLiteral("r/settings.json")));
    EXPECT_TRUE(again.Get(Keys::IsForceSaveAs));
}

TEST(AppSettingsFileTest, InterruptedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("settings.json"));
    {
        AppSettings settings(local, dir.filePath(QStringLiteral("r.json")));
        settings.Set(Keys::GroupInkStrokesTime, 900);
        settings.Set(Keys::IsForceSaveAs, true);
    }
    // A write killed half way leaves only its temporary sibling behind.
    WriteFile(local + QStringLiteral(".tmp1234"), QByteArrayLiteral("{\"KestrovaPDFIsForceSaveAs\": {\"ty"));
    // The leftover sits next to an intact settings.json, which must still be the file that is
    // read.
    AppSettings settings(local, dir.filePath(QStringLiteral("r.json")));
    EXPECT_TRUE(settings.Get(Keys::IsForceSaveAs));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files).isEmpty());
}

} // namespace

} // namespace settings_file_test
} // namespace Kestrova::AppData::Settings
