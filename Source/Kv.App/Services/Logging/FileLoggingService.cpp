#include "Kv.App/Services/Logging/FileLoggingService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDir>
#include <QFileInfo>

#include <sys/file.h>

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

QString FileLoggingService::FormatLine(const StructuredEvent& event)
{
    QString line = event.Time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line += QStringLiteral(" [") + LevelText(event.Level) + QStringLiteral("] (");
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

void FileLoggingService::Emit(StructuredEvent&& event)
{
    std::lock_guard lock(_mutex);
    if (_queue.size() >= _options.QueueCapacity)
        return;
    const bool wasEmpty = _queue.empty();
    _queue.push_back(std::move(event));
    if (!_worker.joinable() && !_closing) {
        _stopping = false;
        _worker = std::thread([this] { Run(); });
    }
    // The worker sleeps only on an empty queue: waking it for every event
    // would cost the caller a system call each time.
    if (wasEmpty)
        _changed.notify_one();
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
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || (!_held && !_queue.empty()); });
        if (_queue.empty() && _stopping) {
            CloseFile();
            return;
        }
        if (_held && !_stopping)
            continue;
        std::deque<StructuredEvent> batch;
        batch.swap(_queue);
        lock.unlock();
        for (const auto& event : batch) {
            try {
                WriteLocked(event);
            } catch (...) {
                // A write never fails the caller: the event is lost.
            }
        }
        lock.lock();
    }
}

void FileLoggingService::WriteLocked(const StructuredEvent& event)
{
    const QDate day = event.Time.toLocalTime().date();
    if (!_file || day != _day) {
        CloseFile();
        _day = day;
        _dayFull = false;
        if (!OpenDay(day))
            return;
    }
    if (_dayFull || !_file)
        return;
    const QByteArray bytes = FormatLine(event).toUtf8();
    if (_daySize + bytes.size() > _options.DayCap) {
        // No roll on size: the rest of the day is not written.
        _dayFull = true;
        return;
    }
    if (_file->write(bytes) == bytes.size())
        _daySize += bytes.size();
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
