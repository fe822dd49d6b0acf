/*
 * Checks a single selection gripper: the cursor for its place on a turned frame, the visual state
 * named after its position and flags, and the margin and shadow that follow from radius and
 * rotation. Three tests work without a window; the last needs one, because entering and leaving
 * the gripper change the window's cursor. Visual states are read from the template, so the style
 * test applies it before setting anything.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionGripper.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {
namespace selection_gripper_test {

namespace {

using Shared::Services::Extensions::VisualStates;
using Types::Numerics::Angle;
using A = GripperAlignment;
using Position = SelectionGripper::GripperPosition;

QString GroupState(SelectionGripper& gripper, const QString& group)
{
    // An unknown group gives an empty string, so a misspelt name fails the comparison in the test.
    for (auto* g : VisualStates::GroupsOf(gripper.TemplateRoot()))
        if (g->objectName() == group)
            return VisualStates::CurrentState(g);
    return {};
}

struct CursorCase
{
    double degrees;
    A horizontal;
    A vertical;
    Qt::CursorShape expected;
};

TEST(SelectionGripperTest, TheCursorFollowsTheGrippersPlaceOnTheTurnedFrame)
{
    const CursorCase cases[] = {
        {0, A::Center, A::Start, Qt::SizeVerCursor},     // top centre: north-south
        {90, A::Center, A::Start, Qt::SizeHorCursor},    // west-east
        {45, A::Center, A::Start, Qt::SizeBDiagCursor},  // north-east-south-west
        {135, A::Center, A::End, Qt::SizeFDiagCursor},
        {0, A::Start, A::Center, Qt::SizeHorCursor},     // left edge: west-east
        {270, A::End, A::Center, Qt::SizeVerCursor},
        {0, A::Start, A::Start, Qt::SizeFDiagCursor},    // main diagonal
        {90, A::End, A::End, Qt::SizeBDiagCursor},
        {-30, A::End, A::Start, Qt::SizeVerCursor},      // 330 degrees, anti-diagonal
        {360, A::Start, A::End, Qt::SizeBDiagCursor},
        {0, A::Stretch, A::Stretch, Qt::ArrowCursor},
    };
    // The alignments give a direction from the frame's centre and the rotation turns it clockwise.
    // The top-right corner points 45 degrees from north; turned by -30 it points 15 degrees,
    // closer to vertical than to the diagonal, hence the north-south cursor.
    for (const auto& c : cases)
        EXPECT_EQ(SelectionGripper::CursorFor(Angle::FromDegrees(c.degrees), c.horizontal, c.vertical), c.expected)
            << c.degrees;
}

TEST(SelectionGripperTest, TheStyleStateNamesPositionTextAndTouch)
{
    SelectionGripper gripper;
    gripper.ApplyTemplate();
    gripper.SetPosition(Position::Vertical);
    gripper.SetIsTouch(true);
    EXPECT_EQ(gripper.GripperTypeState(), QStringLiteral("VerticalTouch"));
    EXPECT_EQ(GroupState(gripper, QStringLiteral("GripperStyle")), QStringLiteral("VerticalTouch"));
    gripper.SetPosition(Position::Corner);
    gripper.SetIsText(true);
    // The name keeps the order position, text, touch, although touch was set before text.
    EXPECT_EQ(GroupState(gripper, QStringLiteral("GripperStyle")), QStringLiteral("CornerTextTouch"));
    // The size and margin follow the state's rectangle once the change has run.
    QCoreApplication::processEvents();
    auto* rect = gripper.GetTemplateChild<QQuickItem>(SelectionGripper::PartGripperRectangle);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(gripper.width(), rect->width());
    EXPECT_EQ(gripper.MarginLeft(), -rect->property("radius").toDouble());
}

TEST(SelectionGripperTest, RadiusGivesTheMarginAndRotationTheShadow)
{
    SelectionGripper gripper;
    gripper.SetRadius(6);
    EXPECT_EQ(gripper.Margin(), QMarginsF(-6, -6, -6, -6));
    gripper.SetSelectionRotation(Angle::FromDegrees(90));
    // At 90 degrees the frame's own x axis points down the screen, so an offset of (2, 0) still
    // puts the shadow below, as (0, 2) does without rotation.
    EXPECT_NEAR(gripper.ShadowOffsetX(), 2, 1e-12);
    EXPECT_NEAR(gripper.ShadowOffsetY(), 0, 1e-12);
    gripper.SetSelectionRotation(Angle());
    EXPECT_NEAR(gripper.ShadowOffsetX(), 0, 1e-12);
    EXPECT_NEAR(gripper.ShadowOffsetY(), 2, 1e-12);
}

TEST(SelectionGripperTest, LeavingRestoresTheWindowsCursorUnlessItWasCustom)
{
    Kestrova::Testing::QuickWindow window;
    auto* gripper = new SelectionGripper();
    // The QObject parent owns the gripper and deletes it with the window's root; the parent item
    // only places it in the scene.
    gripper->setParent(window.Root());
    gripper->setParentItem(window.Root());
    gripper->SetHorizontalAlignment(A::Center);
    gripper->SetVerticalAlignment(A::Start);
    gripper->SetSelectionRotation(Angle::FromDegrees(90));
    window.Window->setCursor(QCursor(Qt::IBeamCursor));
    gripper->OnPointerEntered();
    EXPECT_EQ(window.Window->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(GroupState(*gripper, QStringLiteral("CommonStates")), QStringLiteral("MouseOver"));
    gripper->OnPointerExited();
    EXPECT_EQ(window.Window->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(GroupState(*gripper, QStringLiteral("CommonStates")), QStringLiteral("Normal"));

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    window.Window->setCursor(QCursor(pixmap));
    gripper->OnPointerEntered();
    gripper->OnPointerExited();
    // A bitmap cursor is not put back, so the sizing cursor stays after the pointer has left.
    EXPECT_EQ(window.Window->cursor().shape(), Qt::SizeHorCursor);
}

} // namespace

} // namespace selection_gripper_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
