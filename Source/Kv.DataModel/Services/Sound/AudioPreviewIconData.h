#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QUuid>

#include <cstdint>

namespace Kestrova::Services {

// Where a pending sound note goes: the open document, the point in page
// units and the page (1-based).
class AudioPreviewIconData
{
public:
    AudioPreviewIconData() = default;
    AudioPreviewIconData(QUuid docId, ::Kestrova::Shared::Types::Geometry::Point2D point, std::uint32_t pageNumber)
        : _docId(docId), _point(point), _pageNumber(pageNumber)
    {
    }

    QUuid DocId() const { return _docId; }
    ::Kestrova::Shared::Types::Geometry::Point2D Point() const { return _point; }
    std::uint32_t PageNumber() const { return _pageNumber; }

private:
    QUuid _docId;
    ::Kestrova::Shared::Types::Geometry::Point2D _point;
    std::uint32_t _pageNumber = 0;
};

} // namespace Kestrova::Services
