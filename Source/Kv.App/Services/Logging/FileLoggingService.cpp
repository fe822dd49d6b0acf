#include "Kv.App/Services/Logging/FileLoggingService.h"

#include "Kv.Shared.Diagnostics/Logging/LockShortly.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDir>
#include <QFileInfo>

#include <sys/file.h>

#include <chrono>
#include <utility>

namespace Kestrova::Services::Logging {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

FileLoggingService::FileLoggingService(StructuredLoggingIdentity identity, QString folder, Clock now,
                                       FileLoggingOptions options)
    : StructuredLoggingBase(std::move(identity), std::move(now))
    , _folder(std::move(folder))
    , _options(options)
{
    QDir().mkpath(_folder);
}

FileLoggingService::~FileLoggingService() { CloseAndFlush(); }

QString FileLoggingService::FileName(QDate day, int attempt)
{
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    if (attempt == 0)
        return QStringLiteral("Log%1.dat").arg(date);
    return QStringLiteral("Log%1_%2.dat").arg(date).arg(attempt, 3, 10, QLatin1Char('0'));
}

namespace {

// An event's lines after the local time's text.
QString FileLogLine(const StructuredEvent& event, const QString& time)
{
    QString line = time;
    line += QStringLiteral(" [") + StructuredLoggingBase::LevelText(event.Level) + QStringLiteral("] (");
    line += QStringLiteral("%1").arg(event.ThreadId, 2, 10, QLatin1Char('0')) + QStringLiteral(") ");
    line += event.Message;
    if (event.Properties) {
        QStringList entries;
        for (const auto& [name, value] : *event.Properties)
            entries << name + QStringLiteral(": '") + value + QLatin1Char('\'');
        line += QStringLiteral(" - (") + entries.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    line += QStringLiteral(" - [") + event.FileName + QStringLiteral(" - ") + event.Member + QStringLiteral(" - Line:")
            + QString::number(event.LineNumber) + QLatin1Char(']');
    if (event.HasException)
        line += QLatin1Char('\n') + event.ExceptionText;
    return line + QLatin1Char('\n');
}

const QString kFileLogSecondFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

qint64 FileLogFloorDiv(qint64 value, qint64 by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

} // namespace

QString FileLoggingService::FormatLine(const StructuredEvent& event)
{
    return FileLogLine(event, event.Time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

const FileLoggingService::LocalSecond& FileLoggingService::LocalSecondOf(const QDateTime& time)
{
    const qint64 second = FileLogFloorDiv(time.toMSecsSinceEpoch(), 1000);
    if (!_localSecond.Known || _localSecond.UtcSecond != second) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::UTC).toLocalTime();
        _localSecond.UtcSecond = second;
        _localSecond.Known = true;
        _localSecond.Text = local.toString(kFileLogSecondFormat);
        _localSecond.Day = local.date();
    }
    return _localSecond;
}

void FileLoggingService::Emit(StructuredEvent&& event)
{
    bool wake = false;
    {
        Shared::Diagnostics::Logging::LockShortly(_mutex);
        std::lock_guard lock(_mutex, std::adopt_lock);
        if (_queue.size() >= _options.QueueCapacity)
            return;
        _queue.push_back(std::move(event));
        _queued.store(_queue.size(), std::memory_order_relaxed);
        if (!_worker.joinable() && !_closing) {
            _stopping = false;
            _worker = std::thread([this] { Run(); });
        }
        // Only a sleeping worker is woken: waking it for every event would
        // cost the caller a system call each time.
        wake = std::exchange(_sleeping, false);
    }
    if (wake)
        _changed.notify_one();
}

bool FileLoggingService::Accepts(StructuredLevel) const
{
    return _queued.load(std::memory_order_relaxed) < _options.QueueCapacity;
}

void FileLoggingService::HoldWriter(bool hold)
{
    std::lock_guard lock(_mutex);
    _held = hold;
    _changed.notify_all();
}

void FileLoggingService::CloseAndFlush()
{
    std::thread worker;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _closing = true;
        _held = false;
        _changed.notify_all();
        worker = std::move(_worker);
    }
    // The worker writes out the queue and closes the file before it ends.
    if (worker.joinable())
        worker.join();
    std::lock_guard lock(_mutex);
    _closing = false;
}

void FileLoggingService::Run()
{
    const auto ready = [this] { return _stopping || (!_held && !_queue.empty()); };
    std::vector<StructuredEvent> batch;
    std::unique_lock lock(_mutex);
    while (true) {
        if (!ready()) {
            // A short nap before sleeping: writers wake a sleeping worker
            // only, so the events of a burst reach the file without their
            // writers paying for a wake-up each.
            _changed.wait_for(lock, std::chrono::milliseconds(10), ready);
            if (!ready()) {
                _sleeping = true;
                _changed.wait(lock, ready);
                _sleeping = false;
            }
        }
        if (_queue.empty() && _stopping) {
            CloseFile();
            return;
        }
        if (_held && !_stopping)
            continue;
        // The writers go on in the batch's emptied storage.
        batch.swap(_queue);
        _queued.store(0, std::memory_order_relaxed);
        lock.unlock();
        for (const auto& event : batch) {
            try {
                WriteLocked(event);
            } catch (...) {
                // A write never fails the caller: the event is lost.
            }
        }
        try {
            WritePending();
        } catch (...) {
        }
        batch.clear();
        // A long burst's storage is not kept.
        if (batch.capacity() > 2048)
            std::vector<StructuredEvent>().swap(batch);
        lock.lock();
    }
}

void FileLoggingService::WriteLocked(const StructuredEvent& event)
{
    const QDate day = event.Time.isValid() ? LocalSecondOf(event.Time).Day : event.Time.toLocalTime().date();
    if (!_file || day != _day) {
        WritePending();
        CloseFile();
        _day = day;
        _dayFull = false;
        if (!OpenDay(day))
            return;
    }
    if (_dayFull || !_file)
        return;
    QString line;
    if (event.Time.isValid()) {
        const qint64 msecs = event.Time.toMSecsSinceEpoch();
        const int millisecond = static_cast<int>(msecs - FileLogFloorDiv(msecs, 1000) * 1000);
        line = FileLogLine(event, LocalSecondOf(event.Time).Text + QLatin1Char('.')
                                      + QStringLiteral("%1").arg(millisecond, 3, 10, QLatin1Char('0')));
    } else {
        line = FormatLine(event);
    }
    const QByteArray bytes = line.toUtf8();
    if (_daySize + _pending.size() + bytes.size() > _options.DayCap) {
        // No roll on size: the rest of the day is not written.
        _dayFull = true;
        return;
    }
    _pending += bytes;
    // A long batch goes out in parts, so the buffer stays small.
    if (_pending.size() >= 64 * 1024)
        WritePending();
}

void FileLoggingService::WritePending()
{
    if (_pending.isEmpty())
        return;
    if (_file && _file->write(_pending) == _pending.size())
        _daySize += _pending.size();
    _pending.clear();
}

bool FileLoggingService::OpenDay(QDate day)
{
    QDir().mkpath(_folder);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto file = std::make_unique<QFile>(QDir(_folder).filePath(FileName(day, attempt)));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            continue;
        // Another process writing this day's file has it locked.
        if (::flock(file->handle(), LOCK_EX | LOCK_NB) != 0)
            continue;
        _daySize = file->size();
        _file = std::move(file);
        Prune();
        return true;
    }
    return false;
}

void FileLoggingService::Prune()
{
    QDir directory(_folder);
    const QFileInfoList files =
        directory.entryInfoList({QStringLiteral("Log*.dat")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype index = _options.KeptFiles; index < files.size(); ++index)
        QFile::remove(files[index].absoluteFilePath());
}

void FileLoggingService::CloseFile()
{
    WritePending();
    if (_file) {
        ::flock(_file->handle(), LOCK_UN);
        _file->close();
        _file.reset();
    }
}

void ApplyFileLogMode(const std::shared_ptr<FileLoggingService>& sink, int mode)
{
    if (!sink)
        return;
    switch (mode) {
    case 1:
        sink->SetMinimumLevel(SeverityLevel::Information);
        Logger::Attach(sink);
        break;
    case 2:
        sink->SetMinimumLevel(SeverityLevel::Verbose);
        Logger::Attach(sink);
        break;
    default:
        // Detached first, so no event restarts the writer after the close.
        Logger::Detach(sink);
        sink->CloseAndFlush();
        break;
    }
}

} // namespace Kestrova::Services::Logging
