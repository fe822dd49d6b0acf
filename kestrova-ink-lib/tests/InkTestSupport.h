#pragma once

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_ink.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace KvInkTest {

using namespace KvInkLib;

inline CKvPoint P(double x, double y, double pressure = 0)
{
    return {x, y, pressure};
}

struct Seg {
    int type;
    std::array<CKvPoint, 4> points;
};

inline Seg Move(CKvPoint p) { return {kMove, {p, {}, {}, {}}}; }
inline Seg Line(CKvPoint from, CKvPoint to) { return {kLine, {from, to, {}, {}}}; }
inline Seg Curve(CKvPoint p0, CKvPoint p1, CKvPoint p2, CKvPoint p3) { return {kBezier, {p0, p1, p2, p3}}; }

inline CKvPath& AddPath(CKvGeometry& geometry, std::initializer_list<Seg> segments, bool close = true)
{
    CKvPath& path = geometry.NewPath();
    path.SetClose(close);
    for (const Seg& segment : segments)
        path.Append(CKvSegment(segment.type, segment.points));
    return path;
}

// A polyline path: a move to the first point, then a line to each next one.
inline CKvPath& AddPolyline(CKvGeometry& geometry, const std::vector<CKvPoint>& points, bool close = true)
{
    CKvPath& path = geometry.NewPath();
    path.SetClose(close);
    path.AppendMove(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.AppendLine(points[i - 1], points[i]);
    return path;
}

// The error type an operation fails with, or none when it succeeds.
template <class Operation>
std::optional<KvErrorType> ErrorOf(Operation&& operation)
{
    try {
        operation();
    } catch (const KvError& error) {
        return error.Type();
    }
    return std::nullopt;
}

inline void ExpectPoint(const CKvPoint& actual, const CKvPoint& expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.pressure, expected.pressure, tolerance);
}

// A root of its own per test, so lists start empty.
class InkFixture : public ::testing::Test {
protected:
    CKvInk root;
    CKvGeometry& NewGeometry() { return root.Adopt(std::make_unique<CKvGeometry>(root)); }
};

} // namespace KvInkTest
