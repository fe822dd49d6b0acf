/*
 * Checks a snapshot preview that takes its geometry from a polygon and answers the rest of the
 * annotation interface with fixed values. Most tests share one right triangle whose long side is
 * the line x + y = 100, so a point's coordinate sum tells whether it lies inside. The bounds must
 * follow a replaced shape, the dates must be made anew at each read, and hit tests must use the
 * polygon and not its bounding box.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"

#include "Kv.Shared.Canvas/Extensions/MeasurementPreviewExtensions.h"

#include <gtest/gtest.h>

#include <QThread>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace snapshot_preview_test {

namespace {

using Types::Geometry::Circle2D;
using Types::Geometry::Line2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;

// A triangle, so that containment differs from its bounding box.
SnapshotPreview Triangle()
{
    return SnapshotPreview(Polygon2D{Point2D(0, 0), Point2D(100, 0), Point2D(0, 100)}, nullptr);
}

TEST(SnapshotPreviewTest, BoundsFollowTheShape)
{
    auto preview = Triangle();
    EXPECT_EQ(preview.Bounds(), Rectangle2D(0, 0, 100, 100));
    // Replacing the shape on the same object shows that the bounds are not left over from
    // construction.
    preview.SetShape(Polygon2D(Rectangle2D(10, 20, 30, 40)));
    EXPECT_EQ(preview.Bounds(), Rectangle2D(10, 20, 30, 40));
}

TEST(SnapshotPreviewTest, FixedAnswers)
{
    const auto preview = Triangle();
    EXPECT_EQ(preview.Type(), Document::Annotations::AnnotationType::SnapshotPreview);
    EXPECT_EQ(preview.ObjectType(), Document::Objects::DocumentObjectType::Annotation);
    EXPECT_EQ(preview.Id(), QString(""));
    // Checked apart from the comparison above, because Qt counts a null string and an empty one as
    // equal. The id has to be empty but not null.
    EXPECT_FALSE(preview.Id().isNull());
    EXPECT_EQ(preview.Index(), -1);
    EXPECT_FLOAT_EQ(preview.ZIndex(), -1.0F);
    EXPECT_FALSE(preview.IsInGroup());
    EXPECT_TRUE(preview.GroupMemberIds().isEmpty());
    EXPECT_TRUE(preview.DashedPattern().isEmpty());
    EXPECT_EQ(preview.BorderStyle(), Types::Geometry::Enumerations::BorderStyle::None);
    EXPECT_DOUBLE_EQ(static_cast<double>(preview.Opacity()), 1.0);
    EXPECT_EQ(preview.Appearance(), nullptr);
}

TEST(SnapshotPreviewTest, DatesAreFreshOnEveryRead)
{
    const auto preview = Triangle();
    const auto first = preview.DateModified();
    // The pause makes the clock move on between the two reads; without it both could fall into the
    // same millisecond and the strict comparison would fail.
    QThread::msleep(2);
    EXPECT_LT(*first, *preview.DateModified());
    EXPECT_EQ(preview.DateCreated()->timeSpec(), Qt::UTC);
}

TEST(SnapshotPreviewTest, HitTestsAnswerByThePolygon)
{
    const auto preview = Triangle();
    EXPECT_TRUE(preview.HitTest(Point2D(10, 10)));
    EXPECT_FALSE(preview.HitTest(Point2D(80, 80)));  // inside the bounds, outside the triangle
    // Neither end lies in the triangle, so only the crossing at y = 50 can make this a hit.
    EXPECT_TRUE(preview.HitTest(Line2D(Point2D(-10, 50), Point2D(200, 50))));
    EXPECT_FALSE(preview.HitTest(Line2D(Point2D(80, 80), Point2D(90, 90))));
    EXPECT_TRUE(preview.HitTest(Rectangle2D(-10, -10, 5, 5)));
    EXPECT_FALSE(preview.HitTest(Rectangle2D(70, 70, 90, 90)));
    // From (60, 60) to the long side is 20 / √2, about 14.1, so a radius of 15 just reaches it
    // although the centre is outside. From (90, 90) it is about 56.6, far beyond a radius of 10.
    EXPECT_TRUE(preview.HitTest(Circle2D(Point2D(60, 60), Types::Numerics::UDouble(15))));
    EXPECT_FALSE(preview.HitTest(Circle2D(Point2D(90, 90), Types::Numerics::UDouble(10))));
}

TEST(SnapshotPreviewTest, APolygonIsNoMeasuredMarkup)
{
    auto preview = std::make_shared<SnapshotPreview>(Polygon2D(Rectangle2D(0, 0, 1, 1)), nullptr);
    EXPECT_FALSE(Extensions::MeasurementPreviewExtensions::IsMeasurementPreviewEnabled(preview));
}

} // namespace

} // namespace snapshot_preview_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
