/*
 * Keeps the start-up records in a file, so that a launch that does not get as far as Discard
 * leaves a trace for the next one. Initialise reports a file left by the previous session as a
 * failed start and replaces it, Append adds a line for each event, and Discard deletes the file.
 * The semaphore keeps reading, appending and deleting from overlapping, while the mutex guards
 * only the file pointer.
 */
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEvents.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;

StartupMetricsDiskCache::StartupMetricsDiskCache(std::shared_ptr<IMetricEvents> metricsService,
                                                 std::shared_ptr<Shared::Services::Storage::IDirectory> localStateFolder)
    : _metricsService(std::move(metricsService))
    , _localStateFolder(std::move(localStateFolder))
{
    Shared::Diagnostics::Guard::IsNotNull(_metricsService, "metricsService");
    Shared::Diagnostics::Guard::IsNotNull(_localStateFolder, "localStateFolder");
}

QStringList StartupMetricsDiskCache::RecordsOf(const QByteArray& content)
{
    QByteArray bytes = content;
    // A byte order mark would otherwise become part of the first record and hide its event letter.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList records;
    // Handles both kinds of line end: "a350\r\nwN\r\n" splits into three parts, the last one
    // empty, and gives the records "a350" and "wN".
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            records << QString::fromUtf8(line);
    }
    return records;
}

std::shared_ptr<Shared::Services::Storage::IFile> StartupMetricsDiskCache::CacheFile() const
{
    // The caller gets its own pointer, so it can await file operations without holding the mutex.
    std::lock_guard lock(_fileMutex);
    return _cacheFile;
}

SharedTask<void> StartupMetricsDiskCache::ProcessFileFromPreviousSession()
{
    std::exception_ptr failure;
    try {
        auto held = co_await _semaphore.Lock();
        const QString name = QString::fromLatin1(FileName);
        auto asking = _localStateFolder->Exists(name);
        if (co_await std::move(asking)) {
            auto reading = _localStateFolder->ReadFile(name);
            const QByteArray content = co_await std::move(reading);
            // The file's existence is what counts: an empty one is reported too, with no records.
            _metricsService->PreviousApplicationStartupFailed(RecordsOf(content));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Logged and not passed on, so an old file that cannot be read does not keep Initialise from
    // creating the new one.
    if (failure)
        Logger::Write(failure, true);
}

SharedTask<void> StartupMetricsDiskCache::Initialise()
{
    // Must finish before CreateFile, which replaces the old records.
    auto processing = ProcessFileFromPreviousSession();
    co_await std::move(processing);
    auto creating = _localStateFolder->CreateFile(QString::fromLatin1(FileName),
                                                  Shared::Services::Storage::CollisionOption::ReplaceExisting);
    auto file = co_await std::move(creating);
    // Taken after the last co_await, so the mutex is not held over a suspension. If CreateFile
    // throws, the pointer stays unset and Append only logs.
    std::lock_guard lock(_fileMutex);
    _cacheFile = std::move(file);
}

SharedTask<void> StartupMetricsDiskCache::Append(std::shared_ptr<const IStartupEvent> event)
{
    const auto file = CacheFile();
    if (!file) {
        Logger::Write(SeverityLevel::Information, QStringLiteral("Startup Metrics Disk Cache was not initialised"));
        co_return;
    }
    std::exception_ptr failure;
    try {
        auto held = co_await _semaphore.Lock();
        // Checked once the semaphore is held, because Discard may have deleted the file while this
        // append waited.
        if (!_isDiscarded && event) {
            auto appending = file->AppendText(event->Serialise() + QStringLiteral("\r\n"));
            co_await std::move(appending);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed write costs a record but does not fail the start-up step that reported it.
    if (failure)
        Logger::Write(failure, true);
}

SharedTask<void> StartupMetricsDiskCache::Discard()
{
    const auto file = CacheFile();
    if (!file) {
        Logger::Write(SeverityLevel::Information, QStringLiteral("Startup Metrics Disk Cache was not initialised"));
        co_return;
    }
    std::exception_ptr failure;
    {
        auto held = co_await _semaphore.Lock();
        try {
            auto deleting = file->Delete(true);
            co_await std::move(deleting);
        } catch (...) {
            failure = std::current_exception();
        }
        // Set even if the deletion failed, and before the semaphore is released, so an append that
        // waits for it writes nothing more.
        _isDiscarded = true;
    }
    // Unlike in Append, the failure reaches the caller, but only after the flag is set and the
    // semaphore is free.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Kestrova::Services
