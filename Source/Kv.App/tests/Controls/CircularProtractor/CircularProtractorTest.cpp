/*
 * Checks the protractor control from its parts up to a finished pen stroke. Angles and drags go
 * through a Model that keeps plain values and raises PropertyChanged, and the tests read back the
 * control's rotation, label, opacity and position. Stroke tests attach the protractor to the
 * model's input transformer, start a stroke near a ruler and expect later samples projected onto
 * it. Attach must come before the stroke starts, because the start point decides which ruler holds
 * it. The last fixture sends pointer events through a real PenTool and inspects the annotation it
 * hands to the page's editor.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractor.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractorCalibrator.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGuide.h"

#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataNumberFormat.h"

#include "Kv.Shared.Canvas.Tools/PathCaptureStroke.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Document/Data/DataPath.h"

#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Controls::Testing {
namespace circular_protractor_test {

namespace {

using Shared::Canvas::Model::UI::Pointer::PointerInput;
using Shared::Canvas::Model::UI::Pointer::PointerType;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::Angle;
using Shared::Types::Numerics::Length;
using Shared::Types::Numerics::LengthUnit;

// In-memory model whose fields are public. A setter stores the value and raises PropertyChanged,
// so an attached control reacts; a test that writes the field directly changes the value silently
// and must call the control itself.
class Model final : public ICircularProtractorModel
{
public:
    Rectangle2D Bounds() const override { return bounds; }
    void SetBounds(const Rectangle2D& value) override
    {
        bounds = value;
        PropertyChanged.Raise(QStringLiteral("Bounds"));
    }
    Rectangle2D ConstrainedBounds() const override { return constrained; }
    // Raises ConstrainedBounds first and then, through SetBounds, Bounds. The old position is
    // clamped again, so narrowing the limits can move the protractor without a separate call.
    void SetConstrainedBounds(const Rectangle2D& value) override
    {
        constrained = value;
        PropertyChanged.Raise(QStringLiteral("ConstrainedBounds"));
        SetBounds(DoConstrainBounds(bounds));
    }
    // Limits the top left corner and moves the rectangle as a whole, so its size stays. With
    // limits (-200, -200) to (600, 400), a corner at (700, 50) gives x = 600 and a shift of (-100,
    // 0).
    Rectangle2D DoConstrainBounds(const Rectangle2D& value) const override
    {
        // std::clamp is undefined when its upper limit is below the lower one. The inner max
        // collapses an inverted range to its minimum, which then pins the corner there.
        const double x = std::clamp(value.MinX(), constrained.MinX(), std::max(constrained.MinX(), constrained.MaxX()));
        const double y = std::clamp(value.MinY(), constrained.MinY(), std::max(constrained.MinY(), constrained.MaxY()));
        return value.Translate(x - value.MinX(), y - value.MinY());
    }
    bool IsProtractorPrecise() const override { return precise; }
    void SetIsProtractorPrecise(bool value) override
    {
        precise = value;
        PropertyChanged.Raise(QStringLiteral("IsProtractorPrecise"));
    }
    Angle ProtractorAngle() const override { return angle; }
    void SetProtractorAngle(Angle value) override
    {
        angle = value;
        PropertyChanged.Raise(QStringLiteral("ProtractorAngle"));
    }
    // Raises nothing, unlike the other setters; the tests read the field.
    void SetIsProtractorActive(bool value) override { active = value; }
    std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformer> InputTransformer() const override
    {
        return transformer;
    }

    Rectangle2D bounds;
    // Wide enough that clamping changes no position used here until a control sets its own limits.
    Rectangle2D constrained{-1e6, -1e6, 1e6, 1e6};
    bool precise = false;
    Angle angle;
    // Starts true so that a tap which switches the protractor off leaves a visible change.
    bool active = true;
    // Held by its concrete type because the tests drive it with SetContext, StartInput and
    // EndInput, while the control receives it through the interface.
    std::shared_ptr<Shared::Canvas::Services::Input::InputTransformerService> transformer =
        std::make_shared<Shared::Canvas::Services::Input::InputTransformerService>();
};

// Builds the expected label with the default locale's decimal separator and the shortest exact
// digits, so 90 gives "90°" with no trailing zeros and 45.3 keeps its one decimal.
QString Degrees(double value)
{
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest) + QStringLiteral("\u00B0");
}

class CircularProtractorTest : public ::testing::Test
{
protected:
    std::shared_ptr<Model> model = std::make_shared<Model>();
    // Declared after the model because members are built in order and the control takes the model
    // in its constructor. It is also destroyed first, while the fixture's model still exists.
    CircularProtractor protractor{model};
};

// The label folds an angle to at most 180° and rounds it to whole degrees, or to tenths in precise
// mode. 359.6° is the same turn as -0.4°, so it shows 0 yet still counts as clockwise: the
// direction survives the rounding. Exactly 180° counts as counter-clockwise.
TEST_F(CircularProtractorTest, TheLabelShowsTheSmallerAngleRoundedByPrecision)
{
    struct Case
    {
        double degrees;
        bool precise;
        double shown;
        bool clockwise;
    };
    for (const Case c : {Case{-90, false, 90, true}, Case{180, false, 180, false}, Case{45.26, true, 45.3, false},
                         Case{45.26, false, 45, false}, Case{359.6, false, 0, true}, Case{90, false, 90, false}}) {
        // Written straight to the field, so no notification is raised; the call below has to pick
        // up the new mode.
        model->precise = c.precise;
        protractor.UpdateRotationVisual(Angle::FromDegrees(c.degrees));
        EXPECT_EQ(protractor.LabelText(), Degrees(c.shown)) << c.degrees;
        EXPECT_EQ(protractor.IsSweepClockwise(), c.clockwise) << c.degrees;
    }
    // The rotated ruler turns back by the rounded value, the label keeps
    // upright, and the arc ends on the rotated ruler.
    model->precise = false;
    // Model angles grow counter-clockwise, while Qt Quick rotates items clockwise for positive
    // values. 90° therefore appears as -90 on the ruler and the label's container, and the label's
    // own +90 cancels its container's turn.
    protractor.UpdateRotationVisual(Angle::FromDegrees(90));
    EXPECT_DOUBLE_EQ(protractor.RotatedLineRotation(), -90);
    EXPECT_DOUBLE_EQ(protractor.LabelContainerRotation(), -90);
    EXPECT_DOUBLE_EQ(protractor.LabelRotation(), 90);
    // Screen y grows downwards, so a ruler pointing straight up ends its arc at (0, -ArcRadius).
    EXPECT_NEAR(protractor.ArcEndPoint().X(), 0, 1e-9);
    EXPECT_NEAR(protractor.ArcEndPoint().Y(), -CircularProtractor::ArcRadius, 1e-9);
    // The turn sits on the guide's parent item, so the guide can draw its ticks along a straight
    // line of its own.
    EXPECT_DOUBLE_EQ(protractor.GuideRotated()->parentItem()->rotation(), -90);
}

TEST_F(CircularProtractorTest, TheDialTurnsATenthInPreciseMode)
{
    // Both angles are 10°, so the expected values don't depend on which of them the handler reads.
    const CircularProtractorGestureArgs turn{Angle::FromDegrees(10), Angle::FromDegrees(10)};
    model->precise = true;
    protractor.OnDialRotated(turn);
    EXPECT_NEAR(model->angle.Degrees(), 1, 1e-9);
    model->precise = false;
    protractor.OnDialRotated(turn);
    // The coarse turn adds its full 10° to the 1° left by the precise one. A handler that replaced
    // the angle would give 10.
    EXPECT_NEAR(model->angle.Degrees(), 11, 1e-9);
    // Taps: the ring toggles precision, the inner disc switches off.
    protractor.OnDialTapped();
    // Precision was switched off before the second turn, so one toggle must leave it on.
    EXPECT_TRUE(model->precise);
    protractor.OnInsetTapped();
    EXPECT_FALSE(model->active);
}

// Turns between two points about the centre (50, 50) are reported as signed degrees, positive for
// counter-clockwise on screen.
TEST_F(CircularProtractorTest, TheRingGestureReportsTheLeastTurn)
{
    Kestrova::Testing::QuickWindow window(100, 100);
    Shared::Canvas::Gestures::PointerTargetItem target(window.Root());
    CircularProtractorGesture gesture(target, target, Point2D(50, 50));
    std::vector<double> deltas;
    auto hook = gesture.Rotated.Subscribe([&](const CircularProtractorGestureArgs& e) {
        deltas.push_back(e.Delta.Degrees());
    });
    // Right of the centre to above it: a quarter counter-clockwise on screen.
    gesture.Turn(Point2D(90, 50), Point2D(50, 10));
    // Across the ±180° seam: the short way, 20° clockwise.
    gesture.Turn(Point2D(10, 40), Point2D(10, 60));
    // Stops the test before the indexing below if a turn raised no event or more than one.
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[0], 90, 1e-9);
    // (10, 40) and (10, 60) lie 40 left of the centre and 10 above and below it, about 14.04°
    // either side of the leftward axis. The short way is twice that, 28.07°, where plain
    // subtraction of the two angles would give about -331.93°.
    EXPECT_NEAR(deltas[1], 2 * std::atan2(10, 40) * 180 / std::numbers::pi, 1e-9);
    EXPECT_GT(deltas[1], 0);
}

// Strokes through the canvas's input transformer, the rulers at 0° and 90°
// about page point (100, 100).
class StraighteningTest : public CircularProtractorTest
{
protected:
    // Sets up both rulers before attaching, so the first stroke already meets them at 0° and 90°.
    StraighteningTest()
    {
        // Ignores its arguments: whatever the page or point, the protractor's centre is (100, 100)
        // and the page is not turned. Distances to the rulers can then be read straight off the
        // coordinates as |y - 100| and |x - 100|.
        protractor.SetPageFrameResolver([](QObject*, std::uint32_t, Point2D) {
            return CircularProtractor::PageFrame{Point2D(100, 100), Angle()};
        });
        model->SetProtractorAngle(Angle::FromDegrees(90));
        protractor.UpdateRotationVisual(model->angle);
        protractor.Attach();
    }
    // Runs before the viewer and the base fixture's members are destroyed, so the transformer,
    // protractor and context object still exist. A test may have detached already, which makes
    // this a second call.
    ~StraighteningTest() override { protractor.Detach(); }

    // The stroke's samples as the pen would record them.
    std::vector<Point2D> Stroke(const std::vector<Point2D>& points)
    {
        // Replays a whole stroke: context, start, one transform per point, end. The first point is
        // used twice, once to choose the ruler and once as a sample, so the result has as many
        // entries as the input. The list must not be empty, because front() is read.
        auto& service = *model->transformer;
        service.SetContext(&viewer, 1, true);
        service.StartInput(At(points.front()));
        std::vector<Point2D> recorded;
        for (const auto& p : points)
            recorded.push_back(service.Transform(At(p)).Point);
        service.EndInput();
        return recorded;
    }
    // Pointer id 2, pen, pressure 0.6: the values that the later checks expect to come back
    // unchanged.
    static PointerInput At(Point2D p)
    {
        return PointerInput(2, PointerType::Pen, p, Shared::Types::Numerics::ProportionF(0.6f));
    }

    // Used as the context object given to SetContext; nothing is read from it here.
    QObject viewer;
};

// The start point alone chooses the ruler. The second and third cases share the next point (150,
// 180) but start 20 and 26 from the rulers, and just the former is projected.
TEST_F(StraighteningTest, TheNearerRulerWinsAndTheRotatedOneAtEqualDistance)
{
    struct Case
    {
        Point2D start;
        Point2D next;
        Point2D expected;
    };
    // Starts at 24 and 20 are caught and one at 26 is not, which brackets the catching distance.
    // Projection onto the horizontal ruler keeps x and sets y to 100; onto the rotated one it
    // keeps y and sets x to 100.
    const Case cases[] = {
        // 24 from the horizontal line, 30 from the rotated one.
        {Point2D(130, 124), Point2D(170, 140), Point2D(170, 100)},
        // 20 from each: the rotated ruler.
        {Point2D(120, 120), Point2D(150, 180), Point2D(100, 180)},
        // 26 from both: left alone.
        {Point2D(126, 126), Point2D(150, 180), Point2D(150, 180)},
        // Behind the centre on the horizontal ruler's extension.
        {Point2D(40, 105), Point2D(10, 90), Point2D(10, 100)},
    };
    for (const auto& c : cases) {
        const auto recorded = Stroke({c.start, c.next});
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_NEAR(recorded[1].X(), c.expected.X(), 1e-9) << c.start.X() << "," << c.start.Y();
        EXPECT_NEAR(recorded[1].Y(), c.expected.Y(), 1e-9) << c.start.X() << "," << c.start.Y();
        // Stroke() has ended the input by now, so the snapping state and the fading must both be
        // undone, also for the stroke that was never caught.
        EXPECT_FALSE(protractor.IsSnapping());
        EXPECT_DOUBLE_EQ(protractor.Container()->opacity(), 1.0);
    }
    // The pressure and pointer survive the projection.
    auto& service = *model->transformer;
    service.SetContext(&viewer, 1, true);
    // Driven by hand instead of through Stroke(), because the faded opacity exists just between
    // StartInput and EndInput. The start is 10 from the horizontal ruler, well within reach.
    service.StartInput(At(Point2D(130, 110)));
    EXPECT_DOUBLE_EQ(protractor.Container()->opacity(), 0.35);
    const auto moved = service.Transform(At(Point2D(150, 120)));
    EXPECT_EQ(moved.PointerId, 2u);
    EXPECT_EQ(moved.Type, PointerType::Pen);
    EXPECT_FLOAT_EQ(static_cast<float>(moved.Pressure), 0.6f);
    service.EndInput();
    // Detached, strokes pass unchanged.
    protractor.Detach();
    // Detaching has to take the protractor's transformer out of the service, not merely make it
    // inactive.
    EXPECT_FALSE(service.IsTransformerSet());
}

// Covers the conversion factor, the label format and the fall back to millimetres when a measure
// gives no usable scale.
TEST(CircularProtractorCalibratorTest, UnitsLabelsAndAnUnusableMeasure)
{
    const CircularProtractorCalibrator mm(LengthUnit::Millimeters);
    // One inch is 72 points and 25.4 mm, so a millimetre is 72 / 25.4 = 2.83464567 points.
    EXPECT_NEAR(mm.PostScriptPointsPerUnit(), 2.83464567, 1e-6);
    const QLocale locale;
    const QString point = locale.decimalPoint();
    // Digits shrink as the value grows: 4.567 keeps two decimals, 12.34 keeps one. Trailing zeros
    // go, so 4.5 stays "4.5mm", and 2400 gets no group separator. The separator is taken from the
    // locale so the test holds on any machine.
    EXPECT_EQ(mm.GetString(Length::FromMillimeters(4.567)), QStringLiteral("4") + point + QStringLiteral("57mm"));
    EXPECT_EQ(mm.GetString(Length::FromMillimeters(4.5)), QStringLiteral("4") + point + QStringLiteral("5mm"));
    EXPECT_EQ(mm.GetString(Length::FromMillimeters(12.34)), QStringLiteral("12") + point + QStringLiteral("3mm"));
    EXPECT_EQ(mm.GetString(Length::FromMillimeters(10)), QStringLiteral("10mm"));
    EXPECT_EQ(mm.GetString(Length::FromMillimeters(2400)), QStringLiteral("2400mm"));
    // The overload taking a plain number reads it as points, so 72 is one inch.
    EXPECT_EQ(CircularProtractorCalibrator(LengthUnit::Inches).GetString(72.0), QStringLiteral("1in"));

    // No ScaleX entry, or a zero multiplier: plain units, never infinity.
    Shared::Document::Data::DataMeasure empty = Shared::Document::Data::DataMeasure::CreateDefault();
    empty.SetScaleX(QList<Shared::Document::Data::DataNumberFormat>{});
    Shared::Document::Data::DataMeasure zero = Shared::Document::Data::DataMeasure::CreateDefault();
    // Takes a copy of the formats, changes the first and sets the list back, since editing the
    // copy alone would leave the measure as it was.
    auto formats = *zero.ScaleX();
    formats.front().SetMultiplier(0);
    zero.SetScaleX(formats);
    for (const auto& measure : {empty, zero}) {
        // Both measures must end with the same factor as plain millimetres, and report that they
        // hold no measurement so that callers can tell a fall back from a real scale.
        const CircularProtractorCalibrator fallen(measure);
        EXPECT_FALSE(fallen.HasMeasurement());
        EXPECT_TRUE(std::isfinite(fallen.PostScriptPointsPerUnit()));
        EXPECT_NEAR(fallen.PostScriptPointsPerUnit(), 2.83464567, 1e-6);
        EXPECT_EQ(fallen.GetString(Length::FromMillimeters(40)), QStringLiteral("40mm"));
    }
    // The unchanged default is accepted, which shows that the fall back above comes from the
    // edited ScaleX and not from the default measure itself.
    const CircularProtractorCalibrator scaled(Shared::Document::Data::DataMeasure::CreateDefault());
    EXPECT_TRUE(scaled.HasMeasurement());
    EXPECT_GT(scaled.PostScriptPointsPerUnit(), 0);
}

TEST(CircularProtractorGuideTest, MillimetresAtScaleOneAreLabelledEveryFortyAbout113ViewUnitsApart)
{
    CircularProtractorGuide guide;
    guide.SetPageCalibration(std::make_shared<CircularProtractorCalibrator>(LengthUnit::Millimeters));
    guide.SetViewspaceScaleFactor(1);
    // 40 mm at 2.83464567 points each is 113.3858. A factor of 0 must give 0, so code that divides
    // by the distance has to test for it first.
    EXPECT_NEAR(CircularProtractorGuide::DistanceBetweenMajorTicksInDips(2.83464567), 113.385, 1e-3);
    EXPECT_EQ(CircularProtractorGuide::DistanceBetweenMajorTicksInDips(0), 0);
    EXPECT_EQ(CircularProtractorGuide::DistanceBetweenMajorTicksInDips(1000), 312.5);
    // The guide is as long as the diagonal, rounded up: 300 by 400 gives 500, and 300.5 by 400
    // gives 500.3, so 501.
    EXPECT_EQ(CircularProtractorGuide::GuideLengthInDips(300, 400), 500);
    EXPECT_EQ(CircularProtractorGuide::GuideLengthInDips(300.5, 400), 501);

    guide.Draw(300, 400);
    EXPECT_EQ(guide.MainGuideWidth(), 500);
    // ceil(500 / 113.4) = 5 groups: 41 ticks, 5 labels.
    ASSERT_EQ(guide.Ticks().size(), 41u);
    ASSERT_EQ(guide.Labels().size(), 5u);
    EXPECT_NEAR(guide.Ticks()[10].X - guide.Ticks()[0].X, 113.385, 1e-3);
    // Three tick lengths repeat in every group of ten: 18 at the labelled tick, 10 halfway, 5 for
    // the rest. A single step is 4 mm.
    EXPECT_EQ(guide.Ticks()[0].Length, 18);
    EXPECT_EQ(guide.Ticks()[5].Length, 10);
    EXPECT_EQ(guide.Ticks()[3].Length, 5);
    const QStringList expected{QStringLiteral("0mm"), QStringLiteral("40mm"), QStringLiteral("80mm"),
                               QStringLiteral("120mm"), QStringLiteral("160mm")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(guide.Labels()[static_cast<size_t>(i)].Text, expected[i]);
    // Centred under its tick by the estimated character width.
    EXPECT_NEAR(guide.Labels()[1].Left, 113.385 - 4 * 0.5 * 4.6665, 1e-3);
    EXPECT_NEAR(guide.Labels()[1].Top, 21, 1e-9);

    // A diagonal shorter than two groups clears the ticks and keeps the line.
    guide.Draw(50, 50);
    EXPECT_TRUE(guide.Ticks().empty());
    EXPECT_TRUE(guide.Labels().empty());
    // Still the width from the 300 by 400 drawing; this one would have made it 71.
    EXPECT_EQ(guide.MainGuideWidth(), 500);
}

TEST(CircularProtractorGuideTest, AProtractorInAWindowDrawsBothRulers)
{
    Kestrova::Testing::QuickWindow window(800, 600);
    auto model = std::make_shared<Model>();
    // Owned by the test and deleted at its end: setParentItem sets the visual parent, which does
    // not take ownership.
    auto* protractor = new CircularProtractor(model);
    protractor->setSize({800, 600});
    protractor->SetCalibrator(std::make_shared<CircularProtractorCalibrator>(LengthUnit::Millimeters));
    protractor->SetViewspaceScaleFactor(1.5);
    // Here the angle arrives through PropertyChanged. The label check below passes without a
    // direct call to UpdateRotationVisual, unlike in the fixture tests.
    model->SetProtractorAngle(Angle::FromDegrees(30));
    protractor->setParentItem(window.Root());
    window.ProcessEvents();
    EXPECT_FALSE(protractor->GuideHorizontal()->Ticks().empty());
    EXPECT_FALSE(protractor->GuideRotated()->Ticks().empty());
    EXPECT_EQ(protractor->LabelText(), Degrees(30));
    // The centre stays inside the control: the container may move within
    // (-200, -200) to (600, 400).
    EXPECT_EQ(model->constrained, Rectangle2D(-200, -200, 600, 400));
    // The container follows the model's Bounds notification. The rectangle is 400 by 400 and its
    // corner lies inside the limits.
    model->SetBounds(Rectangle2D(100, 50, 500, 450));
    EXPECT_EQ(protractor->Container()->position(), QPointF(100, 50));
    // Moving the inner disc by (30, -20).
    protractor->OnInsetDragStarted();
    EXPECT_DOUBLE_EQ(protractor->Container()->opacity(), 0.35);
    protractor->OnInsetDragDelta(Point2D(30, -20));
    protractor->OnInsetDragCompleted();
    EXPECT_EQ(model->bounds.MinX(), 130);
    EXPECT_EQ(model->bounds.MinY(), 30);
    EXPECT_DOUBLE_EQ(protractor->Container()->opacity(), 1.0);
    // Rendering the window also exercises painting. The picture is kept for looking at, and no
    // expectation depends on it or on the save succeeding.
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("circular-protractor.png")));
    // Deleted while the window is still alive, since the window goes out of scope after this line.
    delete protractor;
}

// A pen stroke through the pen's own capture, with the protractor on the
// canvas's transformer: the annotation the pen makes lies on the ruler.
class PenStrokeTest : public StraighteningTest
{
protected:
    // Smoothing is on, so the finished path has to stay on the ruler even after the pen has
    // smoothed it. Grouping is off, which keeps this stroke an annotation of its own.
    class Settings final : public Shared::Canvas::Tools::Services::IInkToolSettings
    {
    public:
        bool EraserErasesAllAnnotations() const override { return false; }
        bool GlobalPartialErase() const override { return false; }
        bool IsGroupInkStrokesEnable() const override { return false; }
        int GroupInkStrokesTime() const override { return 1500; }
        bool IsInkSmoothing() const override { return true; }
    };
    class Icons final : public Shared::Canvas::Tools::Services::ICanvasVisualToolIconService
    {
    public:
        void SetState(Shared::Canvas::Tools::Services::VisualToolIconState) override {}
    };
    class Analytics final : public Shared::Canvas::Tools::Services::IToolAnalytics
    {
    public:
        void TrackPenUsed(Shared::Canvas::Tools::Model::KvPdfToolType, Shared::Types::Color::ColorComponents, float,
                          float) override
        {
        }
    };
    // Scale 1 without rotation keeps stroke coordinates equal to page coordinates. It offers
    // neither a document page nor a live layer, so the pen has to complete the stroke with both
    // null.
    class Page final : public Shared::Canvas::Tools::IToolPage
    {
    public:
        std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return nullptr; }
        std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
        {
            return editor;
        }
        double Scale() const override { return 1; }
        double RotationDegrees() const override { return 0; }
        Shared::Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
        std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float, bool) override { return nullptr; }
        void IgnoreAnnotation(const QString&) override {}
        void UnignoreAnnotation(const QString&) override {}
        void InvalidateRegion(const Rectangle2D&) override {}

        // NiceMock keeps calls without an expectation from printing warnings. It is public so that
        // a test can set what AddAnnotation does.
        std::shared_ptr<::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>> editor =
            std::make_shared<::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>>();
    };
    // The press on the target, captured as the viewer's input captures it.
    class Input final : public Shared::Canvas::Tools::IToolInput
    {
    public:
        // Keeps a reference to the fixture, so it must not outlive the test that made it.
        Input(PenStrokeTest& test, Point2D at) : _test(test), _at(at) {}
        PointerType Type() const override { return PointerType::Pen; }
        bool IsEraser() const override { return false; }
        bool IsTouchEnabled() const override { return false; }
        bool CanHandle(bool) const override { return true; }
        // Starts the pen's real capture with the model's transformer, the one the protractor is
        // attached to; without it the samples would not be straightened. The press is passed in
        // both pointer forms, with the same id, position and pressure.
        std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override
        {
            const Shared::Canvas::Gestures::PointerPoint pointer{2, PointerType::Pen, _at,
                                                                 Shared::Types::Numerics::ProportionF(0.6f)};
            return Shared::Canvas::Tools::PathCaptureStroke::Start(*_test.target, *_test.target, pointer, At(_at),
                                                                   _test.model->transformer);
        }
        std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return _test.page; }
        void SetWindowCursor(int) override {}
        int WindowCursor() const override { return 0; }

    private:
        PenStrokeTest& _test;
        Point2D _at;
    };

    // Raises a pointer event as the target would, with pointer id 2 as in the press. The current
    // point is also the sole intermediate sample, so one call stands for one recorded position.
    void Send(Shared::Types::Framework::Event<Shared::Canvas::Gestures::PointerEventArgs&>& event, Point2D at)
    {
        Shared::Canvas::Gestures::PointerEventArgs e;
        e.Current = Shared::Canvas::Gestures::PointerPoint{2, PointerType::Pen, at,
                                                           Shared::Types::Numerics::ProportionF(0.6f)};
        e.Intermediate.push_back(e.Current);
        event.Raise(e);
    }

    // Declared before the target, whose initializer needs the window's root item.
    Kestrova::Testing::QuickWindow window{400, 300};
    Shared::Canvas::Gestures::PointerTargetItem* target = [this] {
        auto* item = new Shared::Canvas::Gestures::PointerTargetItem(window.Root());
        item->setSize({400, 300});
        return item;
    }();
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

TEST_F(PenStrokeTest, ThePensPathLiesOnTheNearerRuler)
{
    std::shared_ptr<Shared::Document::Data::DataMarkupBase> made;
    // Keeps the annotation the pen adds, so the test can inspect it. It has to be in place before
    // the stroke commits.
    ON_CALL(*page->editor, AddAnnotation(::testing::_))
        .WillByDefault([&](const std::shared_ptr<Shared::Document::Data::DataMarkupBase>& record) {
            made = record;
            return nullptr;
        });
    auto record = Shared::Canvas::Tools::Model::KvPdfTool::Create(
        Shared::Canvas::Tools::Model::KvPdfToolType::Pen1, Shared::Types::Numerics::ProportionF(1.0f),
        Shared::Types::Numerics::UFloat(2.0f), Shared::Types::Color::ColorComponents(0xFF000000u), {},
        Shared::Canvas::Tools::Model::KvPdfTool::LineEndStyle::None,
        Shared::Canvas::Tools::Model::KvPdfTool::LineEndStyle::None,
        Shared::Canvas::Tools::Model::KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
        Shared::Types::Numerics::ProportionF(1.0f));
    // Shares the transformer with the protractor attached by the base fixture; that link is what
    // brings the pen and the rulers together.
    auto pen = std::make_shared<Shared::Canvas::Tools::PenTool>(
        std::make_shared<Icons>(), std::make_shared<Settings>(), model->transformer, std::make_shared<Analytics>(),
        record, false, [] { return std::shared_ptr<Shared::Canvas::Tools::IEraser>(); });
    // 24 units above the horizontal ruler, 30 beside the rotated one.
    Input press(*this, Point2D(130, 124));
    ASSERT_TRUE(pen->ProcessPointerPressed(press));
    // The pen wavers between 17 and 31 from the ruler. The last distances exceed the catching
    // range, yet the stroke stays on the ruler chosen at the press.
    for (const Point2D at : {Point2D(160, 131), Point2D(190, 117), Point2D(220, 128)})
        Send(target->PointerMoved, at);
    Send(target->PointerReleased, Point2D(250, 121));
    ASSERT_TRUE(pen->LastCommit().has_value());
    // The commit may still be running after the release, so the annotation must not be read before
    // this wait returns.
    pen->LastCommit()->wait();
    const auto path = std::dynamic_pointer_cast<Shared::Document::Data::DataPath>(made);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->InkPaths(), nullptr);
    ASSERT_FALSE(path->InkPaths()->Figures().empty());
    const auto& figure = *path->InkPaths()->Figures().front();
    double minX = 1e9, maxX = -1e9;
    for (const Point2D vertex : figure.GetVertices()) {
        // Every vertex must lie on the ruler, not just the ends, since smoothing could otherwise
        // pull the middle of the path away.
        EXPECT_NEAR(vertex.Y(), 100, 1e-6);
        minX = std::min(minX, vertex.X());
        maxX = std::max(maxX, vertex.X());
    }
    // The ends show which samples count: x runs from the press at 130 to the last move at 220. The
    // release at 250 adds no vertex.
    EXPECT_NEAR(minX, 130, 1e-6);
    EXPECT_NEAR(maxX, 220, 1e-6);
}

} // namespace

} // namespace circular_protractor_test
} // namespace Kestrova::Controls::Testing
