#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"

#include "KvTesting/Tools/ToolBench.h"

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace rubber_band_zoom_test {

namespace {

using Kestrova::Testing::Tools::ToolBench;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Point2D;

constexpr ColorComponents BandStroke(0xFF608B8Bu);

// The selection, snapshot and insert tools drag this band: its dashes are
// 4 and 5 stroke widths, and the stroke is one overlay unit at every zoom,
// on a bitmap the size of the rectangle on the page's overlay.
TEST(RubberBandZoomTest, DashesKeepTheirDeviceLengthAtEveryZoom)
{
    for (const double zoom : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        ToolBench bench({Kestrova::Testing::Tools::BenchPageSize{}}, zoom);
        RubberBand band(ColorComponents(0u), BandStroke, QList<double>{4, 5});
        band.Start(*bench.Page(), Point2D(100, 400));
        ASSERT_TRUE(band.Update(Point2D(300, 600)));
        ASSERT_FALSE(bench.Page()->bands.empty());
        const auto& layer = *bench.Page()->bands.back();
        EXPECT_NEAR(layer.placed.width(), 200 * zoom, 1e-9);
        EXPECT_NEAR(layer.placed.height(), 200 * zoom, 1e-9);

        const auto dashes = layer.Dashes();
        ASSERT_GE(dashes.size(), 3u);
        for (const int length : dashes)
            EXPECT_EQ(length, 4);
        band.Finish();
        EXPECT_TRUE(layer.finished);
    }
}

// A band narrower or lower than two overlay units is cleared, not drawn;
// the same page distance is drawn once the zoom makes it two units.
TEST(RubberBandZoomTest, AThinBandIsDrawnOnlyFromTwoOverlayUnits)
{
    for (const auto& [zoom, drawn] : {std::pair{1.0, false}, std::pair{2.0, true}}) {
        SCOPED_TRACE(zoom);
        ToolBench bench({Kestrova::Testing::Tools::BenchPageSize{}}, zoom);
        RubberBand band(ColorComponents(0x14608B8Bu), BandStroke, QList<double>{4, 5});
        band.Start(*bench.Page(), Point2D(100, 400));
        EXPECT_EQ(band.Update(Point2D(101.5, 500)), drawn);
        EXPECT_EQ(bench.Page()->bands.back()->LitPixels() > 0, drawn);
        band.Finish();
    }
}

} // namespace

} // namespace rubber_band_zoom_test
} // namespace Kestrova::Controls::Testing
