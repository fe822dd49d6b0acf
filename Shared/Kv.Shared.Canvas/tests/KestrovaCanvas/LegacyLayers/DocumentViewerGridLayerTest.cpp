/*
 * Draws a grid layer into in-memory images and checks where its lines land, that its paths are
 * reused, and when it draws nothing or raises an event. A small vector graphic supplies blue lines
 * at chosen heights and counts how often it is asked for them. The tests paint onto a white image
 * and then look for blue pixels or compare the image with an earlier copy.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/LegacyLayers/DocumentViewerGridLayer.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <gtest/gtest.h>

namespace document_viewer_grid_layer_test {

namespace {

using Kestrova::Shared::Canvas::KestrovaCanvas::LegacyLayers::DocumentViewerGridLayer;
using Kestrova::Shared::Document::Geometry::Elements::IVectorElement2D;
using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Horizontal rulings across the bounds at the given heights.
class Rulings final : public Kestrova::Shared::Document::Geometry::Graphics::IVectorGraphic
{
public:
    Rulings(Rectangle2D bounds, std::vector<double> heights) : _bounds(bounds), _heights(std::move(heights)) {}
    Rectangle2D Bounds() const override { return _bounds; }
    Matrix2D Matrix() const override { return {}; }
    // Builds new paths on each call: per height, one open line from the left to the right edge of
    // the bounds, stroked blue with a thickness of 1.
    QList<std::shared_ptr<IVectorElement2D>> Draw() const override
    {
        ++Draws;
        QList<std::shared_ptr<IVectorElement2D>> elements;
        for (const double y : _heights) {
            auto figure = std::make_shared<PathFigure2D>(Point2D(_bounds.MinX(), y));
            figure->Segments().push_back(
                std::make_shared<Kestrova::Shared::Types::Geometry::LineSegment2D>(Point2D(_bounds.MaxX(), y)));
            auto path = std::make_shared<Path2D>();
            path->SetData(std::make_shared<PathGeometry2D>(figure));
            path->SetStroke(ColorComponents(0, 0, 255));
            path->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(1.0f));
            elements.append(path);
        }
        return elements;
    }
    // Mutable because Draw is const; the count tells a cached drawing from a fresh one.
    mutable int Draws = 0;

private:
    Rectangle2D _bounds;
    std::vector<double> _heights;
};

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Looks down the middle column for the first blue row and gives -1 if there is none. White fails
// the red test, and so does an evenly mixed blue and white pixel with red near 127, so a faint
// antialiased edge is not taken for the line.
int BlueRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        if (qBlue(image.pixel(image.width() / 2, y)) > 200 && qRed(image.pixel(image.width() / 2, y)) < 100)
            return y;
    }
    return -1;
}

TEST(DocumentViewerGridLayerTest, ATopRulingLandsOnTheTilesTopRow)
{
    // Page heights grow upward and image rows downward, so y = 80.5, the upper limit of the tile,
    // belongs to row 0. The image size follows from the scale: 100 * 2 = 200 wide and (80.5 - 40)
    // * 2 = 81 high.
    const auto graphic = std::make_shared<Rulings>(Rectangle2D(0, 0, 100, 100), std::vector<double>{80.5});
    const auto layer = std::make_shared<DocumentViewerGridLayer>(graphic);
    // A tile over the page's 40..80.5 band at scale 2: the ruling is its top edge.
    QImage tile = White(200, 81);
    {
        // The painter has its own block so that it has ended before the image is read.
        QPainter painter(&tile);
        layer->DrawTo(painter, nullptr, Rectangle2D(0, 40, 100, 80.5), 2.0);
    }
    EXPECT_EQ(BlueRow(tile), 0);
    // Drawn again from the kept paths.
    QImage again = White(200, 81);
    {
        QPainter painter(&again);
        layer->DrawTo(painter, nullptr, Rectangle2D(0, 40, 100, 80.5), 2.0);
    }
    // Two drawings but a single request to the graphic: the layer keeps the paths from the first.
    EXPECT_EQ(graphic->Draws, 1);
}

TEST(DocumentViewerGridLayerTest, ATileOnlyTouchingTheLayerDrawsNothing)
{
    const auto layer = std::make_shared<DocumentViewerGridLayer>(
        std::make_shared<Rulings>(Rectangle2D(0, 0, 100, 100), std::vector<double>{50}));
    QImage tile = White(50, 50);
    // Shares its pixels with the tile until the painter writes, when the tile gets its own copy,
    // so this one stays white.
    const QImage before = tile;
    {
        QPainter painter(&tile);
        // The layer ends at x = 100, where this tile begins. The shared edge has no area, so not
        // even the end of the line at y = 50 may leave a mark.
        layer->DrawTo(painter, nullptr, Rectangle2D(100, 0, 150, 50), 1.0);
    }
    EXPECT_EQ(tile, before);
}

TEST(DocumentViewerGridLayerTest, SettingTheSameBoundsStillRaisesBoundsChanged)
{
    const auto layer = std::make_shared<DocumentViewerGridLayer>(
        std::make_shared<Rulings>(Rectangle2D(0, 0, 100, 100), std::vector<double>{}));
    int changes = 0;
    auto hook = layer->BoundsChanged.Subscribe([&](const auto&, const auto& e) {
        ++changes;
        // Equal old and new values show that the event comes from the assignment itself, not from
        // a difference.
        EXPECT_EQ(e.OldValue(), e.NewValue());
    });
    // The same rectangle as the graphic's own bounds, which the layer already has.
    layer->SetBounds(Rectangle2D(0, 0, 100, 100));
    EXPECT_EQ(changes, 1);
}

} // namespace

} // namespace document_viewer_grid_layer_test
