/*
 * Drives the ink wrappers against the library itself: a wrapper without a handle must throw, a
 * smoothed geometry must live on without its source, and a move must hand the handle over. Two of
 * the tests build their input with Polyline, which makes a geometry of one open path and returns
 * it by move.
 */
#include "Kv.Shared.Canvas/Interop/KvInk.h"

#include <gtest/gtest.h>

#include <string>

namespace Kestrova::Shared::Canvas::Interop {
namespace kv_ink_test {

namespace {

// A polyline path: a start segment, then lines.
KvGeometry Polyline(const std::vector<std::pair<double, double>>& points)
{
    KvInk ink;
    auto geometry = ink.CreateGeometry();
    EXPECT_TRUE(geometry);
    auto path = geometry->AddPath();
    EXPECT_TRUE(path);
    path->SetClose(false);
    auto start = path->AddSegment(KvSegmentKind::Start);
    // Reads points[0] unchecked, so the list must not be empty.
    start->AddPoint(0, KvPoint(points[0].first, points[0].second, 0));
    for (size_t i = 1; i < points.size(); ++i) {
        auto line = path->AddSegment(KvSegmentKind::Line);
        // Each line repeats the end of the one before as its point 0, so three points give one
        // Start and two Line segments.
        line->AddPoint(0, KvPoint(points[i - 1].first, points[i - 1].second, 0));
        line->AddPoint(1, KvPoint(points[i].first, points[i].second, 0));
    }
    return std::move(*geometry);
}

TEST(KvInkTest, AWrapperWithoutAHandleFailsWithoutCallingTheLibrary)
{
    KvGeometry none(nullptr);
    try {
        none.GetNumPaths();
        FAIL() << "no error";
    } catch (const KvInkInvalidObject& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid object");
    }
    EXPECT_THROW(none.Smooth(0.01, 40), KvInkInvalidObject);
    EXPECT_THROW(KvPath(nullptr).GetNumSegments(), KvInkInvalidObject);
    EXPECT_THROW(KvSegment(nullptr).GetType(), KvInkInvalidObject);
    // Destroying nothing is harmless.
    none.Destroy();
}

TEST(KvInkTest, SmoothsResultOutlivesItsSource)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 40; ++i)
        points.emplace_back(i, (i * i) / 40.0);
    auto source = Polyline(points);
    auto smoothed = source.Smooth(0.01, 40);
    ASSERT_TRUE(smoothed);
    source.Destroy();
    // Destroy leaves the wrapper without a handle, so it now fails like one built from nullptr.
    EXPECT_THROW(source.GetNumPaths(), KvInkInvalidObject);
    ASSERT_GE(smoothed->GetNumPaths(), 1);
    auto path = smoothed->GetPath(0);
    ASSERT_TRUE(path);
    ASSERT_GE(path->GetNumSegments(), 2);
    EXPECT_EQ(path->GetSegment(0)->GetType(), static_cast<int>(KvSegmentKind::Start));
    // Valid indexes end at GetNumPaths() - 1; one past that gives an empty result instead of an
    // exception.
    EXPECT_FALSE(smoothed->GetPath(smoothed->GetNumPaths()));
}

TEST(KvInkTest, AGeometryMovedIsDestroyedOnce)
{
    auto a = Polyline({{0, 0}, {1, 1}});
    KvGeometry b(std::move(a));
    // The destructors of a, b and c run when the test ends, so each move has to empty its source.
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(b.GetNumPaths(), 1);
    KvGeometry c(nullptr);
    c = std::move(b);
    EXPECT_EQ(c.GetNumPaths(), 1);
}

} // namespace

} // namespace kv_ink_test
} // namespace Kestrova::Shared::Canvas::Interop
