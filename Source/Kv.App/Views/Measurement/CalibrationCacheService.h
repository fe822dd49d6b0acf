#pragma once

#include "Kv.App/Views/Measurement/ICalibrationCacheService.h"

#include "Kv.DataModel/Services/NewCacheService/ICacheService.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Kestrova::Services {
class IFileSystemService;
}

namespace Kestrova::Views::Measurement {

// "DefaultCalibration.json" in the "Calibration" folder of the local data
// folder: a one-line JSON array of at most one record. A file that does not
// parse, or a record whose values are not finite or not above 0, is no
// default (logged); the file stays until the next save.
class CalibrationCacheService final : public ICalibrationCacheService
{
public:
    static constexpr const char* CalibrationCacheFile = "DefaultCalibration.json";
    static constexpr const char* CalibrationFolderName = "Calibration";

    // Both required (argument-null errors naming them).
    CalibrationCacheService(std::shared_ptr<Services::ICacheService> cacheService,
                            std::shared_ptr<Services::IFileSystemService> fileSystemService);
    // Over a local folder of the caller's choosing.
    CalibrationCacheService(std::shared_ptr<Services::ICacheService> cacheService,
                            std::shared_ptr<Services::ICacheService::IDirectory> local);

    Shared::Types::Async::SharedTask<void> InitializationTask() const override { return _initializationTask; }
    Shared::Types::Async::SharedTask<std::optional<Cloud::Data::CalibrationDto>> Get() override;
    Shared::Types::Async::SharedTask<void> Clear() override;
    Shared::Types::Async::SharedTask<void> Save(Cloud::Data::CalibrationDto calibration) override;
    const Shared::Types::Framework::Event<>& Changed() const override { return _changed; }

    // The file's bytes for these records: members in order, enumerations
    // by name, numbers in their shortest invariant form with whole numbers
    // written as 1.0.
    static QByteArray Serialize(const QList<Cloud::Data::CalibrationDto>& records);
    // The usable records of the file; throws FormatException for text that
    // is no list of records or a record with unusable values.
    static QList<Cloud::Data::CalibrationDto> Parse(const QByteArray& bytes);

private:
    Shared::Types::Async::SharedTask<void> Initialize();
    Shared::Types::Async::SharedTask<void> Write();

    std::shared_ptr<Services::ICacheService> _cacheService;
    std::shared_ptr<Services::ICacheService::IDirectory> _local;
    std::shared_ptr<Services::ICacheService::IDirectory> _calibrationFolder;
    // Read by the automatic application on a worker, written by the form.
    Shared::Types::Async::AsyncLock<> _listLock;
    QList<Cloud::Data::CalibrationDto> _calibrationList;
    Shared::Types::Framework::Event<> _changed;
    Shared::Types::Async::SharedTask<void> _initializationTask;
};

} // namespace Kestrova::Views::Measurement
