/*
 * Plays pen strokes into InkStrokeAnalyserHelper and checks when a held stroke turns into a line
 * or shape, and how that shape then follows the pen. A stroke goes through StartInk, repeated
 * ContinueInk calls and EndInk; the tests call OnTimerTick by hand to signal the hold, so nothing
 * waits on a clock. After the hold, the first further update decides what the stroke is and the
 * next one draws it, which is why the number of resting updates matters. Results are read from the
 * helper and from a fake overlay that counts its updates.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokeAnalyserHelper.h"

#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace ink_stroke_analyser_helper_test {

namespace {

using Types::Geometry::Point2D;
constexpr double Pi = std::numbers::pi;

// Installs the geometry service once, before the first test runs.
class GeometryEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { Services::Geometry::Win2dGeometryService::Install(); }
};
// Initialising this variable registers the environment before the tests start. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GeometryEnvironment);

// Overlay without a page. It counts the calls, so a test can tell that no preview was drawn from
// one that was drawn once.
class FakeOverlay final : public IInkShapeOverlay
{
public:
    std::shared_ptr<Document::IPage> DocumentPage() const override { return nullptr; }
    double Scale() const override { return scale; }
    void Update(const QList<ElementPtr>& elements, const Types::Geometry::Rectangle2D&) override
    {
        ++updates;
        last = elements;
    }
    void Invalidate() override { ++invalidations; }

    double scale = 1;
    int updates = 0;
    int invalidations = 0;
    QList<ElementPtr> last;
};

std::vector<InkPoint> At(Point2D p)
{
    return {InkPoint{p, 0.5f}};
}

class InkStrokeAnalyserHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both conversions are on by default here, so when a test gets no line or shape, that is
        // due to the stroke and not to the settings.
        provider.ToLine = provider.ToShape = true;
        helper.Configure(overlay);
    }

    // Draws the points as one moving stroke, then lets the hold timer fire.
    void DrawAndHold(const std::vector<Point2D>& points)
    {
        // The list must not be empty, since its first point starts the stroke.
        helper.StartInk(At(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            helper.ContinueInk(At(points[i]), &provider);
        // Fires the hold directly. Nothing is decided yet; that takes a further ContinueInk, which
        // the tests send through Rest.
        helper.OnTimerTick();
    }
    // Repeats an update at one place. After a hold, one call decides and a second draws.
    void Rest(Point2D p, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            helper.ContinueInk(At(p), &provider);
    }
    static std::vector<Point2D> Polygon(const std::vector<Point2D>& corners)
    {
        std::vector<Point2D> out;
        for (size_t i = 0; i < corners.size(); ++i)
            for (int k = 0; k < 20; ++k)
                out.push_back(Point2D::Interpolate(corners[i], corners[(i + 1) % corners.size()], k / 20.0));
        // Returns to the start, so a hold after this outline is at the first corner.
        out.push_back(corners.front());
        return out;
    }
    // Null as long as there is no shape record, or if the record is not a polygon.
    std::shared_ptr<Document::Data::DataPolygon> ShapeRecord() const
    {
        return std::dynamic_pointer_cast<Document::Data::DataPolygon>(helper.AnalysedShapeMarkup());
    }

    std::shared_ptr<FakeOverlay> overlay = std::make_shared<FakeOverlay>();
    KestrovaCanvas::Testing::FakeInkProvider provider;
    InkStrokeAnalyserHelper helper{std::make_shared<KestrovaCanvas::Testing::NoSnapping>()};
};

TEST_F(InkStrokeAnalyserHelperTest, AStrokeWithoutAPauseShowsNoPreview)
{
    helper.StartInk(At(Point2D(0, 0)));
    // The pen travels 245 units, but the timer never fires, so distance alone must not bring up a
    // preview.
    for (int i = 1; i < 50; ++i)
        helper.ContinueInk(At(Point2D(i * 5, 0)), &provider);
    helper.EndInk(&provider);

    EXPECT_FALSE(helper.SmartInkActive());
    EXPECT_EQ(overlay->updates, 0);
}

TEST_F(InkStrokeAnalyserHelperTest, AHoldNearTheStartOffersNoLine)
{
    // The hold is 20 units from the start. The next test holds at 100 units and does get a line,
    // so the limit lies between the two.
    DrawAndHold({Point2D(100, 100), Point2D(110, 100), Point2D(120, 100)});
    Rest(Point2D(120, 100), 5);
    helper.EndInk(&provider);

    EXPECT_FALSE(helper.SmartInkActive());
    EXPECT_EQ(overlay->updates, 0);
    EXPECT_FALSE(helper.Markup());
}

TEST_F(InkStrokeAnalyserHelperTest, AHoldFarFromTheStartDecidesFirstAndDrawsTheLineNext)
{
    DrawAndHold({Point2D(100, 100), Point2D(150, 100), Point2D(200, 100)});
    Rest(Point2D(200, 100));
    EXPECT_EQ(overlay->updates, 0) << "the first resting update only decides";
    Rest(Point2D(200, 100));
    EXPECT_EQ(overlay->updates, 1);
    EXPECT_TRUE(helper.SmartInkActive());
    helper.EndInk(&provider);

    const auto line = std::dynamic_pointer_cast<Document::Data::DataLine>(helper.Markup());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Line().Point2(), Point2D(200, 100));
}

TEST_F(InkStrokeAnalyserHelperTest, AHighlighterLineBecomesAnInkRecord)
{
    // The same stroke as for the plain line; this flag alone changes the result from a line record
    // to a path in highlight mode.
    provider.Attributes.DrawAsHighlighter = true;
    DrawAndHold({Point2D(100, 100), Point2D(150, 100), Point2D(200, 100)});
    Rest(Point2D(200, 100), 2);
    helper.EndInk(&provider);

    const auto path = std::dynamic_pointer_cast<Document::Data::DataPath>(helper.Markup());
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->IsHighlightMode());
}

TEST_F(InkStrokeAnalyserHelperTest, ARecognisedRectangleKeepsItsSizeAtFivePercentAndGrowsAtTwenty)
{
    DrawAndHold(Polygon({Point2D(100, 100), Point2D(400, 100), Point2D(400, 250), Point2D(100, 250)}));
    Rest(Point2D(100, 100));
    ASSERT_TRUE(helper.InkShape());
    EXPECT_EQ(helper.InkShape()->DrawingKind, InkDrawingKind::Rectangle);
    const Point2D c(250, 175);
    // Places the pen on the ray from the centre through the corner (100, 100), at f times that
    // corner's distance. For f = 1.2 this is (250 - 180, 175 - 90) = (70, 85).
    const auto along = [&](double f) { return c + Point2D((100 - 250) * f, (100 - 175) * f); };
    const auto width = [&] {
        const auto& points = ShapeRecord()->Shape().Points();
        double lo = 1e9, hi = -1e9;
        for (const auto& p : points) {
            lo = std::min(lo, p.X());
            hi = std::max(hi, p.X());
        }
        return hi - lo;
    };

    // The second update after the hold creates the record; the first one only set InkShape.
    Rest(Point2D(100, 100));
    ASSERT_TRUE(ShapeRecord());
    const double original = width();
    // Loose, because the size comes from recognising a sampled stroke. The later checks compare
    // with this measured width and can be strict.
    EXPECT_NEAR(original, 300, 3);
    Rest(along(1.05), 2);
    // At 1.05 times the corner's distance the width must not move at all, so small shifts of a
    // resting pen leave the shape alone.
    EXPECT_NEAR(width(), original, 1e-6);
    Rest(along(1.2), 2);
    // At 1.2 the full factor applies, not just the part beyond the tolerance: about 300 becomes
    // about 360.
    EXPECT_NEAR(width(), original * 1.2, 1e-6);
    helper.EndInk(&provider);
    // The finished markup is the very object that was previewed, not a copy.
    EXPECT_EQ(helper.Markup(), helper.AnalysedShapeMarkup());
    EXPECT_TRUE(helper.SmartInkActive());
}

TEST_F(InkStrokeAnalyserHelperTest, RegularPolygonsTurnWithThePenAtItsDistance)
{
    for (int n : {3, 4, 5, 6}) {
        SCOPED_TRACE(n);
        std::vector<Point2D> corners;
        for (int i = 0; i < n; ++i)
            corners.emplace_back(300 + 100 * std::cos(2 * Pi * i / n), 300 + 100 * std::sin(2 * Pi * i / n));
        DrawAndHold(Polygon(corners));
        Rest(corners.front());
        ASSERT_TRUE(helper.InkShape());
        // The shape turns about the centre of the corners' bounds.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const auto& p : helper.InkShape()->Points) {
            minX = std::min(minX, p.X());
            maxX = std::max(maxX, p.X());
            minY = std::min(minY, p.Y());
            maxY = std::max(maxY, p.Y());
        }
        // This can differ from the centre the corners were built around. For the triangle, x runs
        // from 250 to 400, so the centre is at 325 and not at 300.
        const Point2D c((minX + maxX) / 2, (minY + maxY) / 2);
        // Puts the pen 150 units from the centre at the given angle, so between the two positions
        // only the direction changes.
        const auto pen = [&](double degrees) {
            return c + Point2D(150 * std::cos(degrees * Pi / 180), 150 * std::sin(degrees * Pi / 180));
        };
        Rest(pen(0), 2);
        const auto first = ShapeRecord()->Shape().Points();
        Rest(pen(40), 2);
        const auto turned = ShapeRecord()->Shape().Points();
        ASSERT_EQ(first.size(), size_t(n));
        ASSERT_EQ(turned.size(), size_t(n));
        for (const auto& p : turned)
            EXPECT_NEAR((p - c).Length(), 150, 1e-6) << "corners at the pen's distance";
        const auto angleOf = [&](Point2D p) { return std::atan2(p.Y() - c.Y(), p.X() - c.X()) * 180 / Pi; };
        // Folds the difference into -180 to 180, since atan2 jumps there: from 170 to -150 degrees
        // the raw difference is -320, which becomes 40.
        const double turn = std::remainder(angleOf(turned[0]) - angleOf(first[0]), 360.0);
        EXPECT_NEAR(std::abs(turn), 40, 1e-6);
        helper.EndInk(&provider);
        // The same helper serves the next polygon, so the finished shape has to be cleared first.
        helper.ClearState();
    }
}

TEST_F(InkStrokeAnalyserHelperTest, ADiamondIsNotTakenAsAShape)
{
    // The recogniser does have a diamond kind, but IsAccepted refuses it, so even repeated updates
    // after the hold must leave no shape and no record.
    DrawAndHold(Polygon({Point2D(200, 100), Point2D(300, 273), Point2D(200, 446), Point2D(100, 273)}));
    Rest(Point2D(200, 100), 3);

    EXPECT_FALSE(helper.InkShape());
    EXPECT_FALSE(helper.AnalysedShapeMarkup());
}

TEST_F(InkStrokeAnalyserHelperTest, EmptyPointListsAreIgnored)
{
    // With no point there is no stroke to begin, so the two calls after it must also cope with a
    // stroke that never started.
    helper.StartInk({});
    helper.ContinueInk({}, &provider);
    helper.EndInk(&provider);
    EXPECT_FALSE(helper.SmartInkActive());
}

} // namespace

} // namespace ink_stroke_analyser_helper_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
