/*
 * Feeds PathReceiver in two ways, call by call as a path source would and through Receive with a
 * whole QPainterPath, then reads the resulting geometry back. The checks cover the fill rule, how
 * figures are split and closed, and which kind of segment each call turned into.
 */
#include "Kv.Shared.Canvas/Geometry/PathReceiver.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Geometry {
namespace path_receiver_test {

namespace {

using Types::Geometry::Enumerations::FillRule2D;

TEST(PathReceiverTest, ReceivesFiguresWithTheirSegments)
{
    PathReceiver receiver;
    EXPECT_EQ(receiver.Geometry()->FillRule(), FillRule2D::EvenOdd);
    // A fresh receiver starts as EvenOdd, so finding Nonzero at the end shows that Winding was
    // mapped and not merely left at the default.
    receiver.SetFilledRegionDetermination(PathReceiver::FilledRegion::Winding);
    receiver.BeginFigure(QPointF(1, 2), true);
    receiver.AddLine(QPointF(3, 4));
    receiver.AddQuadraticBezier(QPointF(5, 6), QPointF(7, 8));
    receiver.AddCubicBezier(QPointF(1, 1), QPointF(2, 2), QPointF(9, 9));
    receiver.AddArc(QPointF(0, 0), 3, 4, 90, PathReceiver::SweepDirection::Clockwise, true);
    receiver.EndFigure(true);
    const auto& geometry = *receiver.Geometry();
    EXPECT_EQ(geometry.FillRule(), FillRule2D::Nonzero);
    ASSERT_EQ(geometry.Figures().size(), 1u);
    const auto& figure = *geometry.Figures()[0];
    EXPECT_TRUE(figure.IsClosed());
    EXPECT_TRUE(figure.IsFilled());
    EXPECT_EQ(figure.StartPoint(), Types::Geometry::Point2D(1, 2));
    EXPECT_EQ(figure.LineCount(), 1u);
    EXPECT_EQ(figure.QuadraticBezierCount(), 1u);
    EXPECT_EQ(figure.CubicBezierCount(), 1u);
    ASSERT_EQ(figure.ArcCount(), 1u);
    // The arc was added last, so it is the back segment. It is held through a base type, hence the
    // cast, and the assert stops a failed cast from being dereferenced below.
    const auto arc = std::dynamic_pointer_cast<Types::Geometry::ArcSegment2D>(figure.Segments().back());
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->Direction(), Types::Geometry::Enumerations::RotationDirection::Clockwise);
    EXPECT_TRUE(arc->IsLarge());
}

TEST(PathReceiverTest, StreamsAPainterPathFigureByFigure)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.lineTo(10, 10);
    path.closeSubpath();
    // This second moveTo opens a new figure. Nothing closes it, so it must still be delivered when
    // the path ends, but as an open one.
    path.moveTo(20, 20);
    path.cubicTo(25, 20, 30, 25, 30, 30);
    const auto geometry = PathReceiver::Receive(path);
    EXPECT_EQ(geometry->FillRule(), FillRule2D::EvenOdd);
    ASSERT_EQ(geometry->Figures().size(), 2u);
    EXPECT_TRUE(geometry->Figures()[0]->IsClosed());
    EXPECT_FALSE(geometry->Figures()[1]->IsClosed());
    EXPECT_EQ(geometry->Figures()[1]->CubicBezierCount(), 1u);
}

} // namespace

} // namespace path_receiver_test
} // namespace Kestrova::Shared::Canvas::Geometry
