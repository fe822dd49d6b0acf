#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/ThumbnailStreamBatch.h"

namespace Kestrova::FileManagement {

// A pinned file's tile: its token, its title and its thumbnails' addresses.
struct StartMenuTileDetails
{
    QString Id;
    QString Title;
    ThumbnailStreamBatch::UriMap UriByDimensionsMap;
};

} // namespace Kestrova::FileManagement
