/*
 * Builds and edits a vector path held as a flat list of points, where a curve takes three
 * consecutive entries and closing is a flag on a point. The point data sits behind a shared
 * pointer to const, so every append goes through edit_points, which makes a private copy if
 * another owner exists and discards the point handles. Edits that move points or change stroking
 * then call update_box. Point handles store only the path and an index, and read the current data
 * on each call.
 */
#include "content/pds_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

PdfPathPointType CPdsPathPoint::GetType()
{
    return data().type;
}

bool CPdsPathPoint::GetPoint(PdfPoint* point)
{
    if (!point)
        KV_PDF_RAISE("CPdsPathPoint::GetPoint", kPdfErrorMalformedInput);
    *point = PdfPoint{data().x, data().y};
    return true;
}

bool CPdsPathPoint::IsClosed()
{
    return data().close;
}

// Looks the point up on each call, so the handle depends on its path staying alive. The at() call
// throws if the index is out of range, instead of reading past the end.
const PdsPathPointData& CPdsPathPoint::data() const
{
    return _path.path().points.at(static_cast<size_t>(_index));
}

CPdsPath::CPdsPath(CPdfDoc& doc, std::shared_ptr<const PdsPathData> path, const fz_matrix& matrix, bool stroke,
                   PdfFillRule fill)
    : CPdsPageObjectOf(kPdsPagePath, doc)
    , _path(std::move(path))
    , _matrix(matrix)
    , _stroke(stroke)
    , _fill(fill)
{
}

CPdsPath::~CPdsPath() = default;

// Takes the extremes of all stored points, Bezier control points included. A curve lies inside the
// hull of its control points, so the box encloses it but may be larger than the visible shape.
fz_rect CPdsPath::local_box() const
{
    if (_path->points.empty())
        return fz_rect{0, 0, 0, 0};
    // Starts inverted, so the first point sets all four sides. Starting from zeros would pull the
    // origin into each box.
    fz_rect box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const PdsPathPointData& p : _path->points) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    // Half the line width falls on either side of the outline: a stroked line from (0,0) to (10,0)
    // with width 2 gives the box (-1,-1) to (11,1).
    if (_stroke && gstate()) {
        const float half = gstate()->line_width / 2.0f;
        box = fz_expand_rect(box, half);
    }
    return box;
}

// Reports a colour only for the paint that is switched on; the other type stays kFillTypeNone with
// a null colour. Opacities and matrix are filled in either way. For an unstroked path the line
// fields and the blend mode keep whatever the caller had in out.
void CPdsPath::get_gstate(PdfGraphicState& out) const
{
    // Stands in when the object has no graphics state of its own, so the reads below need no null
    // checks.
    const PdsGraphicState defaults;
    const PdsGraphicState& g = gstate() ? *gstate() : defaults;
    PdfColorState& colors = out.color_state;
    colors.fill_type = kFillTypeNone;
    colors.stroke_type = kFillTypeNone;
    colors.fill_color = nullptr;
    colors.stroke_color = nullptr;
    if (_fill != kFillRuleNone)
        color_part(g.fill, colors.fill_type, colors.fill_color);
    colors.fill_opacity = opacity(g.fill_alpha);
    colors.stroke_opacity = opacity(g.stroke_alpha);
    // The general state's matrix whatever the paint: a filled path's
    // reads as it does for every other kind.
    out.matrix = PdfMatrix{g.smask_matrix.a, g.smask_matrix.b, g.smask_matrix.c,
                           g.smask_matrix.d, g.smask_matrix.e, g.smask_matrix.f};
    if (!_stroke)
        return;
    color_part(g.stroke, colors.stroke_type, colors.stroke_color);
    out.line_width = g.line_width;
    out.miter_limit = g.miter_limit;
    out.line_cap = g.line_cap;
    out.line_join = g.line_join;
    out.blend_mode = blend_mode_number(g.blend_mode);
    out.matrix = PdfMatrix{g.smask_matrix.a, g.smask_matrix.b, g.smask_matrix.c,
                           g.smask_matrix.d, g.smask_matrix.e, g.smask_matrix.f};
}

void CPdsPath::set_gstate(const PdfGraphicState& in)
{
    const PdfColorState& colors = in.color_state;
    const PdfColor* fill = gstate() ? &gstate()->fill.color : nullptr;
    const PdfColor* stroke = gstate() ? &gstate()->stroke.color : nullptr;
    PdsGraphicState& g = edit_gstate();
    // Line settings are taken over only together with a stroke colour type, so a fill-only state
    // leaves the existing width, cap, join and miter limit alone.
    if (colors.stroke_type != kFillTypeNone) {
        g.line_cap = in.line_cap;
        g.line_join = in.line_join;
        g.line_width = in.line_width;
        g.miter_limit = in.miter_limit;
    }
    g.smask_matrix = fz_make_matrix(in.matrix.a, in.matrix.b, in.matrix.c, in.matrix.d, in.matrix.e, in.matrix.f);
    // Only modes 0 to 15 are translated to a name; a negative or larger number falls back to
    // Normal.
    g.blend_mode = in.blend_mode >= 0 && in.blend_mode <= 15 ? fz_blendmode_name(in.blend_mode) : "Normal";
    apply_color(g.fill, colors.fill_type, colors.fill_color, fill);
    apply_color(g.stroke, colors.stroke_type, colors.stroke_color, stroke);
    // Opacity arrives on a 0 to 255 scale and is stored as 0 to 1: 51 becomes 0.2, while 300 is
    // clamped to 1.
    g.fill_alpha = std::clamp(colors.fill_opacity / 255.0f, 0.0f, 1.0f);
    g.stroke_alpha = std::clamp(colors.stroke_opacity / 255.0f, 0.0f, 1.0f);
}

int CPdsPath::GetNumPathPoints()
{
    if (_path->points.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        KV_PDF_RAISE("CPdsPath::GetNumPathPoints", kPdfErrorCastPositiveOverflow);
    return static_cast<int>(_path->points.size());
}

// Handles are created on first request and cached by index, so asking twice for the same index
// gives the same pointer. The path owns them, and they are destroyed by the next edit_points or
// replace_path call, so callers must fetch them again after an edit.
PdsPathPoint* CPdsPath::GetPathPoint(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _path->points.size())
        KV_PDF_RAISE("CPdsPath::GetPathPoint", kPdfErrorUnknown);
    if (_handles.size() < _path->points.size())
        _handles.resize(_path->points.size());
    auto& handle = _handles[static_cast<size_t>(index)];
    if (!handle)
        handle = std::make_unique<CPdsPathPoint>(*this, index);
    return handle.get();
}

bool CPdsPath::SetStroke(bool stroke)
{
    record_content_undo();
    _stroke = stroke;
    set_dirty();
    // A stroke widens the box.
    update_box();
    return true;
}

bool CPdsPath::SetFillType(PdfFillRule fill)
{
    // A rule the writer has no operator for would leave the path unpainted.
    if (fill != kFillRuleNone && fill != kFillRuleEvenOdd && fill != kFillRuleWinding)
        KV_PDF_RAISE("CPdsPath::SetFillType", kPdfErrorMalformedInput);
    record_content_undo();
    // No box update is needed here, because local_box depends on the points and the stroke but not
    // on the fill rule.
    _fill = fill;
    set_dirty();
    return true;
}

// Swaps in a new data object instead of editing the old one, so other owners of the old data see
// no change. The new object starts with no rects and with from_content false, since neither
// describes the new points. The box is refreshed after points and stroke are both set, as it
// depends on both.
void CPdsPath::replace_path(std::vector<PdsPathPointData> points, bool stroke, PdfFillRule fill)
{
    auto made = std::make_shared<PdsPathData>();
    made->points = std::move(points);
    emit(kEventWillChange);
    _handles.clear();
    _path = std::move(made);
    _stroke = stroke;
    _fill = fill;
    update_box();
    set_dirty();
    emit(kEventDidChange);
}

// The undo record comes before any change. Other owners of the data keep the old object, as the
// copy is made whenever the use count is not 1. The caller changes the returned vector after this
// returns, so it must call update_box itself if the extent may change.
std::vector<PdsPathPointData>& CPdsPath::edit_points()
{
    record_content_undo();
    _handles.clear();
    if (_path.use_count() != 1)
        _path = std::make_shared<PdsPathData>(*_path);
    set_dirty();
    return const_cast<PdsPathData&>(*_path).points;
}

void CPdsPath::append(float x, float y, PdfPathPointType type)
{
    edit_points().push_back(PdsPathPointData{x, y, type, false});
    update_box();
}

bool CPdsPath::MoveTo(const PdfPoint* point)
{
    if (!point)
        KV_PDF_RAISE("CPdsPath::MoveTo", kPdfErrorMalformedInput);
    append(point->x, point->y, kPathMoveTo);
    return true;
}

bool CPdsPath::LineTo(const PdfPoint* point)
{
    if (!point)
        KV_PDF_RAISE("CPdsPath::LineTo", kPdfErrorMalformedInput);
    append(point->x, point->y, kPathLineTo);
    return true;
}

bool CPdsPath::CurveTo(const PdfPoint* control_p_1, const PdfPoint* control_p_2, const PdfPoint* point)
{
    if (!control_p_1 || !control_p_2 || !point)
        KV_PDF_RAISE("CPdsPath::CurveTo", kPdfErrorMalformedInput);
    // One edit_points call covers all three entries, so the curve is a single undo step. Readers
    // of the list rely on Bezier entries coming in threes: two controls, then the end point.
    auto& points = edit_points();
    points.push_back(PdsPathPointData{control_p_1->x, control_p_1->y, kPathBezierTo, false});
    points.push_back(PdsPathPointData{control_p_2->x, control_p_2->y, kPathBezierTo, false});
    points.push_back(PdsPathPointData{point->x, point->y, kPathBezierTo, false});
    update_box();
    return true;
}

// Draws an elliptical arc from the last point to end_p as Bezier curves. Arguments are checked
// before edit_points, so a rejected call changes nothing. For example, from (10,0) to (0,10) with
// radii 10, angle 0, is_large false and sweep true, the centre comes out at (0,0) and one curve is
// added with controls near (10,5.48) and (5.48,10).
bool CPdsPath::ArcTo(const PdfPoint* end_p, const PdfPoint* radius_p, float angle, bool is_large, bool sweep)
{
    constexpr const char* kFunction = "CPdsPath::ArcTo";
    if (!end_p || !radius_p)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // With both radii close to zero the arc degenerates to a straight line. This is tested before
    // the empty-path check, so it also works without a starting point.
    if (std::fabs(radius_p->x) < 0.0001f && std::fabs(radius_p->y) < 0.0001f) {
        append(end_p->x, end_p->y, kPathLineTo);
        return true;
    }
    if (_path->points.empty())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Taken by value, since edit_points may replace the data and push_back may move it.
    const PdsPathPointData last = _path->points.back();
    // Start and end coincide, so no unique ellipse exists; nothing is added and the call still
    // succeeds.
    if (std::fabs(end_p->x - last.x) < 0.0001f && std::fabs(end_p->y - last.y) < 0.0001f)
        return true;

    // Endpoint to centre parameterisation, as SVG's implementation notes.
    const double phi = angle * 3.1415927f * 0.0055555557f;
    const double cos_phi = std::cos(phi);
    const double sin_phi = std::sin(phi);
    const double x1 = last.x;
    const double y1 = last.y;
    const double x2 = end_p->x;
    const double y2 = end_p->y;
    double rx = std::fabs(radius_p->x);
    double ry = std::fabs(radius_p->y);
    const double dx = (x1 - x2) / 2;
    const double dy = (y1 - y2) / 2;
    const double x1p = cos_phi * dx + sin_phi * dy;
    const double y1p = -sin_phi * dx + cos_phi * dy;
    // Above 1 means the radii are too small to span the two points, so both grow by the square
    // root. Points 20 apart with radii 5 give lambda 4, and the radii become 10.
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double c = x1p * x1p * ry * ry + y1p * y1p * rx * rx;
    double coef = 0;
    // A tiny c would make the division blow up, so the centre then stays at the midpoint. The max
    // with 0 absorbs rounding when the radii were just enlarged and the exact numerator is zero.
    if (std::fabs(c) >= 0.0001) {
        coef = std::sqrt(std::max(0.0, (rx * rx * ry * ry - c) / c));
        // Two ellipses fit the end points, with centres on opposite sides of the chord; the sign
        // picks the one that matches both flags.
        if (is_large == sweep)
            coef = -coef;
    }
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = cos_phi * cxp - sin_phi * cyp + (x1 + x2) / 2;
    const double cy = sin_phi * cxp + cos_phi * cyp + (y1 + y2) / 2;
    // Signed angle from u to v, between -pi and pi. The cosine is clamped because rounding just
    // past 1 would make acos return NaN.
    auto vector_angle = [](double ux, double uy, double vx, double vy) {
        const double length = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
        const double cosine = length == 0 ? 1.0 : std::clamp((ux * vx + uy * vy) / length, -1.0, 1.0);
        const double a = std::acos(cosine);
        return (ux * vy - uy * vx) < 0 ? -a : a;
    };
    const double theta1 = vector_angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double delta = vector_angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    // The signed angle is the short way round; a full turn is added or removed when its direction
    // disagrees with sweep. So -90 degrees with sweep set becomes 270.
    if (delta < 0 && sweep)
        delta += 6.2831855f;
    else if (delta > 0 && !sweep)
        delta -= 6.2831855f;

    double parts = std::fabs(delta) * 2 / 3.1415927f;
    // One curve covers about a quarter turn, with some slack so that rounding at exactly 90
    // degrees does not add a second one. A 200 degree arc gives parts of about 2.22, hence 3
    // curves.
    const int n = parts < 1.1 ? 1 : static_cast<int>(std::ceil(parts));
    const double step = delta / n;
    const double t = std::tan(step / 2);
    // Length of the control arms as a fraction of the ellipse's derivative; about 0.548 for a
    // quarter turn.
    const double alpha = std::sin(step) * (std::sqrt(4 + 3 * t * t) - 1) * 0.333;
    auto point_at = [&](double theta, double& px, double& py) {
        px = cx + cos_phi * rx * std::cos(theta) - sin_phi * ry * std::sin(theta);
        py = cy + sin_phi * rx * std::cos(theta) + cos_phi * ry * std::sin(theta);
    };
    auto derivative_at = [&](double theta, double& px, double& py) {
        px = -cos_phi * rx * std::sin(theta) - sin_phi * ry * std::cos(theta);
        py = -sin_phi * rx * std::sin(theta) + cos_phi * ry * std::cos(theta);
    };
    auto& points = edit_points();
    double px = x1;
    double py = y1;
    for (int i = 1; i <= n; ++i) {
        const double a0 = theta1 + step * (i - 1);
        const double a1 = theta1 + step * i;
        double d0x, d0y, d1x, d1y, ex, ey;
        derivative_at(a0, d0x, d0y);
        derivative_at(a1, d1x, d1y);
        point_at(a1, ex, ey);
        // The last curve ends on the requested point itself rather than the computed one, so
        // rounding leaves no gap before the next segment.
        if (i == n) {
            ex = x2;
            ey = y2;
        }
        points.push_back(PdsPathPointData{static_cast<float>(px + alpha * d0x), static_cast<float>(py + alpha * d0y),
                                          kPathBezierTo, false});
        points.push_back(PdsPathPointData{static_cast<float>(ex - alpha * d1x), static_cast<float>(ey - alpha * d1y),
                                          kPathBezierTo, false});
        points.push_back(PdsPathPointData{static_cast<float>(ex), static_cast<float>(ey), kPathBezierTo, false});
        px = ex;
        py = ey;
    }
    update_box();
    return true;
}

// Marks the last point instead of adding one, so the extent stays the same and no box update is
// needed. An empty path is left untouched, without an undo record.
bool CPdsPath::ClosePath()
{
    if (_path->points.empty())
        return true;
    edit_points().back().close = true;
    return true;
}
