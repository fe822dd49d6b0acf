/*
 * Splits a page's bounds into a grid of overlapping tile regions and keeps an ordered list of
 * segments beside it. Each region carries a mark: callers query the unmarked ones that touch an
 * area and mark them through MarkSegment. Once every region is marked and has a matching segment
 * with a bitmap, GetSubSegments hands out the full set. Rebuilding the grid drops all marks but
 * leaves the segment list alone.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegmentCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Types::Geometry::Rectangle2D;

std::uint32_t DocumentViewerPageSegmentCache::MaxSegmentSize(std::uint32_t maximumBitmapSize, double dpiScaleFactor)
{
    // A zero, negative, infinite or NaN factor counts as 1.
    const double factor = dpiScaleFactor > 0 && std::isfinite(dpiScaleFactor) ? dpiScaleFactor : 1.0;
    // A tenth of the bitmap limit in unscaled units: 8192 at factor 1.5 gives 546.
    const double size = std::trunc(maximumBitmapSize / factor / 10);
    return size >= 1 ? static_cast<std::uint32_t>(size) : 1u;
}

void DocumentViewerPageSegmentCache::InsertSegment(std::size_t index, Segment segment)
{
    // An index past the end appends.
    index = std::min(index, _segments.size());
    _segments.insert(_segments.begin() + static_cast<std::ptrdiff_t>(index), std::move(segment));
}

DocumentViewerPageSegmentCache::Segment DocumentViewerPageSegmentCache::DetachSegment(std::size_t index)
{
    if (index >= _segments.size())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    // Moved out first, because erase destroys the slot.
    Segment segment = std::move(_segments[index]);
    _segments.erase(_segments.begin() + static_cast<std::ptrdiff_t>(index));
    return segment;
}

void DocumentViewerPageSegmentCache::CreateSegmentRegions(double scale, const Rectangle2D& bounds)
{
    _segmentRegions.clear();
    // Written as a negation so that a NaN scale is refused too; the grid then stays empty.
    if (!(scale > 0) || !bounds.IsValid())
        return;
    const double side = std::trunc(_maxSegmentSize / scale);
    // Neighbours share about three scaled pixels, and at least one page unit. With a segment size
    // of 819 and scale 2, side is 409, overlap 2 and step 407.
    const double overlap = std::max(1.0, std::ceil(3.0 / scale));
    const double step = side - overlap;
    // Such a side cannot tile the page: the grid would never advance.
    if (!(step > 0) || !std::isfinite(side))
        return;
    Rectangle2D square(bounds.MinX(), bounds.MinY(), bounds.MinX() + side, bounds.MinY() + side);
    if (!square.IntersectsWith(bounds))
        return;
    while (true) {
        const Rectangle2D clip = square.Intersect(bounds);
        // Nothing worth a tile is left in this row, so start the next one at the left edge.
        if (static_cast<double>(clip.Width()) < 0.1 || static_cast<double>(clip.Height()) < 0.1) {
            const double bottom = square.MinY() + step;
            square = Rectangle2D(bounds.MinX(), bottom, bounds.MinX() + side, bottom + side);
            if (!square.IntersectsWith(bounds) || square.Intersect(bounds).Height() < 0.1)
                return;
            continue;
        }
        _segmentRegions.emplace_back(clip, false);
        square = square.Translate(step, 0);
    }
}

std::vector<Rectangle2D>
DocumentViewerPageSegmentCache::GetRenderedSegmentsThatIntersectWithBounds(const Rectangle2D& bounds) const
{
    std::vector<Rectangle2D> regions;
    for (const auto& [region, marked] : _segmentRegions) {
        if (!marked && region.IntersectsWith(bounds))
            regions.push_back(region);
    }
    return regions;
}

void DocumentViewerPageSegmentCache::MarkSegment(const Rectangle2D& region, bool value)
{
    for (auto& entry : _segmentRegions) {
        // Exact comparison: a region that differs even slightly is appended as a new entry, which
        // GetSubSegments then also requires.
        if (entry.first == region) {
            entry.second = value;
            return;
        }
    }
    _segmentRegions.emplace_back(region, value);
}

void DocumentViewerPageSegmentCache::MarkAllSegments(bool value)
{
    for (auto& entry : _segmentRegions)
        entry.second = value;
}

std::optional<std::vector<DocumentViewerPageSegmentCache::Segment>> DocumentViewerPageSegmentCache::GetSubSegments() const
{
    if (_segmentRegions.empty())
        return std::nullopt;
    std::vector<Segment> result;
    for (const auto& [region, marked] : _segmentRegions) {
        if (!marked)
            return std::nullopt;
        // Unlike MarkSegment, bounds here may differ by the 0.1 tolerance.
        const auto it = std::find_if(_segments.begin(), _segments.end(), [&](const Segment& segment) {
            return segment->IsSignificant() && !segment->IsDisabled() && segment->Bounds().Equals(region, 0.1);
        });
        if (it == _segments.end() || (*it)->Bitmap().isNull())
            return std::nullopt;
        result.push_back(*it);
    }
    return result;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
