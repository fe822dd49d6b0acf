#pragma once

#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Numerics/Enums.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IDownloadService;
}

namespace Kestrova::Cloud::Model {

// What a cloud document and its pages use of the application.
struct OnlineServices
{
    // A page's calibration record as its measure, in defaultUnit where the
    // record names none.
    using MeasureConverter = std::function<Shared::Document::Data::DataMeasure(
        const Data::CalibrationDto& calibration, Shared::Types::Numerics::LengthUnit defaultUnit)>;

    // A page's measure as the calibration record the cloud keeps: how many
    // real units one PostScript point stands for.
    using CalibrationConverter = std::function<Data::CalibrationDto(const Shared::Document::Data::DataMeasure& measure)>;

    std::shared_ptr<IDataRepository> DataRepository;
    std::shared_ptr<Services::IDownloadService> DownloadService;
    std::shared_ptr<AppData::User::IAppCloudState> AppCloudState;
    std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
    MeasureConverter ToDataMeasure;
    CalibrationConverter ToCalibration;
};

} // namespace Kestrova::Cloud::Model
