/*
 * Checks how a page is cut into overlapping tile regions and how the cache keeps track of them.
 * CreateSegmentRegions fills a list of regions, each with a mark; marking takes a region out of
 * the intersection query, and GetSubSegments hands out tiles once the marks and the bitmaps are
 * complete. Most tests work on the bare grid with a tile limit of 400 pixels, and the last one
 * adds tiles made on a fake page.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegmentCache.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegment.h"

#include "KvTesting/Canvas/ViewerFakes.h"

#include <gtest/gtest.h>

#include <set>

namespace document_viewer_page_segment_cache_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

TEST(DocumentViewerPageSegmentCacheTest, GridOverlapsByThreeUnitsAndClipsToThePage)
{
    DocumentViewerPageSegmentCache cache(400);
    cache.CreateSegmentRegions(1.0, Rectangle2D(0, 0, 1000, 500));
    std::set<double> columns;
    std::set<double> rows;
    for (const auto& [region, marked] : cache.Regions()) {
        EXPECT_FALSE(marked);
        columns.insert(region.MinX());
        rows.insert(region.MinY());
        EXPECT_TRUE(Rectangle2D(0, 0, 1000, 500).Contains(region));
    }
    // A 400 unit tile less the overlap of 3 gives a step of 397, so columns start at 0, 397 and
    // 794; the next would be 1191, past the page's width of 1000. Rows stop after 397 because 794
    // exceeds the height of 500.
    EXPECT_EQ(columns, (std::set<double>{0, 397, 794}));
    EXPECT_EQ(rows, (std::set<double>{0, 397}));
    ASSERT_EQ(cache.Regions().size(), 6u);
    // Rows from the bottom, columns left to right; the last ones clipped.
    EXPECT_EQ(cache.Regions()[0].first, Rectangle2D(0, 0, 400, 400));
    // The index is row * 3 + column, so 2 is the last column of the bottom row. Unclipped, it
    // would reach 1194.
    EXPECT_EQ(cache.Regions()[2].first, Rectangle2D(794, 0, 1000, 400));
    EXPECT_EQ(cache.Regions()[5].first, Rectangle2D(794, 397, 1000, 500));
}

TEST(DocumentViewerPageSegmentCacheTest, TilesAreATenthOfTheLargestBitmap)
{
    // A tenth of 8192 is 819.2, cut to 819, and dividing by 1.5 gives 546. A divisor of zero
    // counts as 1, and a result below one pixel (4 / 10 / 2 = 0.2) is raised to 1.
    EXPECT_EQ(DocumentViewerPageSegmentCache::MaxSegmentSize(8192, 1.0), 819u);
    EXPECT_EQ(DocumentViewerPageSegmentCache::MaxSegmentSize(8192, 1.5), 546u);
    EXPECT_EQ(DocumentViewerPageSegmentCache::MaxSegmentSize(8192, 0.0), 819u);
    EXPECT_EQ(DocumentViewerPageSegmentCache::MaxSegmentSize(4, 2.0), 1u);
}

TEST(DocumentViewerPageSegmentCacheTest, AScaleThatCannotTileGivesNoGrid)
{
    // At scale 400 a tile covers 400 / 400 = 1 page unit, which the overlap of one unit uses up:
    // the step would be 0 and the grid would never advance. Larger scales leave even less, and
    // zero or negative ones give no usable tile size.
    for (const double scale : {400.0, 1e9, 0.0, -1.0}) {
        DocumentViewerPageSegmentCache cache(400);
        cache.CreateSegmentRegions(scale, Rectangle2D(0, 0, 1000, 500));
        EXPECT_TRUE(cache.Regions().empty()) << scale;
    }
    // At a high zoom the overlap is one page unit.
    DocumentViewerPageSegmentCache cache(400);
    cache.CreateSegmentRegions(100, Rectangle2D(0, 0, 10, 4));
    ASSERT_FALSE(cache.Regions().empty());
    // A tile covers 400 / 100 = 4 units, and less the overlap of 1 the second column starts at 3.
    EXPECT_EQ(cache.Regions()[1].first.MinX(), 3);
}

TEST(DocumentViewerPageSegmentCacheTest, MarkedRegionsAreLeftOutOfRendering)
{
    DocumentViewerPageSegmentCache cache(400);
    cache.CreateSegmentRegions(1.0, Rectangle2D(0, 0, 1000, 500));
    const Rectangle2D first(0, 0, 400, 400);
    // Touching the first region's right edge counts.
    EXPECT_EQ(cache.GetRenderedSegmentsThatIntersectWithBounds(Rectangle2D(390, 10, 396, 20)).size(), 1u);
    // The strip from 397 to 400 belongs to both the first and the second column, so this query
    // finds two regions. The one before it ends at 396, short of the second column.
    EXPECT_EQ(cache.GetRenderedSegmentsThatIntersectWithBounds(Rectangle2D(397, 10, 398, 20)).size(), 2u);
    cache.MarkSegment(first, true);
    // Despite the method's name, it returns the regions that are not marked. This query lies in
    // the first region alone, so marking that one empties the result.
    EXPECT_TRUE(cache.GetRenderedSegmentsThatIntersectWithBounds(Rectangle2D(10, 10, 20, 20)).empty());
    cache.MarkAllSegments(false);
    EXPECT_EQ(cache.GetRenderedSegmentsThatIntersectWithBounds(Rectangle2D(10, 10, 20, 20)).size(), 1u);
    // A region outside the grid is added.
    cache.MarkSegment(Rectangle2D(5000, 0, 5001, 1), false);
    EXPECT_EQ(cache.Regions().size(), 7u);
}

TEST(DocumentViewerPageSegmentCacheTest, SubSegmentsOnlyWhenEveryRegionHasABitmap)
{
    const auto page = std::make_shared<FakePage>(Rectangle2D(0, 0, 700, 300));
    const auto dispatcher = std::make_shared<InlineThreadDispatcher>();
    QImage pixels(10, 10, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::white);
    const auto tile = [&](Rectangle2D bounds, QImage bitmap) {
        return DocumentViewerPageSegment::Create(page, dispatcher, bounds, 1.0, true, false, false, false, bitmap);
    };
    DocumentViewerPageSegmentCache cache(400);
    cache.CreateSegmentRegions(1.0, Rectangle2D(0, 0, 700, 300));
    // Columns start at 0 and 397, the second clipped to 700, and a height of 300 needs a single
    // row.
    ASSERT_EQ(cache.Regions().size(), 2u);
    const Rectangle2D left = cache.Regions()[0].first;
    const Rectangle2D right = cache.Regions()[1].first;

    // Unmarked regions.
    EXPECT_FALSE(cache.GetSubSegments());
    cache.MarkAllSegments(true);
    // Marked but no tiles.
    EXPECT_FALSE(cache.GetSubSegments());
    cache.InsertSegment(0, tile(left, pixels));
    const auto empty = tile(right, QImage());
    cache.InsertSegment(1, empty);
    // A tile without a bitmap.
    EXPECT_FALSE(cache.GetSubSegments());
    cache.DetachSegment(1);
    const auto disabled = tile(right.Translate(0.05, 0), pixels);
    disabled->Disable();
    cache.InsertSegment(1, disabled);
    // A matching tile that is disabled.
    EXPECT_FALSE(cache.GetSubSegments());
    // Shifted by 0.05 on both axes, the tile still counts as the right region's: bounds are
    // matched with a tolerance, not exactly.
    const auto near = tile(right.Translate(0.05, -0.05), pixels);
    cache.InsertSegment(2, near);
    const auto subs = cache.GetSubSegments();
    ASSERT_TRUE(subs);
    ASSERT_EQ(subs->size(), 2u);
    // The result follows the regions, not the tile list: near sits at index 2 of the cache, behind
    // the disabled tile, yet comes second here.
    EXPECT_EQ((*subs)[1], near);
    // A grid without regions composes nothing.
    DocumentViewerPageSegmentCache none(400);
    EXPECT_FALSE(none.GetSubSegments());
}

} // namespace

} // namespace document_viewer_page_segment_cache_test
