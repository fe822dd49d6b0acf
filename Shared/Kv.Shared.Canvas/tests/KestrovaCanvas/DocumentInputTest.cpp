// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace document_input_test {

namespace {

using Types::Geometry::Point2D;
using Types::Numerics::Angle;

// The first five fields after the name are copied into a PointerSample and the last three are the
// flags the input must then derive from it. The name becomes the suffix of the generated test, so
// it has to be unique and made of letters, digits or underscores.
struct FlagCase
{
    const char* name;
    PointerType type;
    Qt::MouseButtons buttons;
    bool barrel;
    bool eraserEnd;
    Qt::KeyboardModifiers modifiers;
    bool selecting;
    bool constrained;
    bool eraser;
};

class DocumentInputFlagTest : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(DocumentInputFlagTest, DerivedFlagsFollowTheDevice)
{
    const auto& c = GetParam();
    // Declared before the viewer, so it is destroyed after it and the fakes outlast everything
    // that uses them.
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    PointerSample sample;
    sample.Type = c.type;
    sample.Buttons = c.buttons;
    sample.IsBarrelButtonPressed = c.barrel;
    sample.IsEraserEnd = c.eraserEnd;
    sample.Modifiers = c.modifiers;
    const DocumentInput input(viewer, sample);
    EXPECT_EQ(input.IsSelecting(), c.selecting);
    EXPECT_EQ(input.IsConstrained(), c.constrained);
    EXPECT_EQ(input.IsEraser(), c.eraser);
}

// The same button means different things per device. A pen with the right button erases while the
// barrel flag is off, but selects and constrains once it is on. A mouse selects with the middle
// button or Control, constrains with Shift and erases with the right button. Touch ignores Shift
// altogether.
INSTANTIATE_TEST_SUITE_P(
    Devices, DocumentInputFlagTest,
    ::testing::Values(
        FlagCase{"PenTip", PointerType::Pen, Qt::LeftButton, false, false, {}, false, false, false},
        FlagCase{"PenBarrel", PointerType::Pen, Qt::LeftButton, true, false, {}, true, true, false},
        FlagCase{"PenRightNoBarrel", PointerType::Pen, Qt::RightButton, false, false, {}, false, false, true},
        FlagCase{"PenRightWithBarrel", PointerType::Pen, Qt::RightButton, true, false, {}, true, true, false},
        FlagCase{"PenEraserEnd", PointerType::Pen, Qt::LeftButton, false, true, {}, false, false, true},
        FlagCase{"MouseLeft", PointerType::Mouse, Qt::LeftButton, false, false, {}, false, false, false},
        FlagCase{"MouseMiddle", PointerType::Mouse, Qt::MiddleButton, false, false, {}, true, false, false},
        FlagCase{"MouseControlLeft", PointerType::Mouse, Qt::LeftButton, false, false, Qt::ControlModifier, true, false,
                 false},
        FlagCase{"MouseShift", PointerType::Mouse, Qt::LeftButton, false, false, Qt::ShiftModifier, false, true, false},
        FlagCase{"MouseRight", PointerType::Mouse, Qt::RightButton, false, false, {}, false, false, true},
        FlagCase{"TouchShift", PointerType::Touch, Qt::NoButton, false, false, Qt::ShiftModifier, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentInputTest, TapInputsHaveNoDerivedFlags)
{
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    // This constructor takes no PointerSample, so there are no buttons or modifiers to derive
    // flags from and the pointer id stays at 0.
    const DocumentInput tap(viewer, PointerType::Mouse, Point2D(3, 4), 0.5F);
    EXPECT_FALSE(tap.IsSelecting());
    EXPECT_FALSE(tap.IsEraser());
    EXPECT_EQ(tap.PointerId(), 0U);
    EXPECT_FLOAT_EQ(static_cast<float>(tap.Pressure()), 0.5F);
}

TEST(DocumentInputTest, PageRegionKeepsOneOnScreenSizeAtEveryZoom)
{
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    // Page radius times zoom gives the on-screen radius: at zoom 2 the expected 12.5, 1.0 and 0.5
    // come to 25 for touch, 2 for a pen and 1 for a mouse.
    viewer.SetZoomLevel(2.0);
    for (const auto& [type, radius] : {std::pair{PointerType::Touch, 12.5}, std::pair{PointerType::Pen, 1.0},
                                        std::pair{PointerType::Mouse, 0.5}}) {
        PointerSample sample;
        sample.Type = type;
        const DocumentInput input(viewer, sample);
        EXPECT_DOUBLE_EQ(static_cast<double>(input.PageRegion().Radius()), radius) << static_cast<int>(type);
    }
}

TEST(DocumentInputTest, SnapInputTurnsAConstrainedPointOntoTheNearestRay)
{
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    PointerSample anchorSample;
    anchorSample.Position = Point2D(10, 10);
    const DocumentInput anchor(viewer, anchorSample);

    const double length = 100;
    // The moved point lies 100 from the anchor at 30 degrees, about (96.6, 60). The 45 degree ray
    // is 15 degrees away and the 0 degree ray 30, so the snap goes to 45 and keeps the length,
    // giving about (80.7, 80.7).
    const double at30 = Angle::ToRadians(30);
    PointerSample moved;
    moved.PointerId = 7;
    moved.Position = Point2D(10 + length * std::cos(at30), 10 + length * std::sin(at30));
    moved.Pressure = 0.25F;
    moved.Modifiers = Qt::ShiftModifier;
    const DocumentInput constrained(viewer, moved);

    const auto snapped = anchor.SnapInput(constrained, Angle::FromDegrees(45), true);
    const double at45 = Angle::ToRadians(45);
    EXPECT_NEAR(snapped->Point().X(), 10 + length * std::cos(at45), 1e-9);
    EXPECT_NEAR(snapped->Point().Y(), 10 + length * std::sin(at45), 1e-9);
    EXPECT_EQ(snapped->PointerId(), 7U);
    EXPECT_FLOAT_EQ(static_cast<float>(snapped->Pressure()), 0.25F);
    // The copy has no pointer: no flags, no capture.
    EXPECT_FALSE(snapped->IsConstrained());
    EXPECT_FALSE(snapped->Capture(false));

    // Snapping needs both the last argument and a constrained input. With either one missing, the
    // point comes back exactly as it was.
    EXPECT_EQ(anchor.SnapInput(constrained, Angle::FromDegrees(45), false)->Point(), moved.Position);
    // Changing the sample does not reach the input already built from it, so a second input is
    // made to carry the cleared modifiers.
    moved.Modifiers = {};
    const DocumentInput free(viewer, moved);
    EXPECT_EQ(anchor.SnapInput(free, Angle::FromDegrees(45), true)->Point(), moved.Position);
}

TEST(DocumentInputTest, CanHandleRefusesTouchWithoutTouchAnnotationAndPointsOffPages)
{
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    PointerSample touch;
    touch.Type = PointerType::Touch;
    const DocumentInput input(viewer, touch);
    // The second argument lets touch through for this call whatever the setting says. The first
    // asks for a page under the point, which is why passing false succeeds here although nothing
    // is laid out.
    EXPECT_FALSE(input.CanHandle(false, false));
    EXPECT_TRUE(input.CanHandle(false, true));
    // The same input object changes its answer, so the setting is read at the call and not stored
    // when the input is built.
    services.Settings->TouchToAnnotate = true;
    EXPECT_TRUE(input.CanHandle(false, false));
    // No layout, so no page under any point.
    EXPECT_FALSE(input.CanHandle(true, true));
}

TEST(DocumentInputTest, PressureOutsideTheRangeFailsButQtValuesAreClampedFirst)
{
    ViewerServices services;
    DocumentViewer viewer;
    viewer.SetViewModel(services.ViewModel());
    PointerSample sample;
    // The constructor rejects an out-of-range pressure instead of correcting it, so raw device
    // values have to pass through ClampPressure first.
    sample.Pressure = 1.5F;
    EXPECT_THROW(DocumentInput(viewer, sample), Diagnostics::ArgumentOutOfRangeException);

    EXPECT_FLOAT_EQ(PointerSample::ClampPressure(1.7), 1.0F);
    EXPECT_FLOAT_EQ(PointerSample::ClampPressure(-0.2), 0.0F);
    // NaN compares false with both ends of the range, so a plain clamp would let it through; it
    // gets the middle value 0.5 instead.
    EXPECT_FLOAT_EQ(PointerSample::ClampPressure(std::numeric_limits<double>::quiet_NaN()), 0.5F);
    EXPECT_FLOAT_EQ(PointerSample::ClampPressure(0.3), 0.3F);
}

TEST(DocumentInputTest, DoubleTapArgumentsStartUnhandled)
{
    UnresolvedDoubleTapEventArgs args(DoubleTapAction::Bookmark, nullptr);
    EXPECT_EQ(args.Action(), DoubleTapAction::Bookmark);
    EXPECT_FALSE(args.Handled());
    args.SetHandled(true);
    EXPECT_TRUE(args.Handled());
}

} // namespace

} // namespace document_input_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
