#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova::Cloud::Models {

// A bookmark as the cloud service keeps it; pages and parents by cloud id.
struct BookmarkDto
{
    QString Id;
    QString Parent;
    QString Title;
    std::int32_t Index = 0;
    QString TargetPage;
    Shared::Document::Enumerations::PageFitMode FitMode{};
    double Scale = 0;
    QDateTime LastEdited;
    Shared::Types::Geometry::Point2D Offset;
};

void to_json(nlohmann::json& json, const BookmarkDto& value);
void from_json(const nlohmann::json& json, BookmarkDto& value);

} // namespace Kestrova::Cloud::Models
