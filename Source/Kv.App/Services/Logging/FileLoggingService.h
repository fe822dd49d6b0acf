#pragma once

#include "Kv.App/Services/Logging/StructuredLoggingBase.h"

#include <QDate>
#include <QFile>

#include <atomic>
#include <condition_variable>
#include <vector>
#include <memory>
#include <thread>

namespace Kestrova::Services::Logging {

struct FileLoggingOptions
{
    // Events waiting for the writer; a full queue drops the new event.
    std::size_t QueueCapacity = 10000;
    // A day's file takes no more once it reached this size.
    qint64 DayCap = 1024LL * 1024 * 1024;
    // Log files kept in the folder, the newest ones.
    int KeptFiles = 3;
};

// Events as text lines in one file a day, "Log<yyyyMMdd>.dat" in the folder,
// written by one background worker; a writer only queues. A day's file that
// another process holds is tried as "_001" and "_002" next.
class FileLoggingService final : public StructuredLoggingBase
{
public:
    FileLoggingService(StructuredLoggingIdentity identity, QString folder, Clock now = {},
                       FileLoggingOptions options = FileLoggingOptions());
    ~FileLoggingService() override;

    // Writes out what is queued, closes the file and ends the worker; a
    // later event starts them again.
    void CloseAndFlush();
    // Keeps the worker from writing (a test fills the queue with it held).
    void HoldWriter(bool hold);

    const QString& Folder() const { return _folder; }
    // "Log20250301.dat", then "Log20250301_001.dat", "Log20250301_002.dat".
    static QString FileName(QDate day, int attempt);
    // The event's lines, each ended by a line feed.
    static QString FormatLine(const StructuredEvent& event);

protected:
    void Emit(StructuredEvent&& event) override;
    bool Accepts(StructuredLevel level) const override;

private:
    // An event's local second as the line prints it, and its day.
    struct LocalSecond
    {
        qint64 UtcSecond = 0;
        bool Known = false;
        QString Text;
        QDate Day;
    };

    void Run();
    void WriteLocked(const StructuredEvent& event);
    void WritePending();
    const LocalSecond& LocalSecondOf(const QDateTime& time);
    bool OpenDay(QDate day);
    void Prune();
    void CloseFile();

    QString _folder;
    FileLoggingOptions _options;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<StructuredEvent> _queue;
    // The queue's size, read without the lock to skip building a dropped event.
    std::atomic<std::size_t> _queued{0};
    bool _stopping = false;
    bool _held = false;
    bool _closing = false;
    // The worker waits for a writer's wake-up.
    bool _sleeping = false;
    std::thread _worker;

    // The worker's own.
    std::unique_ptr<QFile> _file;
    int _lockDescriptor = -1;
    QDate _day;
    bool _dayFull = false;
    qint64 _daySize = 0;
    // A batch's lines, written in one go.
    QByteArray _pending;
    // Turning a time local asks the time zone each time: a burst of events
    // shares its second.
    LocalSecond _localSecond;
};

// Attaches or detaches the file sink for a FileLogMode (0 Disabled, 1
// Enabled, 2 Detailed): Disabled closes and detaches it, Enabled takes
// Information and above, Detailed everything.
void ApplyFileLogMode(const std::shared_ptr<FileLoggingService>& sink, int mode);

} // namespace Kestrova::Services::Logging
