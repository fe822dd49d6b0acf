/*
 * Checks the daily log from severity to file: how an event becomes a line of text, which file
 * takes it, and when it is dropped instead. Events go through a queue to a file named after the
 * clock's day, so the tests set the day through a clock of their own and call CloseAndFlush before
 * they read a file. Limits on queue length, bytes per day and number of files are each driven past
 * their edge. The switching test goes through the process-wide Logger and has to turn file logging
 * off again at its end.
 */
#include "Kv.App/Services/Logging/FileLoggingService.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include <sys/file.h>

namespace daily_log_file_test {

using namespace Kestrova;
using namespace Kestrova::Services::Logging;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

// A wall clock the test moves.
struct TestClock
{
    // Held by pointer so that the function from Get shares it: a new time stored here is seen by a
    // sink that was built earlier.
    std::shared_ptr<QDateTime> Now = std::make_shared<QDateTime>(QDate(2025, 3, 1), QTime(9, 14, 5, 120));
    StructuredLoggingBase::Clock Get() const
    {
        return [now = Now] { return *now; };
    }
};

QString Read(const QString& path)
{
    // A file that cannot be opened reads as empty text, so a missing file needs its own check with
    // QFile::exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Time, file name, member and line number are fixed, so the expected lines below can be written
// out in full. Only level, text and thread vary.
StructuredEvent Event(StructuredLevel level, QString message, int thread)
{
    StructuredEvent event;
    event.Time = QDateTime(QDate(2025, 3, 1), QTime(9, 14, 5, 120));
    event.Level = level;
    event.Message = std::move(message);
    event.ThreadId = thread;
    event.FileName = QStringLiteral("Viewer");
    event.Member = QStringLiteral("Open");
    event.LineNumber = 118;
    return event;
}

TEST(DailyLogFileTest, LevelsAndLinesFollowTheFormat)
{
    const struct
    {
        // A severity outside the known ones, such as 17, falls back to Verbose instead of failing.
        // Debug is checked apart from this table because none of these severities maps to it.
        SeverityLevel level;
        StructuredLevel mapped;
        const char* text;
    } levels[] = {
        {SeverityLevel::Verbose, StructuredLevel::Verbose, "VRB"},
        {SeverityLevel::Information, StructuredLevel::Information, "INF"},
        {SeverityLevel::Warning, StructuredLevel::Warning, "WRN"},
        {SeverityLevel::Error, StructuredLevel::Error, "ERR"},
        {SeverityLevel::Critical, StructuredLevel::Fatal, "FTL"},
        {static_cast<SeverityLevel>(17), StructuredLevel::Verbose, "VRB"},
    };
    for (const auto& c : levels) {
        EXPECT_EQ(StructuredLoggingBase::ToStructuredLogLevel(c.level), c.mapped);
        EXPECT_EQ(StructuredLoggingBase::LevelText(c.mapped), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(StructuredLoggingBase::LevelText(StructuredLevel::Debug), QStringLiteral("DBG"));

    // The four events cover the parts of a line that vary. Thread 7 is padded to (07) while 123
    // stays whole; properties add a bracketed part that vanishes along with its dash when there
    // are none; an absent file name leaves its place blank; and exception text goes on a line of
    // its own after the event.
    auto withPages = Event(StructuredLevel::Information, QStringLiteral("Document opened"), 7);
    withPages.Properties = LogProperties{{"Pages", "12"}};
    auto twoEntries = Event(StructuredLevel::Warning, QStringLiteral("Slow"), 123);
    twoEntries.Properties = LogProperties{{"A", "1"}, {"B", "2"}};
    auto noPath = Event(StructuredLevel::Error, QStringLiteral("Lost"), 1);
    noPath.FileName = StructuredLoggingBase::FileNameOf(QString());
    auto failure = Event(StructuredLevel::Fatal, QStringLiteral("Exception occurred - Kestrova::X"), 3);
    failure.HasException = true;
    failure.ExceptionText = QStringLiteral("X: broken");
    const struct
    {
        StructuredEvent event;
        const char* line;
    } lines[] = {
        {withPages, "2025-03-01 09:14:05.120 [INF] (07) Document opened - (Pages: '12') - [Viewer - Open - Line:118]\n"},
        {twoEntries, "2025-03-01 09:14:05.120 [WRN] (123) Slow - (A: '1', B: '2') - [Viewer - Open - Line:118]\n"},
        {noPath, "2025-03-01 09:14:05.120 [ERR] (01) Lost - [ - Open - Line:118]\n"},
        {failure, "2025-03-01 09:14:05.120 [FTL] (03) Exception occurred - Kestrova::X - [Viewer - Open - Line:118]\nX: broken\n"},
    };
    for (const auto& c : lines)
        EXPECT_EQ(FileLoggingService::FormatLine(c.event), QString::fromUtf8(c.line));

    // Both kinds of slash end a folder name, whatever the platform, and an extension is kept:
    // "/src/app/Viewer.cpp" gives "Viewer.cpp".
    const struct
    {
        const char* path;
        const char* name;
    } paths[] = {{"C:\\src\\App\\Viewer", "Viewer"}, {"/src/app/Viewer.cpp", "Viewer.cpp"}, {"Viewer", "Viewer"}, {"", ""}};
    for (const auto& c : paths)
        EXPECT_EQ(StructuredLoggingBase::FileNameOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.name));
}

TEST(DailyLogFileTest, AnUnhandledErrorWithoutMessageIsFatalWithItsText)
{
    QTemporaryDir folder;
    TestClock clock;
    FileLoggingService sink({}, folder.path(), clock.Get());
    sink.SetMinimumLevel(SeverityLevel::Verbose);
    // No message is passed, so the text has to be made from the exception's type name, and its own
    // message follows on the next line.
    sink.Write(std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("gone wrong"))), false,
               QString(), nullptr, QString(), QStringLiteral("Save"), 9);
    sink.CloseAndFlush();
    const QStringList lines = Read(folder.filePath(QStringLiteral("Log20250301.dat"))).split(QLatin1Char('\n'));
    // Stops the test here if the lines are missing, as lines[1] is read below.
    ASSERT_GE(lines.size(), 2);
    // The match ends at the bracket because the thread number depends on which threads have logged
    // earlier in the process.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2025-03-01 09:14:05.120 [FTL] (")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(
        "Exception occurred - Kestrova::Shared::Diagnostics::InvalidOperationException - [ - Save - Line:9]")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("gone wrong"))) << qPrintable(lines[1]);
}

// Keeps the events the base hands on.
class RecordingSink final : public StructuredLoggingBase
{
public:
    // Verbose lets every severity through, so Events holds one entry for each Write.
    RecordingSink() : StructuredLoggingBase({}) { SetMinimumLevel(SeverityLevel::Verbose); }
    std::vector<StructuredEvent> Events;

protected:
    void Emit(StructuredEvent&& event) override { Events.push_back(std::move(event)); }
};

TEST(DailyLogFileTest, ContextIsSnapshotPerEvent)
{
    RecordingSink sink;
    // Each row sets one key and gives the whole context the next event must carry. An invalid
    // QVariant removes the key, and does no harm if it is not there; a second value replaces the
    // first; names differ by case, so "cloudUserId" is a second key; and the number 7 is kept as
    // the text "7".
    const struct
    {
        const char* key;
        QVariant value;
        NamedValues after;
    } steps[] = {
        {"CloudUserId", QVariant(), {}},
        {"CloudUserId", QStringLiteral("first"), {{"CloudUserId", "first"}}},
        {"CloudUserId", QStringLiteral("second"), {{"CloudUserId", "second"}}},
        {"cloudUserId", 7, {{"CloudUserId", "second"}, {"cloudUserId", "7"}}},
        {"CloudUserId", QVariant(), {{"cloudUserId", "7"}}},
    };
    for (const auto& step : steps) {
        sink.SetContext(QString::fromLatin1(step.key), step.value);
        sink.Write(SeverityLevel::Information, QStringLiteral("after"), nullptr, QString(), QString(), 0);
        // Read without a flush: the base class calls Emit before Write returns, with no queue
        // between them.
        EXPECT_EQ(sink.Events.back().Context, step.after) << step.key;
    }
    // A snapshot made before a change keeps its values.
    const NamedValues before = sink.Events.front().Context;
    // The first event was recorded with no context. Its copy must still be empty after four more
    // changes, so events may not share one live map.
    EXPECT_TRUE(before.empty());

    std::atomic<int> first{0};
    // Each thread is joined before the next starts, which fixes the order in which they ask for a
    // number. The second must get exactly one more than the first.
    std::thread([&] { first = ThreadIdEnricher::Current(); }).join();
    std::atomic<int> second{0};
    std::thread([&] { second = ThreadIdEnricher::Current(); }).join();
    EXPECT_EQ(second.load(), first.load() + 1) << "threads are numbered as they first write";
    // A thread keeps the number it got, so asking twice does not use up another.
    EXPECT_EQ(ThreadIdEnricher::Current(), ThreadIdEnricher::Current());
}

TEST(DailyLogFileTest, FileLogModeSwitchesWhileRunning)
{
    QTemporaryDir folder;
    TestClock clock;
    // Only the temporary folder exists at this point; the sink has to make v2/Logs itself.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("v2/Logs"));
    auto sink = std::make_shared<FileLoggingService>(StructuredLoggingIdentity{}, path, clock.Get());
    const QString file = QDir(path).filePath(QStringLiteral("Log20250301.dat"));
    // Goes through the static Logger rather than the sink, so it also checks that the mode
    // connects and disconnects the sink there.
    const auto write = [](const char* text) {
        Logger::Write(SeverityLevel::Verbose, QStringLiteral("verbose ") + QLatin1String(text));
        Logger::Write(SeverityLevel::Information, QStringLiteral("info ") + QLatin1String(text));
    };
    // Mode 0 writes nothing, 1 leaves out verbose events and 2 takes both. The steps share one
    // file that keeps growing, so each needs a tag of its own, or text from an earlier step would
    // be found again.
    const struct
    {
        int mode;
        const char* tag;
        bool verbose;
        bool info;
    } steps[] = {
        {0, "while disabled", false, false},
        {1, "while enabled", false, true},
        {0, "disabled again", false, false},
        {2, "while detailed", true, true},
    };
    for (const auto& step : steps) {
        ApplyFileLogMode(sink, step.mode);
        write(step.tag);
        // The same sink is used again in the next step, so closing it must not be final: a later
        // event has to open the file anew.
        sink->CloseAndFlush();
        const QString text = Read(file);
        EXPECT_EQ(text.contains(QStringLiteral("verbose ") + QLatin1String(step.tag)), step.verbose) << step.tag;
        EXPECT_EQ(text.contains(QStringLiteral("info ") + QLatin1String(step.tag)), step.info) << step.tag;
        // Only the first step can check this, since the file made by the second is still there
        // when mode 0 comes round again.
        if (step.mode == 0 && &step == &steps[0]) {
            EXPECT_FALSE(QFile::exists(file)) << "no file while disabled";
        }
    }
    // Logger outlives this test, so the sink is switched off before its temporary folder is
    // removed.
    ApplyFileLogMode(sink, 0);
}

TEST(DailyLogFileTest, AFourthDayPrunesTheOldest)
{
    QTemporaryDir folder;
    TestClock clock;
    FileLoggingService sink({}, folder.path(), clock.Get());
    sink.SetMinimumLevel(SeverityLevel::Information);
    // A file another run left, older than any of these days.
    QFile old(folder.filePath(QStringLiteral("Log20250101.dat")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    for (int day = 0; day < 4; ++day) {
        *clock.Now = QDateTime(QDate(2025, 3, 1).addDays(day), QTime(12, 0));
        // Flushed every day before the clock moves on, so that each day has its file on disk
        // before the next one starts.
        sink.Write(SeverityLevel::Information, QStringLiteral("day %1").arg(day), nullptr, QString(), QString(), day);
        sink.CloseAndFlush();
    }
    // Five files have existed by now: the old one and four days. Three remain, so both Log20250101
    // and Log20250301 are gone, and a file left by another run counts like the sink's own.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Log20250302.dat", "Log20250303.dat", "Log20250304.dat"}));
    EXPECT_TRUE(Read(folder.filePath(QStringLiteral("Log20250304.dat"))).contains(QStringLiteral("day 3")));
}

// Another run of the app holding the day's file (a real lock on it) sends
// the events to the numbered names, _001 then _002; with all three held the
// events are lost, nothing fails, and once the lock is let go the day's own
// file takes the next event.
TEST(DailyLogFileTest, ADayFileLockedElsewhereGoesToTheNumberedNames)
{
    QTemporaryDir folder;
    TestClock clock;
    // Keeps the files open, as the lock on each lasts only while its handle does.
    std::vector<std::unique_ptr<QFile>> held;
    const auto hold = [&](const QString& name) {
        auto file = std::make_unique<QFile>(folder.filePath(name));
        ASSERT_TRUE(file->open(QIODevice::WriteOnly | QIODevice::Append));
        // A flock belongs to the opened file, not to the process, so the sink's own open of the
        // same name meets it even within this one test. LOCK_NB makes the call fail rather than
        // wait if the lock is taken.
        ASSERT_EQ(::flock(file->handle(), LOCK_EX | LOCK_NB), 0);
        held.push_back(std::move(file));
    };
    const auto write = [&](const QString& message) {
        // A new sink for each message, so every write starts again from the day's own name as a
        // fresh run would.
        FileLoggingService sink({}, folder.path(), clock.Get());
        sink.SetMinimumLevel(SeverityLevel::Information);
        sink.Write(SeverityLevel::Information, message, nullptr, QString(), QString(), 1);
        sink.CloseAndFlush();
    };

    hold(QStringLiteral("Log20250301.dat"));
    write(QStringLiteral("second run"));
    EXPECT_TRUE(Read(folder.filePath(QStringLiteral("Log20250301_001.dat"))).contains(QStringLiteral("second run")));
    hold(QStringLiteral("Log20250301_001.dat"));
    write(QStringLiteral("third run"));
    EXPECT_TRUE(Read(folder.filePath(QStringLiteral("Log20250301_002.dat"))).contains(QStringLiteral("third run")));
    hold(QStringLiteral("Log20250301_002.dat"));
    write(QStringLiteral("fourth run"));
    // The fourth message finds all three names locked, and the unchanged list shows that no _003
    // was tried.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Log20250301.dat", "Log20250301_001.dat", "Log20250301_002.dat"}))
        << "three attempts in all";
    EXPECT_EQ(held.front()->size(), 0) << "the held day's file is never written";

    // Destroying the files closes them and lets the locks go, so the next sink gets the day's own
    // name again.
    held.clear();
    write(QStringLiteral("after the others"));
    EXPECT_TRUE(Read(folder.filePath(QStringLiteral("Log20250301.dat"))).contains(QStringLiteral("after the others")));
    // The lost event must not turn up later: it is dropped, not kept for a file that becomes free.
    for (const char* name : {"Log20250301.dat", "Log20250301_001.dat", "Log20250301_002.dat"})
        EXPECT_FALSE(Read(folder.filePath(QString::fromLatin1(name))).contains(QStringLiteral("fourth run"))) << name;
}

TEST(DailyLogFileTest, AFullQueueDropsTheNewEvent)
{
    QTemporaryDir folder;
    TestClock clock;
    FileLoggingOptions options;
    options.QueueCapacity = 3;
    FileLoggingService sink({}, folder.path(), clock.Get(), options);
    sink.SetMinimumLevel(SeverityLevel::Information);
    // With the writer held nothing leaves the queue, so it fills at a known point: events 0, 1 and
    // 2 take the three places, and 3, 4 and 5 find it full.
    sink.HoldWriter(true);
    for (int i = 0; i < 6; ++i)
        sink.Write(SeverityLevel::Information, QStringLiteral("event %1").arg(i), nullptr, QString(), QString(), i);
    // Has to write out what is queued even though the writer is still held.
    sink.CloseAndFlush();
    const QString text = Read(folder.filePath(QStringLiteral("Log20250301.dat")));
    EXPECT_EQ(text.count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("event 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("event 3"))) << "the new ones are dropped";
    EXPECT_EQ(FileLoggingOptions().QueueCapacity, 10000u);
}

TEST(DailyLogFileTest, ADayCapStopsTheDayUntilTheNext)
{
    QTemporaryDir folder;
    TestClock clock;
    FileLoggingOptions options;
    // Measured on an event with the same text, name, member and line number as those written
    // below, so the cap follows if the format changes.
    const qsizetype lineSize = FileLoggingService::FormatLine(Event(StructuredLevel::Information, QStringLiteral("x"), 1)).toUtf8().size();
    // Room for two lines and part of a third. A line is 66 bytes here, so the cap is 142: two
    // lines take 132, and a third would reach 198. The spare 10 bytes also cover a thread number
    // one digit longer than the one measured.
    options.DayCap = lineSize * 2 + 10;
    FileLoggingService sink({}, folder.path(), clock.Get(), options);
    sink.SetMinimumLevel(SeverityLevel::Information);
    for (int i = 0; i < 5; ++i)
        sink.Write(SeverityLevel::Information, QStringLiteral("x"), nullptr, QStringLiteral("Viewer"), QStringLiteral("Open"), 118);
    *clock.Now = clock.Now->addDays(1);
    // The new day starts with a count of its own, so this event is written although the day before
    // was full. The first five still belong to their own day, where only two fitted.
    sink.Write(SeverityLevel::Information, QStringLiteral("x"), nullptr, QStringLiteral("Viewer"), QStringLiteral("Open"), 118);
    sink.CloseAndFlush();
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("Log20250301.dat"))).count(QLatin1Char('\n')), 2);
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("Log20250302.dat"))).count(QLatin1Char('\n')), 1);
    // The default cap is 2 to the 30th bytes, or 1 GiB for a day.
    EXPECT_EQ(FileLoggingOptions().DayCap, 1073741824);
    EXPECT_EQ(FileLoggingService::FileName(QDate(2025, 3, 1), 2), QStringLiteral("Log20250301_002.dat"));
}

} // namespace daily_log_file_test
