#pragma once

#include "kestrova-ink-lib.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KvInkLib {

// A chain of straight lines and cubic Beziers approximating a run of points.
// Each command is the number of points its segment takes from points, in
// order: 2 for a line (start, end), 4 for a Bezier (start, two controls,
// end); a segment lists its start again.
template <class Point>
struct PathFit {
    std::vector<Point> points;
    std::vector<std::uint16_t> commands;
};

template <class Points, class Point, class Scalar>
class PathFitter {
public:
    explicit PathFitter(const Points& points) : m_points(points) {}
    virtual ~PathFitter() = default;

    // Fits the points within error, a bound on squared distances.
    virtual PathFit<Point> Fit(Scalar error) = 0;
    virtual Scalar Distance(const Point& a, const Point& b) const = 0;
    virtual Point InvalidPoint() const = 0;

protected:
    const Points& m_points;
};

// Takes a fit's segments in order, each starting where the one before ends.
class FitSink {
public:
    virtual void Line(const CKvPoint& from, const CKvPoint& to) = 0;
    virtual void Curve(const std::array<CKvPoint, 4>& curve) = 0;

protected:
    ~FitSink() = default;
};

// Fits count points as KvPathFitter::Fit does, handing the segments to sink.
// The thread's buffers are kept from run to run.
void FitPoints(const CKvPoint* points, std::size_t count, double error, FitSink& sink);

// Least-squares fitting of digitised curves (Schneider, Graphics Gems 1990)
// with Newton-Raphson reparameterisation and splitting at the point of
// largest error.  Ranges to fit wait on an explicit stack, so a long run
// cannot exhaust the call stack.
class KvPathFitter final : public PathFitter<std::vector<CKvPoint>, CKvPoint, double> {
public:
    using Curve = std::array<CKvPoint, 4>;

    explicit KvPathFitter(const std::vector<CKvPoint>& points) : PathFitter(points) {}

    PathFit<CKvPoint> Fit(double error) override;
    double Distance(const CKvPoint& a, const CKvPoint& b) const override;
    CKvPoint InvalidPoint() const override;

    // The error a fit attempt must beat to be worth reparameterising.
    static double IterationBound(double error) { return error * error + error; }

    // The parts of one range fit, open for testing.
    void ChordLengthParameters(std::size_t first, std::size_t last, std::vector<double>& u) const;
    Curve GenerateBezier(std::size_t first, std::size_t last, const std::vector<double>& u,
        const CKvPoint& tan1, const CKvPoint& tan2) const;
    // The largest squared distance of an inner point from the curve and its
    // index (the later one on ties).
    std::pair<double, std::size_t> FindMaxError(std::size_t first, std::size_t last, const Curve& curve,
        const std::vector<double>& u) const;
    // Improves u by one Newton-Raphson step per point; true when the
    // parameters stay increasing.
    bool Reparameterize(std::size_t first, std::size_t last, const Curve& curve, std::vector<double>& u) const;
};

} // namespace KvInkLib
