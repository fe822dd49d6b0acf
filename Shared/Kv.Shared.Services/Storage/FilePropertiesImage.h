#pragma once

#include "Kv.Shared.Services/Storage/StorageType.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Services::Storage {

// What the image metadata of a file says; empty or zero where it says nothing.
struct FilePropertiesImage
{
    QString Title;
    uint32_t Rating = 0;
    std::optional<QDateTime> DateTaken;
    QString CameraModel;
    QString CameraManufacturer;
    uint32_t Height = 0;
    QStringList Keywords;
    std::optional<double> Latitude;
    std::optional<double> Longitude;
    PhotoOrientation Orientation = PhotoOrientation::Unspecified;
    QStringList PeopleNames;
    uint32_t Width = 0;
};

} // namespace Kestrova::Shared::Services::Storage
