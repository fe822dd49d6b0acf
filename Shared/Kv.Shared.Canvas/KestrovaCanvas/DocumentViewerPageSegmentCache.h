#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPageSegment.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// A page's live tiles and the grid of tile regions, each marked once a tile
// was made for it.
class DocumentViewerPageSegmentCache
{
public:
    using Segment = std::shared_ptr<IDocumentViewerPageSegment>;

    // The largest tile side, in device-independent units.
    explicit DocumentViewerPageSegmentCache(std::uint32_t maxSegmentSize) : _maxSegmentSize(maxSegmentSize) {}

    // A tenth of the largest bitmap side in device-independent units, so a
    // tile's bitmap fits at any zoom; at least 1.
    static std::uint32_t MaxSegmentSize(std::uint32_t maximumBitmapSize, double dpiScaleFactor);

    const std::vector<Segment>& Segments() const { return _segments; }
    void InsertSegment(std::size_t index, Segment segment);
    // Out of range for a bad index.
    Segment DetachSegment(std::size_t index);

    // Squares of maxSegmentSize / scale page units overlapping by about 3
    // device-independent units (at least one page unit), from the bottom
    // left, rows upwards, clipped to bounds. No grid when the side is not
    // above the overlap.
    void CreateSegmentRegions(double scale, const Types::Geometry::Rectangle2D& bounds);
    // The unmarked regions that intersect or touch bounds, in grid order.
    std::vector<Types::Geometry::Rectangle2D> GetRenderedSegmentsThatIntersectWithBounds(
        const Types::Geometry::Rectangle2D& bounds) const;
    // Adds the region when it is not in the grid.
    void MarkSegment(const Types::Geometry::Rectangle2D& region, bool value);
    void MarkAllSegments(bool value);
    // The tiles that cover every region, in region order, when every region
    // is marked and holds a significant, enabled tile with a bitmap whose
    // edges match within 0.1; none otherwise.
    std::optional<std::vector<Segment>> GetSubSegments() const;

    const std::vector<std::pair<Types::Geometry::Rectangle2D, bool>>& Regions() const { return _segmentRegions; }

private:
    std::vector<Segment> _segments;
    std::uint32_t _maxSegmentSize;
    // In grid order.
    std::vector<std::pair<Types::Geometry::Rectangle2D, bool>> _segmentRegions;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
