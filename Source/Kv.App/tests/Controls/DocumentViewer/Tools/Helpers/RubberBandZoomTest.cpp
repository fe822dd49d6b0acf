#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"

#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace Kestrova::Controls::Testing {
namespace rubber_band_zoom_test {

namespace {

using Kestrova::Testing::Tools::ToolBench;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Point2D;

constexpr ColorComponents BandStroke(0xFF608B8Bu);

// The band's top edge drawn as the viewer's vector layer strokes a path,
// at the page's zoom in device pixels; the lengths of its dashes, without
// the two cut at the corners.
std::vector<int> TopEdgeDashes(const ToolBench& bench, const Path2D& band, double topY)
{
    const auto& page = *bench.Page();
    const QSizeF size = page.PageSize() * page.Scale();
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setTransform(page.PageToItem());
        Shared::Canvas::Extensions::UIExtensions::Draw(painter, band);
    }
    // The row the 1-pixel stroke covers just inside the top edge.
    const QPointF edge = page.PageToItem().map(QPointF(0, topY));
    const int row = static_cast<int>(edge.y());
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, row)) > 127) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (runs.size() > 2)
        runs = std::vector<int>(runs.begin() + 1, runs.end() - 1);
    return runs;
}

// The selection, snapshot and insert tools drag this band: its dashes are
// 4 and 5 stroke widths, and the stroke is one overlay unit at every zoom.
TEST(RubberBandZoomTest, DashesKeepTheirDeviceLengthAtEveryZoom)
{
    for (const double zoom : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        ToolBench bench({Kestrova::Testing::Tools::BenchPageSize{}}, zoom);
        RubberBand band(ColorComponents(0u), BandStroke, QList<double>{4, 5});
        band.Start(*bench.Page(), Point2D(100, 400));
        ASSERT_TRUE(band.Update(Point2D(300, 600)));
        const auto& elements = bench.Page()->layers.back()->elements;
        ASSERT_EQ(elements.size(), 1);
        const auto* path = dynamic_cast<const Path2D*>(elements[0].get());
        ASSERT_NE(path, nullptr);

        const auto dashes = TopEdgeDashes(bench, *path, 600);
        ASSERT_GE(dashes.size(), 3u);
        for (const int length : dashes)
            EXPECT_EQ(length, 4);
        band.Finish();
    }
}

} // namespace

} // namespace rubber_band_zoom_test
} // namespace Kestrova::Controls::Testing
