/*
 * Turns paths, images and text runs into PDF content operators appended to one string, while
 * collecting the font, image and ExtGState names those operators use. PDF is postfix, so the put
 * helpers write each operand with a trailing space and put_op then ends the line with the
 * operator. Each mark is wrapped in q and Q, which keeps its colours, widths and matrices from
 * reaching the next one. Paths and text share paint_state for that setup, and it goes through
 * gstate when a mark is translucent or multiplied.
 */
#include "pc_content_builder.h"

#include "pc_number_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void put(std::string& out, double value)
{
    out += pc_format_number(value);
    out += ' ';
}

void put(std::string& out, pc_point p)
{
    put(out, p.x);
    put(out, p.y);
}

void put_op(std::string& out, const char* op)
{
    out += op;
    out += '\n';
}

void put_matrix(std::string& out, const pc_matrix& m)
{
    for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
        put(out, v);
}

// Hex strings need no escaping, whatever bytes a glyph code holds. The loop variable is unsigned
// so that bytes from 0x80 up shift to a valid index into kHex.
void put_hex(std::string& out, std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '<';
    for (const unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    out += "> ";
}

// 255 gives exactly 1.0, which paint_state relies on when it compares alphas with 1.0.
double component(std::uint8_t value) { return value / 255.0; }

void put_rgb(std::string& out, const pc_rgba& c, const char* op)
{
    put(out, component(c.r));
    put(out, component(c.g));
    put(out, component(c.b));
    put_op(out, op);
}

bool is_identity(const pc_matrix& m) { return m == pc_matrix{}; }

pc_point lerp(pc_point a, pc_point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Signed angle from u to v, from their cross and dot products, so neither vector has to be of unit
// length.
double vector_angle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The dash array in user units, or nothing when it cannot be a valid one
// (a negative or non-finite value, or all zero, which PDF forbids).
std::vector<double> scaled_dashes(const pc_content_paint& paint)
{
    std::vector<double> out;
    double total = 0;
    for (const double d : paint.dashes) {
        // Dashes are multiples of the line width: 3 and 1 at thickness 2 become 6 and 2. One bad
        // entry drops the whole pattern, and the line is then drawn solid.
        const double v = d * paint.stroke_thickness;
        if (!std::isfinite(v) || v < 0)
            return {};
        total += v;
        out.push_back(v);
    }
    if (total <= 0)
        return {};
    return out;
}

} // namespace

std::string pc_content_name(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "/";
    for (const unsigned char c : name) {
        // The # itself is escaped too, otherwise a name holding it would read back as an escape.
        // "A B" becomes /A#20B.
        if (c < 0x21 || c > 0x7E || std::strchr("#()<>[]{}/%", c)) {
            out += '#';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::string> pc_split_text_lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The last piece ends at text.size(), which puts start one past it and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // A \r is removed only when a \n follows it; one at the very end of the text stays in its
        // line.
        if (!piece.empty() && piece.back() == '\r' && end < text.size())
            piece.remove_suffix(1);
        if (!piece.empty())
            lines.emplace_back(piece);
        start = end + 1;
    }
    return lines;
}

// Converts the arc from its two ends to a centre, a start angle and a sweep, then cuts the sweep
// into cubics. The work is done in a frame where the ellipse is axis-aligned and the midpoint of
// the ends is the origin.
std::vector<pc_point> pc_arc_to_cubics(pc_point from, const pc_segment& arc)
{
    const pc_point to = arc.point;
    if (from == to)
        return {};
    double rx = std::abs(arc.radius_x);
    double ry = std::abs(arc.radius_y);
    // Written as !(r > 0) so that a NaN radius also falls back to the straight line.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
        return {from, to, to}; // a straight line
    const double phi = std::isfinite(arc.rotation_degrees) ? arc.rotation_degrees * kPi / 180.0 : 0.0;
    const double cos_phi = std::cos(phi);
    const double sin_phi = std::sin(phi);
    const double dx = (from.x - to.x) / 2;
    const double dy = (from.y - to.y) / 2;
    const double x1 = cos_phi * dx + sin_phi * dy;
    const double y1 = -sin_phi * dx + cos_phi * dy;
    // Above 1 the ellipse cannot reach both ends. With ends 10 apart and both radii 3, lambda is
    // 25/9, so the radii grow by 5/3 to 5 and the centre lands on the midpoint.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After scaling, num should be zero but may round to just below it; the clamp keeps sqrt from
    // giving NaN.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two ellipses of this size pass through both ends; the sign picks the centre that suits the
    // two flags.
    if (arc.large_arc == arc.clockwise)
        coef = -coef;
    const double cxp = coef * rx * y1 / ry;
    const double cyp = -coef * ry * x1 / rx;
    const double cx = cos_phi * cxp - sin_phi * cyp + (from.x + to.x) / 2;
    const double cy = sin_phi * cxp + cos_phi * cyp + (from.y + to.y) / 2;
    const double theta = vector_angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    // The angle comes back as the shorter way round. A full turn is added or taken off when its
    // sign disagrees with the direction: clockwise needs a positive sweep, the other a negative
    // one.
    double delta = vector_angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    if (!arc.clockwise && delta > 0)
        delta -= 2 * kPi;
    else if (arc.clockwise && delta < 0)
        delta += 2 * kPi;
    // Each cubic covers at most a quarter turn, which keeps the error small. The 1e-9 stops
    // rounding from adding a curve: a half turn gives 2, not 3.
    const int count = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
    const double step = delta / count;
    // Handle length on the unit circle, about 0.5523 for a quarter turn. It takes the sign of
    // step, so the handles point along the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto place = [&](double ux, double uy) {
        const double x = ux * rx;
        const double y = uy * ry;
        return pc_point{cos_phi * x - sin_phi * y + cx, sin_phi * x + cos_phi * y + cy};
    };
    std::vector<pc_point> out;
    out.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        const double t1 = theta + step * i;
        const double t2 = t1 + step;
        out.push_back(place(std::cos(t1) - k * std::sin(t1), std::sin(t1) + k * std::cos(t1)));
        out.push_back(place(std::cos(t2) + k * std::sin(t2), std::sin(t2) - k * std::cos(t2)));
        // The last curve ends on the exact point asked for, so rounding leaves no gap before the
        // next segment.
        out.push_back(i + 1 == count ? to : place(std::cos(t2), std::sin(t2)));
    }
    return out;
}

// Marks with the same three values share one entry. Entries are only appended here, so the count
// gives each new one an unused name: GS0, GS1 and so on.
std::string pc_content_builder::gstate(double stroke_alpha, double fill_alpha, bool multiply)
{
    const pc_ext_gstate wanted{"", stroke_alpha, fill_alpha, multiply};
    for (const pc_ext_gstate& g : _content.ext_gstates)
        if (g.stroke_alpha == stroke_alpha && g.fill_alpha == fill_alpha && g.multiply == multiply)
            return g.name;
    pc_ext_gstate made = wanted;
    made.name = "GS" + std::to_string(_content.ext_gstates.size());
    _content.ext_gstates.push_back(made);
    return made.name;
}

void pc_content_builder::remember(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

void pc_content_builder::paint_state(const pc_content_paint& paint, bool stroking, bool filling, bool dashed)
{
    std::string& out = _content.bytes;
    // A side that is not painted counts as opaque, so a path without a stroke does not ask for an
    // ExtGState on that account.
    const double stroke_alpha = stroking ? component(paint.stroke.a) : 1.0;
    const double fill_alpha = filling ? component(paint.fill.a) : 1.0;
    if (stroke_alpha != 1.0 || fill_alpha != 1.0 || paint.multiply) {
        out += pc_content_name(gstate(stroke_alpha, fill_alpha, paint.multiply));
        out += ' ';
        put_op(out, "gs");
    }
    if (stroking) {
        put_rgb(out, paint.stroke, "RG");
        put(out, paint.stroke_thickness);
        put_op(out, "w");
        put(out, paint.miter_limit);
        put_op(out, "M");
        put(out, static_cast<double>(paint.cap));
        put_op(out, "J");
        put(out, static_cast<double>(paint.join));
        put_op(out, "j");
        const std::vector<double> dashes = dashed ? scaled_dashes(paint) : std::vector<double>{};
        if (!dashes.empty()) {
            out += '[';
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                if (i)
                    out += ' ';
                out += pc_format_number(dashes[i]);
            }
            out += "] 0 ";
            put_op(out, "d");
        }
    }
    if (filling)
        put_rgb(out, paint.fill, "rg");
}

void pc_content_builder::add_path(const pc_content_path& path)
{
    std::string& out = _content.bytes;
    const bool stroking = path.stroke.a != 0;
    const bool filling = path.fill.a != 0;
    put_op(out, "q");
    if (!is_identity(path.transform)) {
        put_matrix(out, path.transform);
        put_op(out, "cm");
    }
    // State operators must all come before the first m, because PDF does not allow them between
    // building a path and painting it.
    paint_state(path, stroking, filling, true);
    bool any = false;
    for (const pc_figure& figure : path.figures) {
        any = true;
        // Quadratics and arcs are converted using their starting point, so it is tracked through
        // every segment.
        pc_point current = figure.start;
        put(out, current);
        put_op(out, "m");
        for (const pc_segment& s : figure.segments) {
            switch (s.kind) {
            case pc_segment_kind::Line:
                put(out, s.point);
                put_op(out, "l");
                break;
            case pc_segment_kind::Cubic:
                put(out, s.control1);
                put(out, s.control2);
                put(out, s.point);
                put_op(out, "c");
                break;
            // From (0, 0) to (6, 0) with the control at (3, 3), the cubic controls are (2, 2) and
            // (4, 2).
            case pc_segment_kind::Quadratic:
                // Degree elevation: the same curve as a cubic.
                put(out, lerp(current, s.control1, 2.0 / 3.0));
                put(out, lerp(s.point, s.control1, 2.0 / 3.0));
                put(out, s.point);
                put_op(out, "c");
                break;
            case pc_segment_kind::Arc: {
                // The list is empty when the arc ends where it starts, and nothing is written
                // then.
                const std::vector<pc_point> curves = pc_arc_to_cubics(current, s);
                for (std::size_t i = 0; i + 2 < curves.size(); i += 3) {
                    put(out, curves[i]);
                    put(out, curves[i + 1]);
                    put(out, curves[i + 2]);
                    put_op(out, "c");
                }
                break;
            }
            }
            current = s.point;
        }
        if (figure.closed)
            put_op(out, "h");
    }
    // With both colours off the path still has to be ended, hence n. Without figures there is no
    // path to end.
    if (any) {
        const bool even_odd = path.fill_rule == pc_fill_rule::EvenOdd;
        if (stroking && filling)
            put_op(out, even_odd ? "B*" : "B");
        else if (filling)
            put_op(out, even_odd ? "f*" : "f");
        else if (stroking)
            put_op(out, "S");
        else
            put_op(out, "n");
    }
    put_op(out, "Q");
}

void pc_content_builder::add_image(const pc_content_image& image)
{
    std::string& out = _content.bytes;
    remember(_content.images, image.name);
    put_op(out, "q");
    // std::clamp would pass a NaN through, so a non-finite opacity is taken as opaque.
    const double opacity = std::isfinite(image.opacity) ? std::clamp(image.opacity, 0.0, 1.0) : 1.0;
    if (opacity != 1.0) {
        // Images are painted with the fill alpha, so the opacity goes there.
        out += pc_content_name(gstate(1.0, opacity, false));
        out += ' ';
        put_op(out, "gs");
    }
    // PDF draws an image into the unit square; a 200 by 100 image needs that square scaled by 200
    // and 100.
    put_matrix(out, pc_matrix{static_cast<double>(image.width), 0, 0, static_cast<double>(image.height), 0, 0});
    put_op(out, "cm");
    out += pc_content_name(image.name);
    out += ' ';
    put_op(out, "Do");
    put_op(out, "Q");
}

void pc_content_builder::add_text(const pc_content_text& text)
{
    std::string& out = _content.bytes;
    remember(_content.fonts, text.font);
    const bool filling = text.fill.a != 0;
    const bool stroking = text.stroke_thickness > 0 && text.stroke.a != 0;
    // Text rendering modes: 2 fills and strokes, 0 fills, 1 strokes, 3 draws invisible text.
    // Unlike a path, text with zero thickness is not stroked.
    const int mode = filling && stroking ? 2 : filling ? 0 : stroking ? 1 : 3;
    put_op(out, "q");
    paint_state(text, stroking, filling, false);
    put_op(out, "BT");
    out += pc_content_name(text.font);
    out += ' ';
    put(out, text.font_size);
    put_op(out, "Tf");
    // Raises the glyphs above the baseline set by the matrix, by 2.4 for a line height of 12.
    put(out, 0.2 * text.line_height);
    put_op(out, "Ts");
    put(out, text.line_height);
    put_op(out, "TL");
    put(out, mode);
    put_op(out, "Tr");
    put_matrix(out, text.transform);
    put_op(out, "Tm");
    bool first = true;
    for (const std::string& line : text.lines) {
        if (line.empty())
            continue;
        // T* moves down by the TL leading, so it comes before each written line but the first.
        // Skipped empty lines take up no height.
        if (!first)
            put_op(out, "T*");
        first = false;
        put_hex(out, line);
        put_op(out, "Tj");
    }
    put_op(out, "ET");
    put_op(out, "Q");
}
