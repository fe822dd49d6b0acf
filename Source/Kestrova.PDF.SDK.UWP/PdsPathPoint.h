#pragma once

#include "Kestrova.PDF.SDK.UWP/Enums.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

namespace Kestrova::Sdk {

// A point of a path, owned by the path and valid until the path changes.
class PdsPathPoint : public PdfSDKBase
{
public:
    PdsPathPoint() = default;
    explicit PdsPathPoint(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsPathPoint(const PdsPathPoint&) = default;
    PdsPathPoint& operator=(const PdsPathPoint&) = default;

    PdsPathPointType GetType_() const;
    PdfPoint GetPoint() const;
    bool IsClosed() const;
};

} // namespace Kestrova::Sdk
