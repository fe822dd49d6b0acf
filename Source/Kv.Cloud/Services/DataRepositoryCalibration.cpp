// The cloud cache's calibration: each page's service calibration and its
// one local command, combined on the page's stream.
#include "Kv.Cloud/Services/DataRepository.h"

namespace Kestrova::Cloud::Services {

using Data::CalibrationDto;
using Data::UploadCalibrationDto;
using Enumerations::CommandState;

DataRepository::Task<CachedCalibration> DataRepository::GetCombinedCalibrationNoLock(QString documentId,
                                                                                   QString pageId)
{
    auto readingCalibration = GetFileData<CalibrationDto>(CacheKeyFactory::CreateCalibrationKey(documentId, pageId));
    std::optional<CalibrationDto> calibration = co_await std::move(readingCalibration);
    auto readingCommand =
        GetFileData<UploadCalibrationDto>(CacheKeyFactory::CreatePendingCalibrationCommandKey(documentId, pageId));
    std::optional<UploadCalibrationDto> command = co_await std::move(readingCommand);
    // Pending and Sent alike: the local value shows until it is acknowledged.
    if (command && command->State != CommandState::Acknowledged)
        co_return std::make_shared<const CalibrationDto>(std::move(command->Data));
    co_return calibration ? std::make_shared<const CalibrationDto>(std::move(*calibration)) : nullptr;
}

DataRepository::Task<CachedCalibration> DataRepository::GetCombinedCalibration(QString documentId, QString pageId)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetCombinedCalibrationNoLock(std::move(documentId), std::move(pageId));
    co_return co_await std::move(reading);
}

DataRepository::Task<CacheStream<CachedCalibration>> DataRepository::GetCalibration(QString documentId, QString pageId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPageIdsName(documentId, pageId), "pageId");
    const QString key = GetKey(documentId, pageId);
    auto held = co_await _asyncLock.Lock();
    std::shared_ptr<OrderedStream<CachedCalibration>> stream;
    {
        std::lock_guard guard(_kindStreamsMutex);
        stream = _calibrationStreams.value(key);
    }
    if (!stream) {
        stream = std::make_shared<OrderedStream<CachedCalibration>>();
        {
            std::lock_guard guard(_kindStreamsMutex);
            _calibrationStreams.insert(key, stream);
            _kindStreamIds.insert(key, {documentId, pageId});
        }
        // The held-lock form: the lock is not re-entrant.
        auto reading = GetCombinedCalibrationNoLock(documentId, pageId);
        CachedCalibration value = co_await std::move(reading);
        stream->Publish(NextVersion(), std::move(value));
    }
    co_return stream->Stream();
}

DataRepository::Task<void> DataRepository::FireCalibrationsChanged(QString documentId, QString pageId)
{
    std::shared_ptr<OrderedStream<CachedCalibration>> stream;
    std::uint64_t version = 0;
    CachedCalibration value;
    {
        auto held = co_await _asyncLock.Lock();
        {
            std::lock_guard guard(_kindStreamsMutex);
            stream = _calibrationStreams.value(GetKey(documentId, pageId));
        }
        if (!stream)
            co_return;
        auto reading = GetCombinedCalibrationNoLock(documentId, pageId);
        value = co_await std::move(reading);
        version = NextVersion();
    }
    stream->Publish(version, std::move(value));
}

DataRepository::Task<void> DataRepository::SetCalibration(QString documentId, QString pageId,
                                                          std::optional<CalibrationDto> calibrationDto)
{
    bool changed = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData(CacheKeyFactory::CreateCalibrationKey(documentId, pageId), calibrationDto);
        changed = co_await std::move(writing);
    }
    if (!changed)
        co_return;
    auto firing = FireCalibrationsChanged(std::move(documentId), std::move(pageId));
    co_await std::move(firing);
}

DataRepository::Task<void> DataRepository::SetPendingCalibrationCommand(QString documentId, QString pageId,
                                                                        UploadCalibrationDto calibrationCommand)
{
    const QString key = CacheKeyFactory::CreatePendingCalibrationCommandKey(documentId, pageId);
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPageIdsName(documentId, pageId), "pageId");
    bool changed = false;
    {
        auto held = co_await _asyncLock.Lock();
        if (calibrationCommand.State == CommandState::Acknowledged) {
            // The entry is emptied; clearing counts as a change every time.
            auto ensuring = EnsureCacheFolder();
            Directory folder = co_await std::move(ensuring);
            if (folder) {
                auto clearing = WriteJsonTextNoLock(folder, key, QByteArray());
                co_await std::move(clearing);
                changed = true;
            }
        } else {
            auto writing = SetFileData(key, calibrationCommand);
            changed = co_await std::move(writing);
        }
    }
    if (!changed)
        co_return;
    if (calibrationCommand.State == CommandState::Pending) {
        auto marking =
            AddPendingUpload(Data::PendingUploadDto{pageId, documentId, Enumerations::DataType::Calibration});
        co_await std::move(marking);
    }
    auto firing = FireCalibrationsChanged(std::move(documentId), std::move(pageId));
    co_await std::move(firing);
}

DataRepository::Task<std::optional<UploadCalibrationDto>> DataRepository::GetPendingCalibrationCommand(QString documentId,
                                                                                                      QString pageId)
{
    auto reading =
        GetDataUnderLock<UploadCalibrationDto>(CacheKeyFactory::CreatePendingCalibrationCommandKey(documentId, pageId));
    co_return co_await std::move(reading);
}

} // namespace Kestrova::Cloud::Services
