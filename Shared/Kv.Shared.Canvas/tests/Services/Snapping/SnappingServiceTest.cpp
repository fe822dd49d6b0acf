/*
 * Checks how selected points are pulled onto registered targets, from the reach in display pixels
 * to the guide lines that come back. Most tests register targets first, then pass source points
 * through Snap and read the flags, displacement and snapped coordinates of the result. The fixture
 * shares its state and settings objects with the service, so changing a switch in the middle of a
 * test alters the next call. Other tests cover rotation and stroke angles, collecting points from
 * annotations, and the small value types that carry points, lines and results.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/RecordingLoggingService.h"
#include "Services/Snapping/FakeCanvasState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Canvas::Services::Snapping {
namespace snapping_service_test {

namespace {

using Document::Data::DataMeasure;
using Document::Data::DataNumberFormat;
using Document::Data::NumberFormatType;
using Types::Geometry::Point2D;
using Types::Numerics::Angle;
using K = SnapPointType;

// GoogleTest builds a new fixture for each test, so registered points, calibration and switches do
// not carry over from one test to another.
class SnappingServiceTest : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // With the default scale of 1, a page unit is a display pixel, so distances in the tests can
    // be compared with the reach directly.
    SnapResult Snap(std::vector<SnapPoint> sources, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    double scale = 1) const
    {
        return service.SnapToPoint(sources, modifiers, scale);
    }

    std::shared_ptr<Testing::FakeCanvasModelUI> ui = std::make_shared<Testing::FakeCanvasModelUI>();
    std::shared_ptr<Testing::FakeCanvasSettings> settings = std::make_shared<Testing::FakeCanvasSettings>();
    // Must stay below ui and settings: members are initialised in declaration order, and the
    // service is constructed from both.
    SnappingService service{ui, settings};
};

TEST_F(SnappingServiceTest, NineDisplayPixelsSnapAndTenDoNot)
{
    service.RegisterSnapPoint({100, 100, K::Corner});
    struct Case
    {
        double pixels;
        double scale;
        bool snapped;
    };
    for (const Case& c : {Case{9, 1, true}, Case{10, 1, false}, Case{9, 2, true}, Case{10, 2, false}}) {
        // The pixel distance is divided by the scale to get page units. Nine pixels at scale 2 are
        // 4.5 units, so the source sits at 104.5 and has to move by -4.5. Its y of 300 is 200 away
        // from the target, which keeps that axis out of reach.
        const auto result = Snap({{100 + c.pixels / c.scale, 300, K::Corner}}, Qt::NoModifier, c.scale);
        EXPECT_EQ(result.IsSnappedOnX, c.snapped) << c.pixels << " at " << c.scale;
        EXPECT_FALSE(result.IsSnappedOnY);
        if (c.snapped) {
            EXPECT_DOUBLE_EQ(result.Displacement.X(), -c.pixels / c.scale);
            EXPECT_EQ(result.SnapX, 100);
        }
    }
}

TEST_F(SnappingServiceTest, KindsChooseWhatASourceMaySnapTo)
{
    service.RegisterSnapPoints(std::vector<SnapPoint>{{50, 500, K::Center}, {60, 600, K::Corner}});
    struct Case
    {
        SnapPointType source;
        double expectedX;
    };
    // Both targets are within reach, so distance alone would send all three sources to 60. The
    // centre source must still go to 50, which shows that the kind of point is considered before
    // the nearest one is taken.
    for (const Case& c : {Case{K::Center, 50}, Case{K::Corner, 60}, Case{K::Vertex, 60}}) {
        // 57 lies 7 from the centre and 3 from the corner.
        const auto result = Snap({{57, 0, c.source}});
        ASSERT_TRUE(result.IsSnappedOnX);
        EXPECT_EQ(result.SnapX, c.expectedX) << static_cast<int>(c.source);
    }
    // The only centre is 50 units away, beyond the reach.
    EXPECT_FALSE(Snap({{0, 0, K::Center}}).IsSnappedOnX);
}

TEST_F(SnappingServiceTest, AxesSnapIndependentlyToDifferentTargets)
{
    service.RegisterSnapPoints(std::vector<SnapPoint>{{100, 900, K::Corner}, {900, 200, K::Corner}});
    // The first source is 3 right of x = 100 and the second is 4 short of y = 200. Each axis takes
    // its own best pair, and the two offsets form a single displacement of (-3, 4) for the whole
    // selection.
    const auto result = Snap({{103, 500, K::Corner}, {500, 196, K::Corner}});
    EXPECT_TRUE(result.IsSnappedOnX);
    EXPECT_TRUE(result.IsSnappedOnY);
    EXPECT_EQ(result.Displacement, Point2D(-3, 4));
    EXPECT_EQ(result.SnapX, 100);
    EXPECT_EQ(result.SnapY, 200);
}

TEST_F(SnappingServiceTest, ThreeEqualCornersGiveOneMergedLengthenedLine)
{
    service.RegisterSnapPoints(std::vector<SnapPoint>{{100, 10, K::Corner}, {100, 50, K::Corner}, {100, 90, K::Corner}});
    // The source is 0.2 from the shared x, while its y of 130 is 40 from the nearest target, so
    // only x snaps.
    const auto result = Snap({{100.2, 130, K::Corner}});
    ASSERT_EQ(result.AlignmentLines.size(), 1u);
    const SnapLine& line = result.AlignmentLines[0];
    EXPECT_DOUBLE_EQ(line.Left(), 100);
    EXPECT_DOUBLE_EQ(line.Right(), 100);
    // The targets and the source span y 10 to 130. The line is lengthened by 10 at each end,
    // giving 0 to 140, and its x is the snapped 100, not the source's 100.2.
    EXPECT_DOUBLE_EQ(line.Top(), 0);
    EXPECT_DOUBLE_EQ(line.Bottom(), 140);
    EXPECT_EQ(line.LineType, K::Corner);
}

TEST_F(SnappingServiceTest, ShiftSkipsTheSnapButKeepsCalibratedRounding)
{
    service.RegisterSnapPoint({100, 100, K::Corner});
    // The target is one unit away on both axes, so the zero displacement comes from Shift and not
    // from distance.
    EXPECT_EQ(Snap({{101, 101, K::Corner}}, Qt::ShiftModifier).Displacement, Point2D(0, 0));
    // The switch in the canvas state turns snapping off without any modifier.
    ui->SnappingEnabled = false;
    EXPECT_FALSE(Snap({{101, 101, K::Corner}}).IsSnappedOnX);
    ui->SnappingEnabled = true;

    // One page point is one inch, shown to a tenth.
    DataMeasure measure;
    DataNumberFormat inches;
    inches.SetMultiplier(1);
    inches.SetUnits(QStringLiteral("in"));
    inches.SetFormat(NumberFormatType::Decimal);
    inches.SetPrecision(100);
    DataNumberFormat tenths = inches;
    tenths.SetPrecision(10);
    measure.SetScaleX(QList<DataNumberFormat>{inches});
    measure.SetDistance(QList<DataNumberFormat>{tenths});
    service.SetCalibration(measure);
    settings->SnapToCalibration = true;
    // Rounding to tenths takes 1.26 to 1.3 and 2.04 to 2.0, hence +0.04 and -0.04. The result
    // counts as snapped on both axes although Shift is held and the registered point is far away.
    const auto rounded = Snap({{1.26, 2.04, K::Vertex}}, Qt::ShiftModifier);
    EXPECT_NEAR(rounded.Displacement.X(), 0.04, 1e-9);
    EXPECT_NEAR(rounded.Displacement.Y(), -0.04, 1e-9);
    EXPECT_TRUE(rounded.IsSnappedOnX);
    EXPECT_TRUE(rounded.IsSnappedOnY);
    // Two points are never rounded.
    EXPECT_EQ(Snap({{1.26, 2.04, K::Vertex}, {5, 5, K::Vertex}}, Qt::ShiftModifier).Displacement, Point2D(0, 0));
}

TEST_F(SnappingServiceTest, RegistrationKeepsOneCopyAndClearEmpties)
{
    service.RegisterSnapPoint({1, 2, K::Corner});
    // Points are duplicates only if position and kind both match. Of the four points registered
    // here, one corner and one centre remain.
    service.RegisterSnapPoints(std::vector<SnapPoint>{{1, 2, K::Corner}, {1, 2, K::Center}, {1, 2, K::Center}});
    EXPECT_EQ(service.SnapPointCount(), 2u);
    service.ClearSnapPoints();
    EXPECT_EQ(service.SnapPointCount(), 0u);
    // The source lies exactly on a former target, so only an empty registry explains the missing
    // snap.
    EXPECT_FALSE(Snap({{1, 2, K::Corner}}).IsSnappedOnX);
}

TEST_F(SnappingServiceTest, ABrokenPageScaleCountsAsOneWithAWarning)
{
    // Attached before the calls so that their log entries are recorded.
    const auto sink = AttachSink();
    service.RegisterSnapPoint({100, 100, K::Corner});
    // Zero, negative and NaN scales all behave as 1: nine units away snaps and eleven does not.
    for (double scale : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(Snap({{109, 0, K::Corner}}, Qt::NoModifier, scale).IsSnappedOnX);
        EXPECT_FALSE(Snap({{111, 0, K::Corner}}, Qt::NoModifier, scale).IsSnappedOnX);
    }
    // Three scales with two calls each give six entries, so the warning is repeated on every call.
    EXPECT_EQ(sink->Entries.size(), 6u);
}

TEST_F(SnappingServiceTest, RotationSnapsToPrincipalAnglesAndRoundSteps)
{
    struct Case
    {
        double degrees;
        Qt::KeyboardModifiers modifiers;
        double expected;
    };
    // With no modifier, an angle up to 3 degrees from a principal angle goes to it: 48 gives 45,
    // while 48.6 is 3.6 away and rounds to 49. Results wrap, so 359.6 and 362 both give 0. Control
    // rounds to whole degrees and keeps 360 as it is, and Alt rounds to tenths, taking 47.44 to
    // 47.4.
    const Case cases[] = {
        {359.6, Qt::NoModifier, 0},    {359.6, Qt::ControlModifier, 360}, {47.4, Qt::NoModifier, 45},
        {49, Qt::NoModifier, 49},      {-2, Qt::NoModifier, 0},           {362, Qt::NoModifier, 0},
        {47.44, Qt::AltModifier, 47.4}, {47.4, Qt::ShiftModifier, 45},    {48, Qt::NoModifier, 45},
        {48.6, Qt::NoModifier, 49},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(service.SnapRotation(Angle::FromDegrees(c.degrees), c.modifiers).Degrees(), c.expected, 1e-9)
            << c.degrees;
}

TEST_F(SnappingServiceTest, StrokesOffTheHorizontalByLittleAreStraightened)
{
    for (double off : {1.5, -1.5}) {
        const double r = off * std::numbers::pi / 180;
        // Places the end 100 units from the start, 1.5 degrees above or below the horizontal.
        const Point2D end(10 + 100 * std::cos(r), 20 + 100 * std::sin(r));
        const Point2D snapped = service.SnapPointToAngle(Point2D(10, 20), end);
        // The stroke keeps its length of 100 when it is levelled. Merely flattening y would leave
        // x near 109.966, well outside the tolerance.
        EXPECT_NEAR(snapped.X(), 110, 1e-4);
        EXPECT_NEAR(snapped.Y(), 20, 1e-9);
    }
    // A rise of 10 over 100 is about 5.7 degrees, too steep to be levelled.
    const Point2D steep = service.SnapPointToAngle(Point2D(0, 0), Point2D(100, 10));
    EXPECT_NEAR(steep.Y(), 10, 1e-4);
}

TEST_F(SnappingServiceTest, AGroupGivesItsUnionsCornersAndCentre)
{
    const auto points = SnapExtensions::GetSnapPoints(Types::Geometry::Rectangle2D(0, 0, 40, 20),
                                                      Types::Geometry::Matrix2D::Identity());
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(std::count_if(points.begin(), points.end(), [](const SnapPoint& p) { return p.PointType == K::Corner; }), 4);
    // The centre follows the four corners, so the order of the points is part of what is checked.
    EXPECT_EQ(points[4], (SnapPoint{20, 10, K::Center}));
}

// Each annotation gives its own geometry's points; ink gives none, and the
// members of a group give their group's merged bounds once.
TEST_F(SnappingServiceTest, AnnotationsGiveTheirOwnGeometrysPointsAndAGroupItsUnion)
{
    namespace D = Kestrova::Testing::Document;
    using Types::Geometry::Rectangle2D;
    const auto line = std::make_shared<D::MemoryLine>();
    line->SetLine(Types::Geometry::Line2D(Point2D(0, 0), Point2D(10, 30)));
    // Bounds are set as well as end points, yet only the two end points are expected, so the
    // bounds must not add corners or a centre.
    line->SetBounds(Rectangle2D(0, 0, 10, 30)); // corners
    const auto polyline = std::make_shared<D::MemoryPolyLine>();
    polyline->SetVertices({Point2D(100, 100), Point2D(110, 120), Point2D(130, 100)});
    polyline->SetBounds(Rectangle2D(100, 100, 130, 120));
    const auto ink = std::make_shared<D::MemoryPath>();
    ink->SetBounds(Rectangle2D(200, 200, 210, 210));
    const auto left = std::make_shared<D::MemoryRectangle>();
    left->SetBounds(Rectangle2D(300, 0, 310, 10));
    left->SetGroup(true, QStringLiteral("g"), {QStringLiteral("g"), QStringLiteral("h")});
    const auto right = std::make_shared<D::MemoryRectangle>();
    right->SetBounds(Rectangle2D(330, 10, 340, 20));
    right->SetGroup(true, QStringLiteral("g"), {QStringLiteral("g"), QStringLiteral("h")});
    const std::vector<std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations{line, polyline, ink, left, right};

    std::vector<SnapPoint> expected{{0, 0, K::Vertex}, {10, 30, K::Vertex}, {100, 100, K::Vertex}, {110, 120, K::Vertex},
                                    {130, 100, K::Vertex}};
    // The members cover (300, 0) to (310, 10) and (330, 10) to (340, 20), so their union is (300,
    // 0) to (340, 20). Its five points are expected once, not once per member.
    const auto group = SnapExtensions::GetSnapPoints(Rectangle2D(300, 0, 340, 20), Types::Geometry::Matrix2D::Identity());
    expected.insert(expected.end(), group.begin(), group.end());
    // Comparing vectors checks order too: the line, then the polyline, then the group.
    EXPECT_EQ(SnappingService::CollectSnapPoints(annotations), expected);

    // The annotation form replaces what was registered before.
    service.RegisterSnapPoint(SnapPoint{500, 500, K::Corner});
    service.RegisterSnapPoints(annotations, std::nullopt);
    // One unit from the point registered earlier, so it would snap if that point were still there.
    const auto near = Snap({{501, 501, K::Corner}});
    EXPECT_FALSE(near.IsSnappedOnX) << "the earlier point is gone";
    // One unit past the corner of the union at (340, 20) on both axes.
    const auto onGroup = Snap({{341, 21, K::Corner}});
    EXPECT_TRUE(onGroup.IsSnappedOnX && onGroup.IsSnappedOnY);
}

TEST(SnapValuesTest, LinesPointsAndResults)
{
    // The same segment in both directions: Left is 2 and Bottom is 9 whichever end comes first.
    const SnapLine rightToLeft{10, 5, 2, 9, K::Corner};
    const SnapLine reversed{2, 9, 10, 5, K::Corner};
    EXPECT_EQ(rightToLeft.Left(), reversed.Left());
    EXPECT_EQ(rightToLeft.Bottom(), reversed.Bottom());
    const SnapLine horizontal{0, 0, 10, 0, K::Vertex};
    EXPECT_EQ(horizontal.Inflate(0), horizontal);
    // The amount is the total change in length, half at each end: 20 turns 0..10 into -10..20, and
    // -4 shortens it to 2..8.
    EXPECT_EQ(horizontal.Inflate(20), (SnapLine{-10, 0, 20, 0, K::Vertex}));
    EXPECT_EQ(horizontal.Inflate(-4), (SnapLine{2, 0, 8, 0, K::Vertex}));
    const SnapLine dot{3, 3, 3, 3, K::Center};
    EXPECT_EQ(dot.Inflate(20), dot); // no direction: unchanged, not NaN
    EXPECT_EQ(horizontal.Transform(Types::Geometry::Matrix2D::Identity()), horizontal);
    EXPECT_EQ(horizontal.Transform(Types::Geometry::Matrix2D::CreateTranslation(1, 2)).LineType, K::Vertex);

    // Length is the distance from the origin, here a 3-4-5 triangle.
    EXPECT_EQ((SnapPoint{3, 4, K::Corner}).Length(), 5);
    EXPECT_EQ((SnapPoint{3, 4, K::Corner}).Translate(1, -1), (SnapPoint{4, 3, K::Corner}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN sorts before every number and ties with itself. A plain less-than would make NaN tie
    // with everything, which breaks the strict weak ordering that std::sort requires.
    EXPECT_TRUE(SnapPointOrdering::LessByX({nan, 0}, {-1e300, 0}));
    EXPECT_FALSE(SnapPointOrdering::LessByX({nan, 0}, {nan, 5}));
    EXPECT_FALSE(SnapPointOrdering::LessByX({1, 0}, {nan, 0}));
    // Only y is compared, so different x values still give a tie.
    EXPECT_EQ(SnapPointOrdering::CompareByY({7, 2}, {9, 2}), 0);

    const SnapResult empty;
    EXPECT_TRUE(empty.AlignmentLines.empty());
    EXPECT_TRUE(empty.ToString().contains(QStringLiteral("AlignmentLines=0,")));
}

} // namespace

} // namespace snapping_service_test
} // namespace Kestrova::Shared::Canvas::Services::Snapping
