/*
 * Exercises the selection frame in two ways: by calling its gesture handlers directly with made-up
 * drag arguments, and by sending real mouse events through a window. A drag runs as started,
 * delta, completed; the deltas raise preview events, and the end raises either Transformed with a
 * matrix or Cancelled when nothing changed. The fixture shares one fake canvas state and one fake
 * snapping service among its visuals and collects both outcomes. Coordinates are the visual's own,
 * with the frame starting at (5, 5) inside the padding. Tests of delayed turns and nudges replace
 * the time source with a virtual one.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionGripper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionPreviewShape.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KestrovaCanvas/Controls/SelectionFakes.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {
namespace selection_visual_test {

namespace {

using Canvas::Testing::RecordingSnapping;
using Canvas::Testing::SelectionModelUI;
using Gestures::DragGestureArgs;
using Shared::Services::Extensions::VisualStates;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
using Mode = Model::UI::State::SelectionMode;
using State = SelectionVisual::State;
using Responsive = SelectionVisual::ResponsiveGripperState;

// Line labels that show the length of the line they were given with one
// decimal; shape labels are none. Remembers every line.
class LineLengthLabels final : public Services::Selection::IMeasurementLabelService
{
public:
    bool IsFocusInputOnLoaded() const override { return false; }
    void ApplyPendingInputChanges() override {}
    QQuickItem* CurrentInputElement() const override { return nullptr; }
    Model::Selection::MeasurementInputType EditingState() const override { return Model::Selection::MeasurementInputType::None; }
    void SetEditingState(Model::Selection::MeasurementInputType) override {}
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, Types::Numerics::Angle, const Rectangle2D&) override
    {
        return nullptr;
    }
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, const ElementPtr&, const Rectangle2D&) override
    {
        return nullptr;
    }
    void UpdateShapeMeasurementLabel(QQuickItem*, const PagePtr&, double, const Rectangle2D&) override {}
    QQuickItem* CreateLineMeasurementLabel(const PagePtr&, double, Angle angle,
                                           const Types::Geometry::Line2D& line) override
    {
        // An angle is recorded on creation only, while a line is recorded on creation and on each
        // update. Angles and Created therefore count labels, and Lines counts how often a label
        // was given a line.
        Angles.push_back(angle);
        // The label has no parent yet; whoever asked for it has to place it and see to its
        // deletion.
        auto* label = new QQuickItem();
        UpdateLineMeasurementLabel(label, nullptr, 1, line);
        ++Created;
        return label;
    }
    void UpdateLineMeasurementLabel(QQuickItem* label, const PagePtr&, double,
                                    const Types::Geometry::Line2D& line) override
    {
        Lines.push_back(line);
        // For a line from (10, 10) to (40, 50) this is the hypotenuse of 30 and 40, so the label
        // reads "50.0".
        const double length = std::hypot(line.Point2().X() - line.Point1().X(), line.Point2().Y() - line.Point1().Y());
        label->setProperty("text", QString::number(length, 'f', 1));
    }
    Matrix2D CalculateTransform(const QString&, Model::Selection::ScaleAxis, const PagePtr&, const Rectangle2D&,
                                const ElementPtr&) override
    {
        return {};
    }

    std::vector<Types::Geometry::Line2D> Lines;
    std::vector<Angle> Angles;
    int Created = 0;
};

// Puts the earlier time source back however the test ends.
struct TimeGuard
{
    // Filled with what SetCurrent returns, the source that was current before. The guard has to be
    // declared before the visual: locals are destroyed in reverse order, so the visual then goes
    // while the virtual time is still in place.
    std::shared_ptr<Types::Async::ITimeSource> previous;
    ~TimeGuard() { Types::Async::TimeSource::SetCurrent(previous); }
};

class SelectionVisualTest : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The extra 20 ms put the clock clearly past the limit, whether the visual compares with
    // "less" or "less or equal".
    static constexpr int DoubleClickWaitMs = SelectionVisual::DoubleClickTimeInMs + 20;

    // A visual of (width + 10) x (height + 10): a frame of width x height
    // inside the default padding of 5.
    std::unique_ptr<SelectionVisual> Make(double width = 200, double height = 100,
                                          SelectionVisual::SelectionSettings settings = {})
    {
        auto visual = std::make_unique<SelectionVisual>(model);
        // With the defaults this gives 210 x 110, so the frame runs from (5, 5) to (205, 105) and
        // its centre is (105, 55). The expected numbers in the tests below rest on these values.
        visual->setSize(QSizeF(width + 10, height + 10));
        visual->ApplyTemplate();
        visual->Initialize(settings, nullptr, Angle(), snapping, nullptr);
        // The modifiers are read at each call, not copied, so a test may change keys after the
        // visual has been made. It also keeps the real keyboard out of the result.
        visual->KeyState = [this] { return keys; };
        // Subscribed after Initialize, so events raised while setting up are not recorded. All
        // visuals made in one test report into the same transforms and cancelled; a test that
        // makes several has to clear them in between.
        connections.push_back(
            visual->Transformed.Subscribe([this](SelectionVisual&, Matrix2D m) { transforms.push_back(m); }));
        connections.push_back(visual->Cancelled.Subscribe([this](SelectionVisual&) { ++cancelled; }));
        return visual;
    }

    static QString GroupState(SelectionVisual& visual, const QString& group)
    {
        for (auto* g : VisualStates::GroupsOf(visual.TemplateRoot()))
            if (g->objectName() == group)
                return VisualStates::CurrentState(g);
        // No group of that name gives an empty string, which fails a comparison with any real
        // state name.
        return {};
    }

    static SelectionGripper* Gripper(SelectionVisual& visual, const char* name)
    {
        return visual.GetTemplateChild<SelectionGripper>(QString::fromLatin1(name));
    }

    std::shared_ptr<SelectionModelUI> model = std::make_shared<SelectionModelUI>();
    std::shared_ptr<RecordingSnapping> snapping = std::make_shared<RecordingSnapping>();
    Qt::KeyboardModifiers keys;
    std::vector<Matrix2D> transforms;
    int cancelled = 0;
    std::vector<Types::Framework::EventConnection> connections;
};

TEST_F(SelectionVisualTest, ANullCanvasStateFailsNamingIt)
{
    try {
        SelectionVisual visual(nullptr);
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("canvasModelUi"));
    }
}

TEST_F(SelectionVisualTest, TheTemplateHasEveryPartAndTheEightGrippersInOrder)
{
    // The sink is attached before the visual is made, so that warnings logged while the template
    // loads are caught as well.
    auto sink = AttachSink();
    auto visual = Make();
    for (const auto& entry : sink->Entries)
        EXPECT_LT(entry.Level, Diagnostics::Logging::SeverityLevel::Warning) << entry.Line().toStdString();
    for (const auto* name : {"PART_Canvas", "PART_VertexPreviewCanvas", "PART_HandleDeletion", "PART_HandleRotation",
                             "PART_HandleTranslation", "PART_HandleFreeformMode", "PART_HandleVertexMode",
                             "PART_RotationLabel", "PART_GripperBounds", "PART_ActionBounds", "PART_Source",
                             "PART_Target", "PART_RotationFixedGuideLines", "PART_SizingGuideLines",
                             "PART_TranslationGuideLines", "PART_LengthLabel", "PART_MeasurementLabelContainer",
                             "PART_SourceOutline", "PART_SourceOverlay", "PART_TargetOutline", "PART_TargetOverlay",
                             "PART_RotationTextBox", "PART_RotationAnnotationLine", "PART_RotationHorizontalLine",
                             "PART_RotationVerticalLine", "PART_DiagonalLine", "PART_LabelAngle360",
                             "PART_LabelAngle180", "PART_RotationInputStoryboard"})
        EXPECT_NE(visual->GetTemplateChild(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_EQ(visual->ScaleHandles().size(), 8);
    EXPECT_EQ(visual->ScaleHandles()[0]->objectName(), QStringLiteral("PART_HandleTopLeft"));
    EXPECT_EQ(visual->ScaleHandles()[7]->objectName(), QStringLiteral("PART_HandleBottomRight"));
    EXPECT_EQ(GroupState(*visual, QStringLiteral("SelectionStates")), QStringLiteral("Ready"));
}

struct ResponsiveCase
{
    Mode mode;
    double width;
    double height;
    bool scaling;
    Responsive expected;
};

TEST_F(SelectionVisualTest, TheGripperAreaChoosesTheResponsiveState)
{
    // Small in both directions wins over small in one: 40 x 40 is SmallSize, while 200 x 40 is
    // SmallHeight and 40 x 200 is SmallWidth. In text mode the height decides: at a width of 200,
    // heights of 26, 30 and 60 give three different states. Changing a limit in the visual may
    // move a row across it, for example 40 x 40 from small to tiny.
    const ResponsiveCase cases[] = {
        {Mode::Normal, 30, 30, true, Responsive::TinySize},
        {Mode::Normal, 45, 45, true, Responsive::SmallSize},
        {Mode::Normal, 40, 40, true, Responsive::SmallSize},
        {Mode::Normal, 200, 40, true, Responsive::SmallHeight},
        {Mode::Normal, 40, 200, true, Responsive::SmallWidth},
        {Mode::Normal, 80, 80, false, Responsive::NoGrippers},
        {Mode::Normal, 80, 80, true, Responsive::GrippersDefault},
        {Mode::Text, 200, 26, true, Responsive::TinyTextHeight},
        {Mode::Text, 200, 30, true, Responsive::SmallTextHeight},
        {Mode::Text, 200, 60, true, Responsive::TextMode},
    };
    for (const auto& c : cases) {
        SelectionVisual::SelectionSettings settings;
        settings.EnableScaling = c.scaling;
        // A new visual for each row, because scaling is switched by the settings handed to
        // Initialize.
        auto visual = Make(200, 100, settings);
        visual->SetSelectionMode(c.mode);
        auto* area = visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_GripperBounds"));
        ASSERT_NE(area, nullptr);
        // The size is forced on the part itself, so the state follows from the row's numbers and
        // not from the layout of the 210 x 110 visual. The explicit update afterwards makes the
        // visual read it at once.
        area->setSize(QSizeF(c.width, c.height));
        visual->UpdateResponsiveGrippers();
        EXPECT_EQ(visual->CurrentResponsiveState(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(GroupState(*visual, QStringLiteral("ResponsiveGrippers")),
                  SelectionVisual::ResponsiveStateName(c.expected));
    }
}

// Its template's parts outlive its own destructor (they go with the base's)
// and change size as their bindings let go: they must not call it then.
TEST_F(SelectionVisualTest, ItsPartsNoLongerReachItOnceItIsBeingDestroyed)
{
    auto visual = Make();
    SelectionVisual* raw = visual.get();
    // Guarded pointers, because a part may already be gone when the check runs; a plain pointer
    // would then dangle.
    QList<QPointer<QObject>> parts;
    for (const char* name : {"PART_GripperBounds", "PART_ActionBounds"}) {
        auto* part = visual->GetTemplateChild<QQuickItem>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr) << name;
        parts.append(part);
    }
    QStringList stillConnected;
    // The destroyed signal comes from the QObject destructor, when the visual's own destructor has
    // finished but Qt has not yet cut the remaining connections. This is the last moment at which
    // a forgotten one can be seen.
    QObject::connect(raw, &QObject::destroyed, [&] {
        for (const auto& part : parts) {
            // Disconnecting returns true only if there was something to cut, so it serves as the
            // question whether the part was still connected to the visual.
            if (part && QObject::disconnect(part.data(), nullptr, raw, nullptr))
                stillConnected.append(part->objectName());
        }
    });
    visual.reset();
    EXPECT_TRUE(stillConnected.isEmpty()) << stillConnected.join(QStringLiteral(", ")).toStdString();
}

TEST_F(SelectionVisualTest, OnlyTheThreeRestingStatesAreNotBusy)
{
    auto visual = Make();
    // Runs over the numeric values from 0 to TextScaling. It relies on the states being numbered
    // without gaps and on TextScaling being the last; a state added after it would go unchecked.
    for (int s = 0; s <= static_cast<int>(State::TextScaling); ++s) {
        const auto state = static_cast<State>(s);
        visual->SetManipulationState(state);
        EXPECT_EQ(GroupState(*visual, QStringLiteral("SelectionStates")), SelectionVisual::StateName(state));
        const bool resting = state == State::Ready || state == State::Vertex || state == State::Text;
        EXPECT_EQ(visual->IsBusy(), !resting) << SelectionVisual::StateName(state).toStdString();
    }
}

TEST_F(SelectionVisualTest, TheSameStateAgainOnlyLogs)
{
    auto visual = Make();
    // Attached after the visual exists, so the single expected entry is the one from the repeated
    // call and not from the setup.
    auto sink = AttachSink();
    visual->SetManipulationState(State::Ready);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Message, QStringLiteral("SelectionVisual - Set manipulation state"));
    EXPECT_EQ(visual->CurrentState(), State::Ready);
    EXPECT_FALSE(visual->ShowVertexModeAction());
}

TEST_F(SelectionVisualTest, ADoubleTapTogglesVertexModeOnlyWithVertices)
{
    auto visual = Make();
    // Without vertices there is nothing to edit, so the double tap leaves the mode alone.
    visual->OnCanvasDoubleTapped();
    EXPECT_EQ(model->Mode, Mode::Normal);

    visual->SetDataVertices(SelectionVisual::VertexList{{10, 10}, {100, 50}, {20, 90}});
    EXPECT_TRUE(visual->ShowVertexModeAction());
    visual->OnCanvasDoubleTapped();
    EXPECT_EQ(model->Mode, Mode::Vertex);
    // The double tap writes the new mode to the canvas state only. The test hands it back to the
    // visual, which enters the Vertex state with this call; without it the next double tap would
    // not start from vertex mode.
    visual->SetSelectionMode(model->Mode);
    EXPECT_EQ(visual->CurrentState(), State::Vertex);
    EXPECT_TRUE(visual->ShowFreeformModeAction());
    EXPECT_FALSE(visual->ShowVertexModeAction());
    visual->OnCanvasDoubleTapped();
    EXPECT_EQ(model->Mode, Mode::Normal);
}

TEST_F(SelectionVisualTest, AnIdentityTransformRaisesCancelledAndRests)
{
    auto visual = Make();
    visual->SetManipulationState(State::Rotation);
    // An identity matrix means that the gesture changed nothing. It is reported as Cancelled, so
    // listeners of Transformed do not get an empty change, and the visual still leaves the
    // Rotation state.
    visual->RaiseTransformed(Matrix2D());
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(transforms.empty());
    EXPECT_EQ(visual->CurrentState(), State::Ready);

    visual->RaiseTransformed(Matrix2D::CreateTranslation(3, 0));
    EXPECT_EQ(transforms.size(), 1u);
}

TEST_F(SelectionVisualTest, ALineKeepsItsSideOfTheHorizontalWhenGivenAnAngle)
{
    // Each row holds the line's angle before and the expected angle after, in degrees. The angle
    // given is 45 both times; the line at -30 goes to -45 because it keeps its sign, and the one
    // at 30 goes to 45.
    const double cases[][2] = {{-30, -45}, {30, 45}};
    for (const auto& c : cases) {
        auto visual = Make();
        const double a = c[0] * std::numbers::pi / 180;
        visual->SetDataVertices(SelectionVisual::VertexList{{0, 0}, {100 * std::cos(a), 100 * std::sin(a)}});
        std::optional<SelectionVisual::VertexList> result;
        // A line is turned by moving its vertices, so the result arrives through VerticesChanged
        // and not as a matrix.
        auto connection = visual->VerticesChanged.Subscribe(
            [&result](SelectionVisual&, SelectionVisual::VertexList list) { result = list; });
        visual->UpdateLineAngle(45);
        ASSERT_TRUE(result.has_value());
        const Point2D d = result->at(1) - result->at(0);
        // The angle is computed again from the two returned points, which makes the check
        // independent of which end the visual moved or of how long the line is now.
        EXPECT_NEAR(std::atan2(d.Y(), d.X()) * 180 / std::numbers::pi, c[1], 1e-9);
    }
}

TEST_F(SelectionVisualTest, TheRotationTextRefusesLetters)
{
    // An empty text and a lone sign are accepted although neither is a number: typing "-12.5"
    // passes through both. A degree sign may follow the digits, but letters are refused even after
    // a valid number.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"-", true}, {"+", true}, {"45", true}, {"45\u00B0", true}, {"-12.5", true},
        {"abc", false}, {"4x5", false}, {"45deg", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(SelectionVisual::IsValidRotationText(QString::fromUtf8(text)), valid) << text;
}

TEST_F(SelectionVisualTest, AShiftResizeTowardsTheAnchorStopsAtTheMinimumWithTheAspect)
{
    auto visual = Make(200, 100);
    auto* gripper = Gripper(*visual, "PART_HandleBottomRight");
    ASSERT_NE(gripper, nullptr);
    std::optional<Rectangle2D> frame;
    auto connection = visual->Resizing.Subscribe([&frame](SelectionVisual&, Rectangle2D r, double) { frame = r; });
    // The bottom-right corner of the frame, so the opposite corner (5, 5) is the anchor.
    const Point2D start(205, 105);
    visual->OnResizeStarted(gripper, DragGestureArgs(start, start, start, Qt::ShiftModifier));
    EXPECT_EQ(visual->CurrentState(), State::Scaling);
    // The third point is where the pointer is now. (0, 0) lies beyond the anchor, so following it
    // would turn the frame inside out.
    visual->OnResizeDelta(gripper, DragGestureArgs(start, start, Point2D(0, 0), Qt::ShiftModifier));
    ASSERT_TRUE(frame.has_value());
    // The frame stops at a height of 10, and the 2 : 1 aspect of 200 x 100 makes the width 20.
    // Stopping the width at 10 instead would give a height of 5. The position stays at the anchor.
    EXPECT_NEAR(frame->Width(), 20, 1e-9);
    EXPECT_NEAR(frame->Height(), 10, 1e-9);
    EXPECT_NEAR(frame->MinX(), 5, 1e-9);
    EXPECT_NEAR(frame->MinY(), 5, 1e-9);
}

TEST_F(SelectionVisualTest, AFreeResizeNearASquareSnapsToItUnlessControlAlone)
{
    for (const auto modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        auto visual = Make(200, 100);
        auto* gripper = Gripper(*visual, "PART_HandleBottomRight");
        std::optional<Rectangle2D> frame;
        auto connection = visual->Resizing.Subscribe([&frame](SelectionVisual&, Rectangle2D r, double) { frame = r; });
        const Point2D start(205, 105);
        visual->OnResizeStarted(gripper, DragGestureArgs(start, start, start, modifiers));
        // From the anchor (5, 5) the pointer at (108, 100) asks for 103 x 95. The sides differ by
        // 8, near enough to a square that the height becomes 103; with Control alone it stays 95.
        visual->OnResizeDelta(gripper, DragGestureArgs(start, start, Point2D(108, 100), modifiers));
        ASSERT_TRUE(frame.has_value());
        EXPECT_NEAR(frame->Width(), 103, 1e-9);
        EXPECT_NEAR(frame->Height(), modifiers == Qt::ControlModifier ? 95 : 103, 1e-9);
        visual->OnResizeCompleted(gripper, DragGestureArgs(start, start, Point2D(108, 100), modifiers));
        ASSERT_EQ(transforms.size(), 1u);
        // The anchor, the top-left corner, stays put.
        EXPECT_LT(static_cast<double>(Point2D(5, 5).Transform(transforms[0]).DistanceTo(Point2D(5, 5))), 1e-9);
        // The next round makes another visual that reports into the same list, and the size check
        // above expects exactly one entry.
        transforms.clear();
    }
}

TEST_F(SelectionVisualTest, AnUnchangedResizeRaisesCancelled)
{
    auto visual = Make(200, 100);
    auto* gripper = Gripper(*visual, "PART_HandleTopLeft");
    const Point2D start(5, 5);
    // Started and completed at the same point without a delta, as a plain click on the gripper
    // does.
    visual->OnResizeStarted(gripper, DragGestureArgs(start, start, start, {}));
    visual->OnResizeCompleted(gripper, DragGestureArgs(start, start, start, {}));
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(transforms.empty());
    // The drag changes the opacity of the grippers, so the end has to restore it on the cancelled
    // path too.
    EXPECT_EQ(gripper->opacity(), 1.0);
}

TEST_F(SelectionVisualTest, TwoKeyPressesGiveOneTurnSixHundredMillisecondsAfterTheSecond)
{
    auto time = std::make_shared<Types::Async::VirtualTimeSource>();
    const TimeGuard guard{Types::Async::TimeSource::SetCurrent(time)};
    auto visual = Make(200, 100);
    std::vector<Angle> rotating;
    auto connection = visual->Rotating.Subscribe([&rotating](SelectionVisual&, Angle a) { rotating.push_back(a); });

    visual->RotateClockwise();
    // The second press comes at 400 ms and starts the wait again. A timer left running from the
    // first press would fire at 600 ms; the turn is due at 1000 ms, so at 999 ms the list must
    // still be empty.
    time->Advance(std::chrono::milliseconds(400));
    // Handles whatever the advanced clock has queued, so that a turn raised too early would show
    // in the next check.
    QCoreApplication::processEvents();
    visual->RotateClockwise();
    EXPECT_EQ(visual->CurrentState(), State::Rotation);
    time->Advance(std::chrono::milliseconds(599));
    QCoreApplication::processEvents();
    EXPECT_TRUE(transforms.empty());
    time->Advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();

    ASSERT_EQ(transforms.size(), 1u);
    // Two presses of one degree each are joined into one turn of 2 degrees about the centre of the
    // frame, (105, 55).
    EXPECT_TRUE(transforms[0].EqualTo(Matrix2D::CreateRotation(Angle::FromDegrees(2), Point2D(105, 55)), 1e-9));
    ASSERT_EQ(rotating.size(), 2u);
    // Rotating reports the sum so far, not the single step: the second event says 2 degrees.
    EXPECT_NEAR(rotating[1].Degrees(), 2, 1e-9);

    // With Shift the step is the snap interval.
    transforms.clear();
    auto other = Make(200, 100);
    // Set after the visual was made, which works because KeyState reads keys when it is called.
    keys = Qt::ShiftModifier;
    other->RotateAnticlockwise();
    time->Advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
    ASSERT_EQ(transforms.size(), 1u);
    // Anticlockwise turns are negative. The size is compared with the visual's own interval, so
    // the test holds if that interval is changed.
    EXPECT_NEAR(transforms[0].Rotation().Degrees(), -other->SnapInterval().Degrees(), 1e-9);
}

TEST_F(SelectionVisualTest, ATypedAngleTurnsToThatAngle)
{
    auto visual = Make(200, 100);
    // The angle the selection already has. A typed angle is absolute, so the visual has to
    // subtract this one to get the turn.
    visual->SetStartingAngle(Angle::FromDegrees(10));
    visual->OnRotationHandleTapped();
    EXPECT_TRUE(visual->IsAngleInputOn());
    EXPECT_EQ(visual->GetTemplateChild(QStringLiteral("PART_RotationTextBox"))->property("text").toString(),
              QStringLiteral("10\u00B0"));
    visual->OnRotationTextEntered(QStringLiteral("45\u00B0"));
    EXPECT_FALSE(visual->IsAngleInputOn());
    ASSERT_EQ(transforms.size(), 1u);
    // 45 typed minus the 10 it started with leaves a turn of 35 degrees about the centre.
    EXPECT_TRUE(transforms[0].EqualTo(Matrix2D::CreateRotation(Angle::FromDegrees(35), Point2D(105, 55)), 1e-9));

    // The same angle again is no change; text that is no number changes nothing.
    visual->OnRotationTextEntered(QStringLiteral("10"));
    EXPECT_EQ(cancelled, 1);
    visual->OnRotationTextEntered(QStringLiteral("ten"));
    EXPECT_EQ(transforms.size(), 1u);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(SelectionVisualTest, AVetoedVertexStepStaysWhereTheLastAcceptedOnePutIt)
{
    SelectionVisual::SelectionSettings settings;
    auto visual = Make(200, 100, settings);
    // The rule sees the whole list with the step already applied and the index of the dragged
    // vertex. It lets vertex 1 go to x = 120 and refuses x = 180.
    visual->SetIsValidVertexDrag([](const SelectionVisual::VertexList& v, int i) { return v[i].X() < 150; });
    visual->SetDataVertices(SelectionVisual::VertexList{{10, 10}, {100, 10}, {50, 80}});
    // The canvas state and the visual each hold a mode and the fake does not link them, so both
    // are set.
    model->SetSelectionMode(Mode::Vertex);
    visual->SetSelectionMode(Mode::Vertex);
    std::vector<SelectionVisual::VertexList> changing;
    auto connection = visual->VerticesChanging.Subscribe(
        [&changing](SelectionVisual&, SelectionVisual::VertexList list, int) { changing.push_back(list); });
    std::optional<SelectionVisual::VertexList> changed;
    auto done = visual->VerticesChanged.Subscribe(
        [&changed](SelectionVisual&, SelectionVisual::VertexList list) { changed = list; });

    const Point2D start(100, 10);
    visual->OnVertexDragStarted(1, DragGestureArgs(start, start, start, {}));
    EXPECT_EQ(visual->CurrentState(), State::VertexEditing);
    visual->OnVertexDragDelta(1, DragGestureArgs(start, start, Point2D(120, 10), {}));
    // The bounds and the handle's place are noted after the accepted step; a refused step must
    // leave both as they are.
    const Rectangle2D accepted = visual->TargetBounds();
    const QPointF handle = visual->VertexHandles()[1]->position();
    visual->OnVertexDragDelta(1, DragGestureArgs(start, start, Point2D(180, 10), {}));
    EXPECT_EQ(changing.size(), 1u);
    // The refused step raises no VerticesChanging and is not stored, so the dragged list still
    // holds (120, 10).
    EXPECT_EQ(visual->DraggedVertices()[1], Point2D(120, 10));
    EXPECT_EQ(visual->TargetBounds(), accepted);
    EXPECT_EQ(visual->VertexHandles()[1]->position(), handle);
    // The pointer is let go at the refused place. The drag still ends with a change, namely to the
    // last accepted position.
    visual->OnVertexDragCompleted(1, DragGestureArgs(start, start, Point2D(180, 10), {}));
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->at(1), Point2D(120, 10));
    EXPECT_EQ(visual->CurrentState(), State::Vertex);
}

TEST_F(SelectionVisualTest, AMoveThatComesBackToItsStartRestsAgainWithCancelled)
{
    auto visual = Make(200, 100);
    int dragging = 0;
    auto connection = visual->Dragging.Subscribe([&dragging](SelectionVisual&, Point2D, Point2D) { ++dragging; });
    const Point2D start(50, 50);
    visual->OnTranslationStarted(DragGestureArgs(start, start, start, {}));
    visual->OnTranslationDelta(DragGestureArgs(start, start, Point2D(70, 60), {}));
    EXPECT_EQ(visual->CurrentState(), State::Translating);
    EXPECT_EQ(visual->TargetOffset(), Point2D(20, 10));
    // The pointer is back at its start, so the offset is (0, 0) again. What counts is the whole
    // way from start to end, not whether the frame moved in between.
    visual->OnTranslationCompleted(DragGestureArgs(start, Point2D(70, 60), start, {}));
    // Only the delta raised Dragging; completing the move adds no further event.
    EXPECT_EQ(dragging, 1);
    EXPECT_TRUE(transforms.empty());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(visual->CurrentState(), State::Ready);
    EXPECT_FALSE(visual->IsBusy());
}

TEST_F(SelectionVisualTest, NudgesThatCancelOutRestAgainWithCancelled)
{
    auto time = std::make_shared<Types::Async::VirtualTimeSource>();
    const TimeGuard guard{Types::Async::TimeSource::SetCurrent(time)};
    auto visual = Make(200, 100);
    // Steps are summed until the wait has run out: 1 and -1 give zero. The visual is busy
    // meanwhile, and the end must leave that state even though there is nothing to apply.
    visual->TranslateByIncrement(1, 0);
    visual->TranslateByIncrement(-1, 0);
    EXPECT_TRUE(visual->IsBusy());
    time->Advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(transforms.empty());
    EXPECT_FALSE(visual->IsBusy());

    visual->TranslateByIncrement(0, 5);
    time->Advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
    ASSERT_EQ(transforms.size(), 1u);
    // The sum starts again at zero after the first round, so only the new step of (0, 5) is in the
    // matrix.
    EXPECT_EQ(transforms[0], Matrix2D::CreateTranslation(0, 5));
}

TEST_F(SelectionVisualTest, AMoveIsCorrectedByTheSnapAndDrawsItsLines)
{
    auto visual = Make(200, 100);
    // One point only, so that LastCount below shows exactly what the visual hands to the service.
    visual->SetSnapPoints({Services::Snapping::SnapPoint{5, 5, Services::Snapping::SnapPointType::Corner}});
    snapping->Displacement = Point2D(2, 0);
    const Point2D start(50, 50);
    visual->OnTranslationDelta(DragGestureArgs(start, start, Point2D(60, 50), {}));
    // The pointer moved by (10, 0) and the snap adds (2, 0), which makes 12.
    EXPECT_EQ(visual->TargetOffset(), Point2D(12, 0));
    EXPECT_EQ(snapping->LastCount, 1u);
}

TEST_F(SelectionVisualTest, AResizeTriedInVertexModeGivesItsGrippersBack)
{
    auto visual = Make(200, 100);
    visual->SetDataVertices(SelectionVisual::VertexList{{10, 10}, {100, 10}, {50, 80}});
    // In vertex mode the frame is not resizable, yet a drag on a gripper can still reach the
    // handlers. The handlers have to stay balanced: what the start hides, the end shows again.
    visual->SetSelectionMode(Mode::Vertex);
    auto* gripper = Gripper(*visual, "PART_HandleTopRight");
    int started = 0;
    auto connection = visual->ResizingStarted.Subscribe([&started](SelectionVisual&, Point2D) { ++started; });
    const Point2D start(205, 5);
    visual->OnResizeStarted(gripper, DragGestureArgs(start, start, start, {}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(visual->CurrentState(), State::Vertex);
    // The start hides the grippers that are not dragged, even though the state stays Vertex.
    EXPECT_EQ(Gripper(*visual, "PART_HandleTopLeft")->opacity(), 0.0);
    visual->OnResizeDelta(gripper, DragGestureArgs(start, start, Point2D(250, 5), {}));
    visual->OnResizeCompleted(gripper, DragGestureArgs(start, start, Point2D(250, 5), {}));
    EXPECT_TRUE(transforms.empty());
    // Every gripper is checked, since one left at opacity 0 would stay invisible for later
    // resizes.
    for (const auto& g : visual->ScaleHandles())
        EXPECT_EQ(g->opacity(), 1.0);
}

TEST_F(SelectionVisualTest, InitializeShowsTheHandlesTheSettingsAskFor)
{
    SelectionVisual::SelectionSettings settings;
    settings.EnableRotation = false;
    settings.EnableDeletion = true;
    // The handles are switched by Initialize from the settings, and by the setter afterwards, so
    // both ways are tried on the same handle.
    auto visual = Make(200, 100, settings);
    EXPECT_FALSE(visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_HandleRotation"))->isVisible());
    EXPECT_TRUE(visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_HandleDeletion"))->isVisible());
    visual->SetEnableDeletion(false);
    EXPECT_FALSE(visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_HandleDeletion"))->isVisible());
}

TEST_F(SelectionVisualTest, InAWindowTheFrameDrawsAndIsSaved)
{
    Kestrova::Testing::QuickWindow window(400, 300);
    // Owned by this pointer alone: the parent item set next does not delete it. Declared after the
    // window, it is destroyed first, while its parent still exists.
    auto visual = std::make_unique<SelectionVisual>(model);
    visual->setParentItem(window.Root());
    visual->setPosition(QPointF(50, 50));
    visual->setSize(QSizeF(210, 110));
    visual->Initialize({}, nullptr, Angle(), snapping, nullptr);
    window.ProcessEvents();
    // ApplyTemplate was not called here. Being shown in a window has to apply the template, also
    // when Initialize came before it.
    EXPECT_TRUE(visual->IsTemplateApplied());
    const QImage image = window.Window->grabWindow();
    image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("selection-visual.png")));
    // The frame's outline is drawn in the selection blue.
    bool found = false;
    // The visual covers (50, 50) to (260, 160); the scan goes ten pixels further to the right and
    // below. It stops at the first pixel that is clearly blue and not red, since the exact shade
    // may vary with smoothing.
    for (int x = 50; x < 270 && !found; ++x)
        for (int y = 50; y < 170 && !found; ++y)
            found = image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 120;
    EXPECT_TRUE(found);
}

TEST_F(SelectionVisualTest, AMouseDragOnTheFrameMovesItAndATapReportsItsPlace)
{
    auto time = std::make_shared<Types::Async::VirtualTimeSource>();
    const TimeGuard guard{Types::Async::TimeSource::SetCurrent(time)};
    Kestrova::Testing::QuickWindow window(400, 300);
    auto visual = std::make_unique<SelectionVisual>(model);
    visual->setParentItem(window.Root());
    visual->setPosition(QPointF(50, 50));
    visual->setSize(QSizeF(210, 110));
    visual->Initialize({}, nullptr, Angle(), nullptr, nullptr);
    connections.push_back(
        visual->Transformed.Subscribe([this](SelectionVisual&, Matrix2D m) { transforms.push_back(m); }));
    std::vector<Point2D> taps;
    connections.push_back(visual->VisualTapped.Subscribe([&taps](Point2D p) { taps.push_back(p); }));
    window.ProcessEvents();
    // Past the double-click window of a new selection.
    time->Advance(std::chrono::milliseconds(DoubleClickWaitMs));

    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, QPoint(100, 100));
    // Moves in steps of 5, as a real pointer does, so that the drag is recognised on the way. The
    // press at (100, 100) is (50, 50) inside the visual, away from the frame's edges.
    for (int x = 105; x <= 140; x += 5)
        QTest::mouseMove(window.Window.get(), QPoint(x, 100));
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, QPoint(140, 100));
    window.ProcessEvents();
    ASSERT_EQ(transforms.size(), 1u);
    // The whole way from press to release counts, 140 - 100 = 40, including the part covered
    // before the move was recognised as a drag.
    EXPECT_NEAR(transforms[0].M31(), 40, 1e-6);
    EXPECT_NEAR(transforms[0].M32(), 0, 1e-6);

    auto other = std::make_unique<SelectionVisual>(model);
    other->setParentItem(window.Root());
    other->setPosition(QPointF(50, 50));
    other->setSize(QSizeF(210, 110));
    other->Initialize({}, nullptr, Angle(), nullptr, nullptr);
    connections.push_back(other->VisualTapped.Subscribe([&taps](Point2D p) { taps.push_back(p); }));
    // The first visual lies at the same place and also reports into taps. It has to go before the
    // click, or the check for a single tap could be met by the wrong one.
    visual.reset();
    window.ProcessEvents();
    time->Advance(std::chrono::milliseconds(DoubleClickWaitMs));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, QPoint(80, 90));
    window.ProcessEvents();
    ASSERT_EQ(taps.size(), 1u);
    // The tap is given in the visual's coordinates: (80, 90) in the window minus its position (50,
    // 50).
    EXPECT_EQ(taps[0], Point2D(30, 40));
}

// A mouse drag on a gripper resizes from the opposite side: the gripper
// keeps the pointer's grab through the whole drag.
TEST_F(SelectionVisualTest, AMouseDragOnAGripperResizesTheFrame)
{
    struct Case
    {
        const char* name;
        QPoint from;
        QPoint to;
        double sx;
        double sy;
    };
    // A frame of 200 x 100 at (55, 55) of the window.
    for (const Case& c : {Case{"bottom right corner", {255, 155}, {295, 175}, 1.2, 1.2},
                          Case{"right side", {255, 105}, {305, 105}, 1.25, 1.0}}) {
        // Both counters belong to the fixture and would otherwise still hold the result of the
        // previous case.
        transforms.clear();
        cancelled = 0;
        Kestrova::Testing::QuickWindow window(400, 300);
        auto visual = std::make_unique<SelectionVisual>(model);
        visual->setParentItem(window.Root());
        visual->setPosition(QPointF(50, 50));
        visual->setSize(QSizeF(210, 110));
        visual->Initialize({}, nullptr, Angle(), nullptr, nullptr);
        visual->KeyState = [this] { return keys; };
        connections.push_back(
            visual->Transformed.Subscribe([this](SelectionVisual&, Matrix2D m) { transforms.push_back(m); }));
        connections.push_back(visual->Cancelled.Subscribe([this](SelectionVisual&) { ++cancelled; }));
        window.ProcessEvents();

        QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, c.from);
        // The last step, i = 8, lands exactly on the target, so rounding in the steps between does
        // not affect the result.
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(window.Window.get(), c.from + (c.to - c.from) * i / 8);
        QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, c.to);
        window.ProcessEvents();
        ASSERT_EQ(transforms.size(), 1u) << c.name;
        EXPECT_EQ(cancelled, 0) << c.name;
        EXPECT_NEAR(transforms[0].M11(), c.sx, 1e-6) << c.name;
        EXPECT_NEAR(transforms[0].M22(), c.sy, 1e-6) << c.name;
        // Anchored at the top left: that corner stays where it was.
        const Point2D anchor = Point2D(5, 5).Transform(transforms[0]);
        EXPECT_NEAR(anchor.X(), 5, 1e-6) << c.name;
        EXPECT_NEAR(anchor.Y(), 5, 1e-6) << c.name;
    }
}

struct AspectCase
{
    bool canToggle;
    bool uniform;
    bool asDefault;
    Qt::KeyboardModifiers keys;
    bool barrel;
    bool virtualShift;
    bool expected;
};

TEST_F(SelectionVisualTest, ShiftTheBarrelButtonAndTheVirtualShiftEachToggleTheAspect)
{
    // Shift, the barrel button and the virtual Shift act as one switch: any of them turns it on,
    // and all three together do not cancel each other out, as the fifth row shows.
    const AspectCase cases[] = {
        // The defaults: free, proportional while toggled.
        {true, true, false, {}, false, false, false},
        {true, true, false, Qt::ShiftModifier, false, false, true},
        {true, true, false, {}, true, false, true},
        {true, true, false, {}, false, true, true},
        {true, true, false, Qt::ShiftModifier, true, true, true},
        // Proportional by default: the toggle frees it.
        {true, true, true, {}, false, false, true},
        {true, true, true, {}, true, false, false},
        {true, true, true, Qt::ShiftModifier, false, false, false},
        // Not uniform at all: the toggle gives the negation.
        {true, false, false, {}, false, false, true},
        {true, false, false, {}, true, false, false},
        // Not togglable: the setting alone counts.
        {false, true, false, {}, true, false, true},
        {false, false, false, Qt::ShiftModifier, true, true, false},
        // Other keys are no toggle.
        {true, true, false, Qt::ControlModifier, false, false, false},
    };
    for (const auto& c : cases) {
        auto visual = Make();
        visual->SetCanToggleUniformScaling(c.canToggle);
        visual->SetUseUniformScaling(c.uniform);
        visual->SetUseUniformScalingAsDefault(c.asDefault);
        // The virtual Shift reaches the visual through the canvas state, while the other two are
        // passed as arguments.
        model->ShiftPressed = c.virtualShift;
        EXPECT_EQ(visual->DetermineScaleConstraining(c.keys, c.barrel), c.expected)
            << c.canToggle << c.uniform << c.asDefault << c.keys.toInt() << c.barrel << c.virtualShift;
    }
    model->ShiftPressed = false;
}

TEST_F(SelectionVisualTest, ACornerDragWithTheBarrelButtonKeepsTheAspect)
{
    for (const bool barrel : {false, true}) {
        auto visual = Make(200, 100);
        auto* gripper = Gripper(*visual, "PART_HandleBottomRight");
        std::optional<Rectangle2D> frame;
        auto connection = visual->Resizing.Subscribe([&frame](SelectionVisual&, Rectangle2D r, double) { frame = r; });
        const Point2D start(205, 105);
        // The barrel button travels in the drag arguments and not in the modifiers, so it is given
        // to each step of the drag.
        visual->OnResizeStarted(gripper, DragGestureArgs(start, start, start, {}, barrel));
        visual->OnResizeDelta(gripper, DragGestureArgs(start, start, Point2D(305, 125), {}, barrel));
        ASSERT_TRUE(frame.has_value());
        // Free it follows the pointer to 300 x 120; held it stays 2 : 1.
        EXPECT_NEAR(frame->Width() / frame->Height(), barrel ? 2.0 : 2.5, 1e-9) << barrel;
    }
}

struct LineDragCase
{
    int index;
    Point2D to;
    Point2D fixedEnd;
    const char* text;
};

TEST_F(SelectionVisualTest, ALineDragShowsItsLengthAtTheMovedEnd)
{
    // A line from (10, 10) to (100, 10); either end dragged 50 away from
    // the other, then 100.
    const LineDragCase cases[] = {
        {1, Point2D(40, 50), Point2D(10, 10), "50.0"},
        {0, Point2D(70, 50), Point2D(100, 10), "50.0"},
        {1, Point2D(70, 90), Point2D(10, 10), "100.0"},
        {0, Point2D(40, 90), Point2D(100, 10), "100.0"},
    };
    for (const auto& c : cases) {
        auto labels = std::make_shared<LineLengthLabels>();
        SelectionVisual::SelectionSettings settings;
        settings.IsShowMeasurementLabel = true;
        settings.Vertices = SelectionVisual::VertexList{{10, 10}, {100, 10}};
        auto visual = std::make_unique<SelectionVisual>(model);
        visual->setSize(QSizeF(210, 110));
        visual->ApplyTemplate();
        // The 15 degrees are there to be found again in the labels: the visual has to pass its
        // rotation on when it asks for a label.
        visual->Initialize(settings, nullptr, Angle::FromDegrees(15), snapping, labels);
        visual->SetDataVertices(settings.Vertices);
        visual->SetSelectionMode(Mode::Vertex);
        // The label of the resting line stands at its last vertex.
        QPointer<QQuickItem> resting = visual->LineLabel();
        ASSERT_NE(resting, nullptr);
        EXPECT_EQ(resting->position(), QPointF(100, 10));
        auto* container = visual->MeasurementLabelContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_FALSE(container->isVisible());

        const Point2D start = settings.Vertices->at(c.index);
        visual->OnVertexDragStarted(c.index, DragGestureArgs(start, start, start, {}));
        // A first step halfway creates the label, and the second, to the target, has to reuse it.
        // With a single step a label made anew each time would go unnoticed.
        const Point2D halfway((start.X() + c.to.X()) / 2, (start.Y() + c.to.Y()) / 2);
        visual->OnVertexDragDelta(c.index, DragGestureArgs(start, start, halfway, {}));
        QPointer<QQuickItem> label = visual->LineDragLabel();
        visual->OnVertexDragDelta(c.index, DragGestureArgs(start, start, c.to, {}));

        // One label, made once and updated, in the container at the moved end.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(visual->LineDragLabel(), label.data());
        // One for the resting line and one for the drag.
        EXPECT_EQ(labels->Created, 2);
        EXPECT_EQ(label->parentItem(), container);
        EXPECT_TRUE(container->isVisible());
        EXPECT_EQ(container->position(), QPointF(c.to.X(), c.to.Y()));
        EXPECT_EQ(label->property("text").toString(), QString::fromLatin1(c.text));
        ASSERT_FALSE(labels->Lines.empty());
        // The fixed end comes first and the moved end second, whichever index was dragged.
        EXPECT_EQ(labels->Lines.back().Point1(), c.fixedEnd);
        EXPECT_EQ(labels->Lines.back().Point2(), c.to);
        ASSERT_EQ(labels->Angles.size(), 2u);
        EXPECT_NEAR(labels->Angles[1].Degrees(), 15, 1e-9);
        // The resting line's label has left the vertex canvas.
        EXPECT_EQ(visual->LineLabel(), nullptr);
        // An object released with deleteLater goes only when its deferred event is delivered, and
        // no event loop is running here to do that. Sending these events by hand lets the guarded
        // pointer show that the resting label is really deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(resting.isNull());
    }
}

// Shape labels of a fixed size; line labels are none.
class ShapeSizeLabels final : public Services::Selection::IMeasurementLabelService
{
public:
    bool IsFocusInputOnLoaded() const override { return false; }
    void ApplyPendingInputChanges() override {}
    QQuickItem* CurrentInputElement() const override { return nullptr; }
    Model::Selection::MeasurementInputType EditingState() const override { return Model::Selection::MeasurementInputType::None; }
    void SetEditingState(Model::Selection::MeasurementInputType) override {}
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, Types::Numerics::Angle, const Rectangle2D&) override
    {
        return Label();
    }
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, const ElementPtr&, const Rectangle2D&) override
    {
        return Label();
    }
    void UpdateShapeMeasurementLabel(QQuickItem*, const PagePtr&, double, const Rectangle2D&) override {}
    QQuickItem* CreateLineMeasurementLabel(const PagePtr&, double, Angle, const Types::Geometry::Line2D&) override
    {
        return nullptr;
    }
    void UpdateLineMeasurementLabel(QQuickItem*, const PagePtr&, double, const Types::Geometry::Line2D&) override {}
    Matrix2D CalculateTransform(const QString&, Model::Selection::ScaleAxis, const PagePtr&, const Rectangle2D&,
                                const ElementPtr&) override
    {
        return {};
    }

    // The latest label handed out. It turns null if the visual deletes the label, so a test does
    // not look at a dead item.
    QPointer<QQuickItem> Made;

private:
    QQuickItem* Label()
    {
        auto* label = new QQuickItem();
        label->setSize(QSizeF(120, 24));
        // Half the width to the left, so the label is centred on the origin of whatever item it is
        // put in: from -60 to 60.
        label->setX(-60);
        Made = label;
        return label;
    }
};

// The size label of a selected shape stands clear of the handle bar under
// the frame, whose buttons would cover it.
TEST_F(SelectionVisualTest, TheSizeLabelStandsClearOfTheHandleBar)
{
    auto labels = std::make_shared<ShapeSizeLabels>();
    SelectionVisual::SelectionSettings settings;
    settings.IsShowMeasurementLabel = true;
    auto visual = std::make_unique<SelectionVisual>(model);
    visual->setSize(QSizeF(210, 110));
    visual->ApplyTemplate();
    visual->Initialize(settings, nullptr, Angle(), snapping, labels);
    // The element joins the selection after Initialize, so a label made there could not have been
    // for it.
    model->SelectedAnnotations().Add(std::make_shared<Helpers::SnapshotPreview>(
        Types::Geometry::Polygon2D(Rectangle2D(10, 10, 100, 100)), nullptr));
    // Leaving Normal and coming back is a real change of mode, which makes the visual build its
    // label for the element now selected.
    visual->SetSelectionMode(Mode::None);
    visual->SetSelectionMode(Mode::Normal);
    ASSERT_NE(labels->Made, nullptr);
    auto* bar = visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_ActionBounds"));
    ASSERT_NE(bar, nullptr);
    // An empty rectangle intersects nothing, so a bar of height zero would let the overlap check
    // pass without proving anything.
    ASSERT_GT(bar->height(), 0);
    // The label and the bar have different parents, so both are mapped to the visual before they
    // are compared.
    const QRectF label = labels->Made->mapRectToItem(visual.get(), QRectF(QPointF(0, 0), labels->Made->size()));
    const QRectF handles = bar->mapRectToItem(visual.get(), QRectF(QPointF(0, 0), bar->size()));
    EXPECT_FALSE(label.intersects(handles)) << "label " << label.y() << ".." << label.bottom() << ", handles "
                                            << handles.y() << ".." << handles.bottom();
    // Keeping clear of the bar is not enough, as a label above it would do that too; it has to
    // stand below the visual's lower edge.
    EXPECT_GT(label.top(), visual->height());
}

TEST_F(SelectionVisualTest, WithoutMeasurementLabelsAVertexDragShowsNone)
{
    auto labels = std::make_shared<LineLengthLabels>();
    SelectionVisual::SelectionSettings settings;
    settings.Vertices = SelectionVisual::VertexList{{10, 10}, {100, 10}};
    auto visual = std::make_unique<SelectionVisual>(model);
    visual->setSize(QSizeF(210, 110));
    visual->ApplyTemplate();
    // The label service is supplied, but the settings leave IsShowMeasurementLabel at its default.
    // The setting alone has to keep the visual from asking for a label.
    visual->Initialize(settings, nullptr, Angle(), snapping, labels);
    visual->SetDataVertices(settings.Vertices);
    const Point2D start(100, 10);
    visual->OnVertexDragStarted(1, DragGestureArgs(start, start, start, {}));
    visual->OnVertexDragDelta(1, DragGestureArgs(start, start, Point2D(120, 30), {}));
    EXPECT_EQ(visual->LineDragLabel(), nullptr);
    EXPECT_EQ(labels->Created, 0);
}

TEST_F(SelectionVisualTest, TheAngleBoxTakesTheKeyboardOnceItHasFadedIn)
{
    Kestrova::Testing::QuickWindow window(400, 300);
    auto visual = std::make_unique<SelectionVisual>(model);
    visual->setParentItem(window.Root());
    visual->setPosition(QPointF(50, 80));
    visual->setSize(QSizeF(210, 110));
    visual->Initialize({}, nullptr, Angle(), snapping, nullptr);
    visual->SetStartingAngle(Angle::FromDegrees(30));
    window.ProcessEvents();
    auto* box = visual->GetTemplateChild<QQuickItem>(QStringLiteral("PART_RotationTextBox"));
    auto* storyboard = visual->GetTemplateChild(QStringLiteral("PART_RotationInputStoryboard"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(storyboard, nullptr);

    visual->OnRotationHandleTapped();
    EXPECT_TRUE(box->isVisible());
    // The box is shown at once, but takes the keyboard only when the storyboard has ended; until
    // then the fade is still running.
    EXPECT_FALSE(box->hasActiveFocus());
    EXPECT_TRUE(storyboard->property("running").toBool());
    ASSERT_TRUE(window.WaitUntil([box] { return box->hasActiveFocus(); }));
    EXPECT_FALSE(storyboard->property("running").toBool());
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("30\u00B0"));
    // The degree sign stays outside the selection, so typing replaces the number and keeps the
    // sign.
    EXPECT_EQ(box->property("selectedText").toString(), QStringLiteral("30"));
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("selection-angle-box.png")));

    // Switched off before it has faded in, it never takes the keyboard.
    visual->OnRotationHandleTapped();
    EXPECT_FALSE(box->isVisible());
    // The box had the focus from the first round. It is moved away so that the last check can tell
    // whether the box takes it again.
    Kestrova::Testing::QuickWindow::FocusElsewhere(window.Root());
    visual->OnRotationHandleTapped();
    visual->OnRotationHandleTapped();
    EXPECT_FALSE(visual->IsAngleInputOn());
    EXPECT_FALSE(storyboard->property("running").toBool());
    // Plays the end of a fade whose input has been switched off in the meantime. The handler has
    // to look at the current state before it moves the focus.
    visual->rotationInputShown();
    EXPECT_FALSE(box->hasActiveFocus());
}

// A vertex drag of a shape in a window: the outline its settings make.
struct PreviewCase
{
    const char* name;
    SelectionVisual::ShapeFactory factory;
    SelectionVisual::VertexList vertices;
    int index;
    Point2D to;
    // Points that the dashed outline passes through after the drag, with
    // the direction it runs there.
    std::vector<std::pair<QPointF, QPointF>> onOutline;
};

TEST_F(SelectionVisualTest, AVertexDragShowsThePreviewShapeOfItsSettings)
{
    // The points to probe lie on the outline after the drag. In the polyline the last segment then
    // runs from (180, 20) to (100, 140): its middle is (140, 80) and its direction (-80, 120)
    // divided by its length of about 144.2. The line to (180, 140) has the middle (100, 80) and
    // the direction (160, 120) / 200.
    const PreviewCase cases[] = {
        {"polyline",
         &SelectionPreviewShape::CreatePolyline,
         {{20, 20}, {180, 20}, {180, 120}},
         2,
         Point2D(100, 140),
         {{QPointF(60, 20), QPointF(1, 0)}, {QPointF(140, 80), QPointF(-0.5547, 0.8321)}}},
        {"line",
         &SelectionPreviewShape::CreateLine,
         {{20, 20}, {180, 20}},
         1,
         Point2D(180, 140),
         {{QPointF(100, 80), QPointF(0.8, 0.6)}}},
        // The leader runs from the start through the knee to the box side
        // nearest the knee, (100, 85).
        {"callout",
         &SelectionPreviewShape::CreateCallout,
         {{20, 140}, {60, 85}, {100, 60}, {200, 60}, {200, 110}, {100, 110}},
         0,
         Point2D(20, 150),
         {{QPointF(80, 85), QPointF(1, 0)}, {QPointF(150, 60), QPointF(1, 0)}, {QPointF(200, 85), QPointF(0, 1)}}},
    };
    for (const auto& c : cases) {
        Kestrova::Testing::QuickWindow window(260, 200);
        SelectionVisual::SelectionSettings settings;
        settings.Vertices = c.vertices;
        settings.CreateShape = c.factory;
        auto visual = std::make_unique<SelectionVisual>(model);
        visual->setParentItem(window.Root());
        // No position is set, so the visual sits at the window's origin and vertex coordinates can
        // be used as pixel coordinates.
        visual->setSize(QSizeF(240, 180));
        visual->Initialize(settings, nullptr, Angle(), snapping, nullptr);
        visual->SetDataVertices(c.vertices);
        visual->SetSelectionMode(Mode::Vertex);
        window.ProcessEvents();
        // The preview exists only while a vertex is being dragged; it is absent before the start
        // and again after the end.
        EXPECT_EQ(visual->PreviewShape(), nullptr) << c.name;

        const Point2D start = c.vertices[c.index];
        visual->OnVertexDragStarted(c.index, DragGestureArgs(start, start, start, {}));
        visual->OnVertexDragDelta(c.index, DragGestureArgs(start, start, c.to, {}));
        auto* shape = qobject_cast<SelectionPreviewShape*>(visual->PreviewShape());
        ASSERT_NE(shape, nullptr) << c.name;
        // The preview lies over the frame during the drag, so it must not take the pointer away
        // from the handles.
        EXPECT_EQ(shape->acceptedMouseButtons(), Qt::NoButton);
        EXPECT_FALSE(shape->isEnabled());
        EXPECT_EQ(shape->Stroke(), QColor(Qt::black));
        EXPECT_EQ(shape->DashPattern(), (QList<qreal>{2.0, 2.0}));
        window.ProcessEvents();
        const QImage image = window.Window->grabWindow();
        image.save(QDir(QString::fromStdString(::testing::TempDir()))
                       .filePath(QStringLiteral("selection-preview-%1.png").arg(QString::fromLatin1(c.name))));
        // Dashes: along the outline near each point some pixels are black
        // and some are not.
        for (const auto& [p, along] : c.onOutline) {
            int dark = 0, light = 0;
            // Looks at 17 pixels along the outline, as a single one could fall on a dash or on a
            // gap. A solid line would give no light pixels and a missing one no dark pixels; grey
            // ones from smoothing count as neither.
            for (int d = -8; d <= 8; ++d) {
                const QColor color = image.pixelColor((p + along * d).toPoint());
                if (color.lightness() < 60)
                    ++dark;
                else if (color.lightness() > 200 || color.alpha() == 0)
                    ++light;
            }
            EXPECT_GT(dark, 0) << c.name << " at " << p.x() << "," << p.y();
            EXPECT_GT(light, 0) << c.name << " at " << p.x() << "," << p.y();
        }
        visual->OnVertexDragCompleted(c.index, DragGestureArgs(start, start, c.to, {}));
        EXPECT_EQ(visual->PreviewShape(), nullptr) << c.name;
    }
}

TEST_F(SelectionVisualTest, ACalloutPreviewIsItsBoxAndALeaderToTheNearestSide)
{
    const SelectionVisual::VertexList vertices{{20, 140}, {60, 85}, {100, 60}, {200, 60}, {200, 110}, {100, 110}};
    // The factory's item has no parent, so the test has to delete it.
    std::unique_ptr<QQuickItem> item(SelectionPreviewShape::CreateCallout(vertices, 0));
    auto* shape = qobject_cast<SelectionPreviewShape*>(item.get());
    ASSERT_NE(shape, nullptr);
    const QPainterPath& path = shape->Path();
    ASSERT_GE(path.elementCount(), 3);
    // The leader is the end of the path: its start, the knee, then the point on the box. The box
    // spans x from 100 to 200 and y from 60 to 110, so the knee at (60, 85) is nearest to the left
    // side, whose middle is (100, 85).
    const auto last = path.elementAt(path.elementCount() - 1);
    const auto knee = path.elementAt(path.elementCount() - 2);
    const auto start = path.elementAt(path.elementCount() - 3);
    EXPECT_EQ(QPointF(start), QPointF(20, 140));
    EXPECT_EQ(QPointF(knee), QPointF(60, 85));
    EXPECT_EQ(QPointF(last), QPointF(100, 85));
    EXPECT_TRUE(path.boundingRect().contains(QRectF(100, 60, 100, 50)));
    // The item holds the outline with its stroke.
    const QRectF held(shape->position(), shape->size());
    // The item has to be at least as large as the path, or parts of the outline would lie outside
    // its bounds.
    EXPECT_TRUE(held.contains(path.boundingRect()));

    // Too few vertices or a broken one give an empty outline, no failure.
    const SelectionVisual::VertexList broken[] = {
        {}, {{0, 0}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {std::nan(""), 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}};
    for (const auto& list : broken) {
        std::unique_ptr<QQuickItem> callout(SelectionPreviewShape::CreateCallout(list, 0));
        std::unique_ptr<QQuickItem> line(SelectionPreviewShape::CreateLine(list, 0));
        EXPECT_TRUE(qobject_cast<SelectionPreviewShape*>(callout.get())->Path().isEmpty());
        // A line needs only two points, so for the longer lists its path is left unchecked.
        if (list.size() < 2) {
            EXPECT_TRUE(qobject_cast<SelectionPreviewShape*>(line.get())->Path().isEmpty());
        }
    }
}

} // namespace

} // namespace selection_visual_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
