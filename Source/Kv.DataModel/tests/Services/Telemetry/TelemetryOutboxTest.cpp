/*
 * Checks the local record of telemetry, which writes one JSON object per line for each entry, and
 * the rule for which addresses telemetry may be sent to. Tests append entries built by Entry and
 * parse the files back with ReadLines. They cover masking of secret header values, rolling over by
 * size, and the default folder.
 */
#include "Kv.DataModel/Services/Telemetry/TelemetryOutbox.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace telemetry_outbox_test {

using namespace Kestrova::Services::Telemetry;

// A file that cannot be opened gives an empty list. The piece after the last line break is empty
// and is skipped, while a line that is not a JSON object still counts, as an empty object.
QList<QJsonObject> ReadLines(const QString& path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// The number ends up as n in the body, which lets a test tell which entries survived. Numbers with
// the same digit count give lines of equal length.
TelemetryOutboxEntry Entry(int number)
{
    TelemetryOutboxEntry entry;
    entry.Time = QDateTime(QDate(2026, 3, 1), QTime(9, 14, 5, 120), Qt::UTC);
    entry.Channel = TelemetryChannel::RemoteLog;
    entry.Address = QStringLiteral("https://logs.example.test/events");
    entry.Body = QStringLiteral(R"([{"n":%1,"message":"saved"}])").arg(number).toUtf8();
    entry.Headers = {{"X-Api-Key", "AbCdEfGhIjKlMnOpQrSt"}, {"Content-Type", "application/json"}};
    // The name is in lower case while the header is X-Api-Key, so masking has to ignore case.
    entry.SecretHeaders = {"x-api-key"};
    entry.Disposition = QStringLiteral("sent");
    entry.Status = 200;
    return entry;
}

TEST(TelemetryOutboxTest, ALineSaysWhatWentWhereAndHidesTheKey)
{
    QTemporaryDir folder;
    TelemetryOutbox outbox(folder.path());
    auto entry = Entry(1);
    // A body that quotes its own key still shows none.
    entry.Body = R"({"echo":"AbCdEfGhIjKlMnOpQrSt","n":1})";
    outbox.Append(entry);
    auto held = Entry(2);
    held.Channel = TelemetryChannel::Crashes;
    // A body that does not parse as JSON is recorded as a plain string.
    held.Body = "not json";
    held.Disposition = QStringLiteral("held: consent off");
    outbox.Append(held);

    const auto lines = ReadLines(outbox.CurrentPath());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["time"].toString(), QStringLiteral("2026-03-01T09:14:05.120Z"));
    EXPECT_EQ(lines[0]["channel"].toString(), QStringLiteral("log"));
    EXPECT_EQ(lines[0]["method"].toString(), QStringLiteral("POST"));
    EXPECT_EQ(lines[0]["address"].toString(), QStringLiteral("https://logs.example.test/events"));
    EXPECT_EQ(lines[0]["headers"].toObject()["X-Api-Key"].toString(), QStringLiteral("***"));
    EXPECT_EQ(lines[0]["headers"].toObject()["Content-Type"].toString(), QStringLiteral("application/json"));
    EXPECT_EQ(lines[0]["body"].toObject()["echo"].toString(), QStringLiteral("***"));
    EXPECT_EQ(lines[0]["body"].toObject()["n"].toInt(), 1) << "a JSON body stays JSON";
    EXPECT_EQ(lines[0]["disposition"].toString(), QStringLiteral("sent"));
    EXPECT_EQ(lines[0]["status"].toInt(), 200);
    EXPECT_EQ(lines[1]["channel"].toString(), QStringLiteral("crashes"));
    EXPECT_EQ(lines[1]["body"].toString(), QStringLiteral("not json"));
    EXPECT_EQ(lines[1]["disposition"].toString(), QStringLiteral("held: consent off"));
    // Entry set the status to 200 here too, so the member is left out although the entry carries a
    // value.
    EXPECT_FALSE(lines[1].contains("status"));

    QFile raw(outbox.CurrentPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The raw bytes are searched so that the key cannot hide in a member the checks above did not
    // read.
    EXPECT_FALSE(raw.readAll().contains("AbCdEfGhIjKlMnOpQrSt"));
}

TEST(TelemetryOutboxTest, RollsOverIntoThreeFiles)
{
    QTemporaryDir folder;
    // ToLine gives the text without its line break, hence the extra 1. Starting at 100 keeps all
    // twenty numbers at three digits, so each line has this size.
    const qint64 lineSize = TelemetryOutbox::ToLine(Entry(100)).size() + 1;
    // The limit holds exactly four lines. Twenty entries fill five files' worth and three files
    // are kept, so 116 to 119 are in the current file, 112 to 115 in the first older one, 108 to
    // 111 in the second, and 100 to 107 are dropped.
    TelemetryOutbox outbox(folder.path(), lineSize * 4);
    for (int n = 100; n < 120; ++n)
        outbox.Append(Entry(n));

    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"outbox.1.jsonl", "outbox.2.jsonl", "outbox.jsonl"}));
    const auto newest = ReadLines(outbox.CurrentPath());
    const auto previous = ReadLines(folder.filePath("outbox.1.jsonl"));
    const auto oldest = ReadLines(folder.filePath("outbox.2.jsonl"));
    ASSERT_EQ(newest.size(), 4);
    ASSERT_EQ(previous.size(), 4);
    ASSERT_EQ(oldest.size(), 4);
    EXPECT_EQ(newest.back()["body"].toArray()[0].toObject()["n"].toInt(), 119);
    EXPECT_EQ(previous.back()["body"].toArray()[0].toObject()["n"].toInt(), 115);
    EXPECT_EQ(oldest.front()["body"].toArray()[0].toObject()["n"].toInt(), 108) << "older lines are gone";
    EXPECT_EQ(TelemetryOutbox::RotateSize, 1024 * 1024);
}

TEST(TelemetryOutboxTest, LivesInTheUsersStateFolder)
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restore at the end relies on that difference.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state-home");
    EXPECT_EQ(TelemetryOutbox::DefaultFolder(), QStringLiteral("/tmp/state-home/Kestrova/Kestrova/telemetry"));
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(TelemetryOutbox::DefaultFolder(), QDir::homePath() + QStringLiteral("/.local/state/Kestrova/Kestrova/telemetry"));
    // If the variable was unset at the start, the qunsetenv above has already put things back. The
    // checks in between do not stop the test, so this line is reached even when they fail.
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

TEST(TelemetryOutboxTest, OnlyHttpsOrTheLoopbackMayReceive)
{
    const struct
    {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://reports.example.test/", true},
        {"HTTPS://reports.example.test/v1/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost:9/", true},
        {"http://[::1]:9/", true},
        {"http://reports.example.test/", false},
        {"http://10.0.0.1/", false},
        {"ftp://reports.example.test/", false},
        {"file:///tmp/x", false},
        {"", false},
        {"not an address", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TelemetryTransport::IsAllowedAddress(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;
}

} // namespace telemetry_outbox_test
