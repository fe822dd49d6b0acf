#pragma once

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace Kestrova::Cloud::Data {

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

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("parent", self.Parent);
        v("title", self.Title);
        v("index", self.Index);
        v("targetPage", self.TargetPage);
        v("fitMode", self.FitMode);
        v("scale", self.Scale);
        v("lastEdited", self.LastEdited);
        v.PointText("offset", self.Offset);
    }
};
KV_CLOUD_RECORD_JSON(BookmarkDto)

struct BookmarksDto
{
    QList<BookmarkDto> Bookmarks;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("bookmarks", self.Bookmarks);
    }
};
KV_CLOUD_RECORD_JSON(BookmarksDto)

} // namespace Kestrova::Cloud::Data
