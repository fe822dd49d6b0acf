#pragma once

#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"

namespace Kestrova::Cloud::Documents {

// What a bookmark of a cloud document adds: the cloud record it stands for.
class IOnlineBookmark
{
public:
    virtual ~IOnlineBookmark() = default;

    virtual Data::BookmarkDto BookmarkDto() const = 0;
};

} // namespace Kestrova::Cloud::Documents
