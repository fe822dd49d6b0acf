#include "content/ps_clipper_extensions.h"

#include "api/pdf_exception.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PsClipperExtensions {

namespace {

constexpr const char* kClipFunction = "PsClipperExtensions::PathClippingHelper::clip";
constexpr int kFlattenDepth = 20;
constexpr std::size_t kTolerancePoints = 100;

float compute_tolerance(const std::vector<PdsPathPointData>& points)
{
    const std::size_t n = std::min(points.size(), kTolerancePoints);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            sum += static_cast<double>(points[i].x) * points[j].x + static_cast<double>(points[i].y) * points[j].y;
    double m = 1;
    if (n > 0 && sum > 0 && std::isfinite(sum))
        m = std::sqrt(sum / (static_cast<double>(n) * static_cast<double>(n + 1) / 2.0));
    const double d = std::pow(10.0, std::floor(std::log10(m)));
    return d < 0.0001 ? 0.01f : static_cast<float>(0.01 * d);
}

float cross(const fz_point& a, const fz_point& b) noexcept
{
    return a.x * b.y - a.y * b.x;
}

fz_point minus(const fz_point& a, const fz_point& b) noexcept
{
    return fz_point{a.x - b.x, a.y - b.y};
}

fz_point mid(const fz_point& a, const fz_point& b) noexcept
{
    return fz_point{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

ClipperLib::cInt PathClippingHelper::to_int(float value) noexcept
{
    const double scaled = static_cast<double>(value) * kScale;
    // Casting what int64 cannot hold is undefined: such values are held at
    // the ends, where Clipper refuses them.
    if (std::isnan(scaled))
        return 0;
    constexpr double kLimit = 9.2e18;
    if (scaled >= kLimit)
        return std::numeric_limits<ClipperLib::cInt>::max();
    if (scaled <= -kLimit)
        return std::numeric_limits<ClipperLib::cInt>::min();
    return static_cast<ClipperLib::cInt>(scaled);
}

float PathClippingHelper::to_float(ClipperLib::cInt value)
{
    const double back = static_cast<double>(value) * kInverseScale;
    if (back > std::numeric_limits<float>::max())
        KV_PDF_RAISE(kClipFunction, kPdfErrorCastPositiveOverflow);
    if (back < -std::numeric_limits<float>::max())
        KV_PDF_RAISE(kClipFunction, kPdfErrorCastNegativeOverflow);
    return static_cast<float>(back);
}

PathClippingHelper::PathClippingHelper(const std::vector<PdsPathPointData>& points, const std::array<float, 8>& quad)
    : _tolerance(compute_tolerance(points))
    , _quad(quad)
{
    for (int corner : {0, 1, 3, 2})
        _clip.push_back(ClipperLib::IntPoint(to_int(quad[static_cast<std::size_t>(corner * 2)]),
                                             to_int(quad[static_cast<std::size_t>(corner * 2 + 1)])));
    ClipperLib::Path* open = nullptr;
    auto close_open = [&](std::size_t last) {
        if (open && !open->empty() && points[last].close)
            open->push_back(open->front());
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PdsPathPointData& p = points[i];
        if (p.type == kPathMoveTo || !open) {
            if (i > 0)
                close_open(i - 1);
            _subject.emplace_back();
            open = &_subject.back();
            append(fz_point{p.x, p.y}, *open);
            continue;
        }
        if (p.type == kPathBezierTo && i + 2 < points.size()) {
            const PdsPathPointData& prev = points[i - 1];
            flatten(fz_point{prev.x, prev.y}, fz_point{p.x, p.y}, fz_point{points[i + 1].x, points[i + 1].y},
                    fz_point{points[i + 2].x, points[i + 2].y}, kFlattenDepth, *open);
            i += 2;
            continue;
        }
        append(fz_point{p.x, p.y}, *open);
    }
    if (!points.empty())
        close_open(points.size() - 1);
}

void PathClippingHelper::append(const fz_point& p, ClipperLib::Path& into)
{
    into.push_back(ClipperLib::IntPoint(to_int(p.x), to_int(p.y)));
}

void PathClippingHelper::flatten(const fz_point& p0, const fz_point& p1, const fz_point& p2, const fz_point& p3,
                                 int depth, ClipperLib::Path& into)
{
    const fz_point chord = minus(p3, p0);
    const float bulge = std::max(std::fabs(cross(chord, minus(p1, p0))), std::fabs(cross(chord, minus(p3, p2))));
    if (depth > 0 && bulge >= _tolerance && _flattened < kMaxFlattenedPoints) {
        const fz_point a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
        const fz_point ab = mid(a, b), bc = mid(b, c);
        const fz_point centre = mid(ab, bc);
        flatten(p0, a, ab, centre, depth - 1, into);
        flatten(centre, bc, c, p3, depth - 1, into);
        return;
    }
    ++_flattened;
    append(p3, into);
}

bool PathClippingHelper::intersects() const
{
    const fz_point q1{_quad[0], _quad[1]};
    const fz_point q3{_quad[4], _quad[5]};
    const fz_point q4{_quad[6], _quad[7]};
    const fz_point a{(q4.x - q3.x) / 2, (q4.y - q3.y) / 2};
    const fz_point b{(q1.x - q3.x) / 2, (q1.y - q3.y) / 2};
    const fz_point centre{q3.x + a.x + b.x, q3.y + a.y + b.y};
    std::vector<fz_point> axes{{1, 0}, {0, 1}};
    for (const fz_point& edge : {a, b}) {
        const float length = std::hypot(edge.x, edge.y);
        if (length > 0)
            axes.push_back(fz_point{edge.x / length, edge.y / length});
    }
    auto dot = [](const fz_point& u, const fz_point& v) { return u.x * v.x + u.y * v.y; };
    for (const ClipperLib::Path& polygon : _subject) {
        if (polygon.empty())
            continue;
        ClipperLib::cInt x0 = polygon[0].X, x1 = x0, y0 = polygon[0].Y, y1 = y0;
        for (const ClipperLib::IntPoint& p : polygon) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        const float left = to_float(x0), right = to_float(x1), bottom = to_float(y0), top = to_float(y1);
        const float w = (right - left) / 2, h = (top - bottom) / 2;
        const fz_point box_centre{left + w, bottom + h};
        const fz_point between = minus(box_centre, centre);
        bool apart = false;
        for (const fz_point& n : axes) {
            const float reach = std::fabs(dot(n, a)) + std::fabs(dot(n, b)) + std::fabs(n.x * w) + std::fabs(n.y * h);
            if (std::fabs(dot(n, between)) > reach) {
                apart = true;
                break;
            }
        }
        if (!apart)
            return true;
    }
    return false;
}

void PathClippingHelper::clip(int fill_type, bool closed, std::vector<PdsPathPointData>& path)
{
    const ClipperLib::PolyFillType rule = fill_type == kFillRuleWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
    ClipperLib::PolyTree tree;
    bool done = false;
    try {
        _clipper.Clear();
        for (const ClipperLib::Path& polygon : _subject)
            _clipper.AddPath(polygon, ClipperLib::ptSubject, closed);
        _clipper.AddPath(_clip, ClipperLib::ptClip, true);
        done = _clipper.Execute(ClipperLib::ctDifference, tree, rule, rule);
    } catch (const ClipperLib::clipperException&) {
        done = false;
    }
    if (!done)
        KV_PDF_RAISE(kClipFunction, kPdfErrorUnknown);
    std::vector<PdsPathPointData> made;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        const ClipperLib::Path& contour = node->Contour;
        for (std::size_t i = 0; i < contour.size(); ++i)
            made.push_back(PdsPathPointData{to_float(contour[i].X), to_float(contour[i].Y),
                                            i == 0 ? kPathMoveTo : kPathLineTo,
                                            closed && i + 1 == contour.size()});
    }
    path = std::move(made);
}

} // namespace PsClipperExtensions
