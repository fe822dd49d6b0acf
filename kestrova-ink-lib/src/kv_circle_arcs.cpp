#include "kv_circle_arcs.h"

#include "kv_ink_builder.h"
#include "kv_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace KvInkLib {
namespace {

struct Derivatives {
    double x;
    double y;
    double dx;
    double dy;
    double ddx;
    double ddy;
};

} // namespace

// The curve in powers of t, about the circle's centre: cheap to evaluate
// with its derivatives, and without the centre's magnitude in the sums.
void CircleArcs::Cubic::Make(const Bezier::Points& c, double x, double y)
{
    const double px[4] = {c[0].x - x, c[1].x - x, c[2].x - x, c[3].x - x};
    const double py[4] = {c[0].y - y, c[1].y - y, c[2].y - y, c[3].y - y};
    a[0] = -px[0] + 3 * px[1] - 3 * px[2] + px[3];
    b[0] = 3 * px[0] - 6 * px[1] + 3 * px[2];
    k[0] = 3 * (px[1] - px[0]);
    d[0] = px[0];
    a[1] = -py[0] + 3 * py[1] - 3 * py[2] + py[3];
    b[1] = 3 * py[0] - 6 * py[1] + 3 * py[2];
    k[1] = 3 * (py[1] - py[0]);
    d[1] = py[0];
}

namespace {

inline __attribute__((always_inline)) Derivatives At(const CircleArcs::Cubic& c, double t)
{
    Derivatives d;
    d.x = ((c.a[0] * t + c.b[0]) * t + c.k[0]) * t + c.d[0];
    d.y = ((c.a[1] * t + c.b[1]) * t + c.k[1]) * t + c.d[1];
    d.dx = (3 * c.a[0] * t + 2 * c.b[0]) * t + c.k[0];
    d.dy = (3 * c.a[1] * t + 2 * c.b[1]) * t + c.k[1];
    d.ddx = 6 * c.a[0] * t + 2 * c.b[0];
    d.ddy = 6 * c.a[1] * t + 2 * c.b[1];
    return d;
}

// The angle of (dx, dy) from pi on round, in quarter turns: each quarter's
// part from the signs, the rest from a polynomial of arctan within 1e-5
// (Newton's steps below take the guess the rest of the way).  On an axis
// the library's arctan decides, as the arcs' ends need.
double Quarters(double dx, double dy)
{
    if (dx == 0 || dy == 0) {
        double phase = std::atan2(dy, dx) - std::numbers::pi;
        if (phase < 0)
            phase += 2 * std::numbers::pi;
        return phase / (std::numbers::pi / 2);
    }
    const int quarter = dx < 0 ? (dy < 0 ? 0 : 3) : (dy < 0 ? 1 : 2);
    // Along the quarter's first direction and across it, towards the next.
    const double along = quarter % 2 == 0 ? std::abs(dx) : std::abs(dy);
    const double across = quarter % 2 == 0 ? std::abs(dy) : std::abs(dx);
    const auto arctan = [](double z) {
        const double z2 = z * z;
        return z * (0.9998660 + z2 * (-0.3302995 + z2 * (0.1801410 + z2 * (-0.0851330 + z2 * 0.0208351))));
    };
    const double angle = across <= along ? arctan(across / along) : std::numbers::pi / 2 - arctan(along / across);
    return quarter + std::clamp(angle / (std::numbers::pi / 2), 0.0, 1.0);
}

bool Near(double value, double expected, double slack)
{
    return std::abs(value - expected) <= slack;
}

// The parameter of the nearest point of a quarter arc to a point of the
// true circle, from the tangent of its angle (0 to 1, up to half the arc):
// a fit within 5e-9, so that one Newton step lands within the settling
// bound for the corners tangents give.
double HalfArcParameter(double z)
{
    constexpr double c[10] = {0.6039572064907228,  0.06864940048251195, -0.2354256294171887, -0.051339632741597134,
                              0.13136292825585139, 0.19450668212547245, -0.4728990194393743, 0.395448836433554,
                              -0.161308754694743,  0.02704798397003002};
    // In pairs rather than by Horner's rule: the sums do not wait on each
    // other.
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (c[0] + c[1] * z) + (c[2] + c[3] * z) * z2;
    const double high = (c[4] + c[5] * z) + (c[6] + c[7] * z) * z2;
    return (low + high * z4 + (c[8] + c[9] * z) * (z4 * z4)) * z;
}

// The same for the whole arc, from the point's distance along the arc's
// first direction and across it, both positive; the arc is symmetric
// about its middle.
double QuarterParameter(double along, double across)
{
    if (across <= along)
        return std::clamp(HalfArcParameter(across / along), 0.0, 0.5);
    return std::clamp(1 - HalfArcParameter(along / across), 0.5, 1.0);
}

} // namespace

bool CircleArcs::Recognise(const CKvPath& circle)
{
    return Take(circle, true);
}

bool CircleArcs::RecogniseDrawn(const CKvPath& circle)
{
    return Take(circle, false);
}

bool CircleArcs::Take(const CKvPath& circle, bool measure)
{
    m_recognised = false;
    m_bounded = false;
    m_pieces.clear();
    if (circle.Size() != 5 || circle[0].Type() != kMove)
        return false;
    for (std::size_t s = 1; s < 5; ++s)
        if (circle[s].Type() != kBezier)
            return false;
    const CKvPoint& left = circle[1].Point(0);
    const CKvPoint& right = circle[2].Point(3);
    const double x = (left.x + right.x) / 2;
    const double y = left.y;
    const double r = (right.x - left.x) / 2;
    if (!std::isfinite(x) || !std::isfinite(y) || !(r > 0) || !std::isfinite(r))
        return false;
    // Splits keep within the curves' hull, give or take rounding: below
    // this bound no difference of two coordinates can overflow.
    constexpr double kBound = 0x1p1020;
    bool bounded = std::abs(x) + 2 * r < kBound && std::abs(y) + 2 * r < kBound;
    // A circle that ink creation drew needs no measuring, and its
    // pressures are zero.
    if (measure) {
        // The arcs as ink creation draws them, within rounding.
        const double k = InkBuilder::kQuarterArc * r;
        const double ideal[4][4][2] = {
            {{x - r, y}, {x - r, y - k}, {x - k, y - r}, {x, y - r}},
            {{x, y - r}, {x + k, y - r}, {x + r, y - k}, {x + r, y}},
            {{x + r, y}, {x + r, y + k}, {x + k, y + r}, {x, y + r}},
            {{x, y + r}, {x - k, y + r}, {x - r, y + k}, {x - r, y}},
        };
        const double slack = 1e-9 * r + 1e-13 * (std::abs(x) + std::abs(y));
        for (int q = 0; q < 4; ++q) {
            const Bezier::Points& curve = circle[q + 1].Points();
            for (int i = 0; i < 4; ++i) {
                if (!Near(curve[i].x, ideal[q][i][0], slack) || !Near(curve[i].y, ideal[q][i][1], slack))
                    return false;
                bounded &= std::abs(curve[i].pressure) < kBound;
            }
        }
    }
    for (int q = 0; q < 4; ++q) {
        m_quarters[q].Make(circle[q + 1].Points(), x, y);
        m_pieces.push_back({q, 0.0, 1.0});
    }
    m_bounded = bounded;
    m_x = x;
    m_y = y;
    m_nearSquared = 0.0625 * r * r;
    m_farSquared = 16 * r * r;
    // Far from the origin, or on a tiny circle, rounding of the coordinates
    // leaves t unsteady in its last digits.
    m_settle = 1e-13 + 64 * std::numeric_limits<double>::epsilon() * (std::abs(x) + std::abs(y)) / r;
    m_recognised = true;
    return true;
}

bool CircleArcs::Snap(CKvPoint& p, CKvPath& circle)
{
    if (!m_recognised || circle.Size() != m_pieces.size() + 1)
        return false;
    const double dx = p.x - m_x;
    const double dy = p.y - m_y;
    // Near the centre every arc is about as near: left to the full search.
    const double squared = dx * dx + dy * dy;
    if (!(squared > m_nearSquared && squared < m_farSquared))
        return false;
    int quarter = 0;
    double t = 0;
    if (dx == 0 || dy == 0) {
        // The arcs run from angle pi round through 3pi/2, 0 and pi/2.
        const double quarters = Quarters(dx, dy);
        quarter = std::clamp(static_cast<int>(quarters), 0, 3);
        // A quarter arc's parameter runs a little ahead of the angle and
        // then behind it (by up to 0.0046); this fit of the difference
        // leaves the first guess within 2e-5 of the nearest point.
        const double u = std::clamp(quarters - quarter, 0.0, 1.0);
        const double w = u * (1 - u);
        t = std::clamp(u + w * (1 - 2 * u) * (-0.05215993580548377 + 0.027481924932457047 * w), 0.0, 1.0);
    } else {
        quarter = dx < 0 ? (dy < 0 ? 0 : 3) : (dy < 0 ? 1 : 2);
        t = QuarterParameter(quarter % 2 == 0 ? std::abs(dx) : std::abs(dy), quarter % 2 == 0 ? std::abs(dy) : std::abs(dx));
    }
    // Newton's steps on (Q(t) - p) . Q'(t) from the angle's guess: the
    // quarter arc is nearly uniform in angle, so a few steps settle it.
    const Cubic& curve = m_quarters[quarter];
    const double settle = m_settle;
    bool settled = false;
    for (int i = 0; i < 12 && !settled; ++i) {
        const Derivatives d = At(curve, t);
        const double ex = d.x - dx;
        const double ey = d.y - dy;
        const double slope = d.dx * d.dx + d.dy * d.dy + ex * d.ddx + ey * d.ddy;
        if (!(slope > 0))
            return false;
        const double step = (ex * d.dx + ey * d.dy) / slope;
        t -= step;
        // Newton's steps square the error: after a step this small the
        // next would be below settle.
        settled = 4 * step * step < settle;
    }
    if (!settled) {
        const Derivatives d = At(curve, t);
        const double ex = d.x - dx;
        const double ey = d.y - dy;
        const double slope = d.dx * d.dx + d.dy * d.dy + ex * d.ddx + ey * d.ddy;
        if (!(std::abs((ex * d.dx + ey * d.dy) / slope) < 10 * settle))
            return false;
    }
    // At or beyond an arc's end the nearest point may lie on the next arc.
    if (!(t > 1e-9 && t < 1 - 1e-9))
        return false;
    // Each quarter's pieces lie together and in order, and every quarter
    // before this one has at least one.
    for (std::size_t s = static_cast<std::size_t>(quarter); s < m_pieces.size(); ++s) {
        const Piece piece = m_pieces[s];
        if (piece.quarter > quarter)
            break;
        if (piece.quarter != quarter || t < piece.from || t > piece.to)
            continue;
        CKvSegment& segment = circle[s + 1];
        if (t == piece.from || t == piece.to) {
            SetPlanar(p, segment.Point(t == piece.to ? 3 : 0));
            return true;
        }
        // A whole arc's t is its own: no division to wait on.
        const bool whole = piece.from == 0 && piece.to == 1;
        const double local = whole ? t : (t - piece.from) / (piece.to - piece.from);
        const Bezier::Halves halves = Bezier::SplitAt(segment.Points(), local);
        circle.InsertBezier(s + 2, halves.q, halves.p123, halves.p23, segment.Point(3));
        segment.Point(1) = halves.p01;
        segment.Point(2) = halves.p012;
        segment.Point(3) = halves.q;
        if (!m_bounded)
            m_splitsFinite = m_splitsFinite && Bezier::HalvesAreFinite(halves);
        m_pieces[s].to = t;
        m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(s) + 1, Piece{quarter, t, piece.to});
        SetPlanar(p, halves.q);
        return true;
    }
    return false;
}

void CircleArcs::Split(std::size_t segment, double t)
{
    if (!m_recognised || segment < 1 || segment > m_pieces.size())
        return;
    const Piece piece = m_pieces[segment - 1];
    const double at = piece.from + (piece.to - piece.from) * t;
    m_pieces[segment - 1].to = at;
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(segment), Piece{piece.quarter, at, piece.to});
}

} // namespace KvInkLib
