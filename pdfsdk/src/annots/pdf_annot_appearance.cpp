#include "annots/pdf_annot_appearance.h"

#include "api/pdf_exception.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// More bumps than this on one edge draw nothing a reader could tell apart
// and would let a tiny intensity run without bound.
constexpr int kMaxBumpsPerEdge = 1000;

ApPoint add(ApPoint a, ApPoint b) noexcept { return {a.x + b.x, a.y + b.y}; }
ApPoint sub(ApPoint a, ApPoint b) noexcept { return {a.x - b.x, a.y - b.y}; }
ApPoint mul(ApPoint a, float s) noexcept { return {a.x * s, a.y * s}; }
float length(ApPoint a) noexcept { return std::hypot(a.x, a.y); }

ApPoint unit(ApPoint a) noexcept
{
    const float len = length(a);
    return len < 0.0001f ? a : ApPoint{a.x / len, a.y / len};
}

std::string point_text(ApPoint p, const char* op)
{
    return format_general(p.x) + " " + format_general(p.y) + op;
}

std::string point_fixed(ApPoint p)
{
    return format_number(p.x, 6) + " " + format_number(p.y, 6) + " ";
}

ApPoint vertex(const std::vector<float>& v, std::size_t i) noexcept
{
    return {v[2 * i], v[2 * i + 1]};
}

struct PathPoint {
    ApPoint p;
    bool move;
};

// Appends an arc as equal cubic pieces, one up to 1.1 quarter turns;
// a non-empty path continues from its last point. The control points lie
// on the tangents at sin(step) (sqrt(4 + 3 tan^2(step / 2)) - 1) / 3 of
// the radius.
void append_arc(std::vector<PathPoint>& path, ApPoint c, float r, float start, float sweep)
{
    // Sweeps here are at most a turn and a curl; numbers from a file may
    // be anything.
    if (!std::isfinite(sweep) || !std::isfinite(start) || std::fabs(sweep) > 4 * kPi)
        return;
    const float quarters = std::fabs(sweep) * 2 / kPi;
    const int pieces = quarters < 1.1f ? 1 : static_cast<int>(std::ceil(quarters));
    const float step = sweep / static_cast<float>(pieces);
    const float half_tan = std::tan(step / 2);
    const float k = std::sin(step) * (std::sqrt(4 + 3 * half_tan * half_tan) - 1) * 0.333f;
    float a = start;
    ApPoint p0 = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    if (path.empty())
        path.push_back({p0, true});
    for (int i = 0; i < pieces; ++i) {
        const float b = a + step;
        const ApPoint p3 = {c.x + r * std::cos(b), c.y + r * std::sin(b)};
        path.push_back({{p0.x - k * r * std::sin(a), p0.y + k * r * std::cos(a)}, false});
        path.push_back({{p3.x + k * r * std::sin(b), p3.y - k * r * std::cos(b)}, false});
        path.push_back({p3, false});
        p0 = p3;
        a = b;
    }
}

std::vector<PathPoint> cloud_path(const std::vector<ApPoint>& centres, float r, float curl)
{
    std::vector<PathPoint> path;
    if (centres.size() == 1) {
        append_arc(path, centres[0], r, 0, 2 * kPi);
        return path;
    }
    ApPoint prev = centres.back();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const ApPoint c = centres[i];
        const ApPoint next = centres[(i + 1) % centres.size()];
        const ApPoint back = sub(c, prev);
        float a0 = kPi - std::acos(std::clamp(length(back) / (2 * r), -1.0f, 1.0f)) + std::atan2(back.y, back.x);
        const ApPoint tip = {c.x + r * std::cos(a0) - next.x, c.y + r * std::sin(a0) - next.y};
        if (tip.x * tip.x + tip.y * tip.y <= r * r)
            continue;
        const ApPoint ahead = sub(next, c);
        const float a1 = std::acos(std::clamp(length(ahead) / (2 * r), -1.0f, 1.0f)) + std::atan2(ahead.y, ahead.x) - curl;
        if (a0 < a1)
            a0 += 2 * kPi;
        append_arc(path, c, r, a0, a1 - a0);
        append_arc(path, c, r, a1, curl);
        prev = c;
    }
    return path;
}

bool is_hex(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string format_number(float value, int decimals)
{
    if (std::isfinite(value) && std::fabs(value) < 2147483647.0f && value == std::trunc(value))
        return std::to_string(static_cast<std::int32_t>(value));
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed,
                                   decimals);
    if (ec != std::errc())
        return "0";
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string format_general(float value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

ApColor read_color(fz_context* ctx, pdf_obj* array)
{
    ApColor out;
    fz_guard(ctx, "read_color", kPdfErrorUnknown, [&]() noexcept {
        if (!pdf_is_array(ctx, array))
            return;
        const int n = pdf_array_len(ctx, array);
        if (n != 1 && n != 3 && n != 4)
            return;
        out.kind = n == 1 ? 1 : n == 3 ? 2 : 3;
        for (int i = 0; i < n; ++i)
            out.c[i] = pdf_array_get_real(ctx, array, i);
    });
    return out;
}

std::string color_operator(const ApColor& color, bool stroke)
{
    const int n = color.kind == 1 ? 1 : color.kind == 2 ? 3 : color.kind == 3 ? 4 : 0;
    if (n == 0)
        return {};
    std::string out;
    for (int i = 0; i < n; ++i)
        out += format_general(color.c[i]) + " ";
    const char* op = n == 1 ? "g" : n == 3 ? "rg" : "k";
    std::string name = op;
    if (stroke)
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    return out + name + "\n";
}

std::string write_line_ending(ApPoint prev, ApPoint end, std::string_view name, float width)
{
    const ApPoint d = unit(sub(end, prev));
    const ApPoint n = {d.y, -d.x};
    const float s = 6 * width;
    const float half = s / 2;
    auto arrow = [&](ApPoint base) {
        const float h = s * std::tan(0.5235987901687622f);
        return point_text(add(base, mul(n, h)), " m\n") + point_text(end, " l\n") + point_text(sub(base, mul(n, h)), " l\n");
    };
    const ApPoint back = sub(end, mul(d, half));
    if (name == "None")
        return point_text(end, " l\n") + "S\n";
    if (name == "OpenArrow")
        return point_text(end, " l\n") + arrow(sub(end, mul(d, s))) + "S\n";
    if (name == "ClosedArrow") {
        const ApPoint base = sub(end, mul(d, s));
        return point_text(base, " l\n") + arrow(base) + "b\n";
    }
    if (name == "ROpenArrow")
        return point_text(end, " l\n") + arrow(add(end, mul(d, s))) + "S\n";
    if (name == "RClosedArrow")
        return point_text(end, " l\n") + arrow(add(end, mul(d, s))) + "b\n";
    if (name == "Square") {
        const ApPoint f = mul(d, half), g = mul(n, half);
        return point_text(back, " l\n") + point_text(sub(add(end, f), g), " m\n") + point_text(add(add(end, f), g), " l\n") +
               point_text(add(sub(end, f), g), " l\n") + point_text(sub(sub(end, f), g), " l\n") + "b\n";
    }
    if (name == "Circle") {
        const float k = 0.5523f * half;
        const ApPoint f = mul(d, half), g = mul(n, half), kd = mul(d, k), kn = mul(n, k);
        const ApPoint front = add(end, f), side = add(end, g), rear = sub(end, f), other = sub(end, g);
        auto curve = [&](ApPoint c1, ApPoint c2, ApPoint to) {
            return point_text(c1, " ") + point_text(c2, " ") + point_text(to, " c\n");
        };
        return point_text(back, " l\n") + point_text(front, " m\n") + curve(add(front, kn), add(side, kd), side) +
               curve(sub(side, kd), add(rear, kn), rear) + curve(sub(rear, kn), sub(other, kd), other) +
               curve(add(other, kd), sub(front, kn), front) + "b \n";
    }
    if (name == "Diamond")
        return point_text(back, " l\n") + point_text(add(end, mul(d, half)), " m\n") + point_text(add(end, mul(n, half)), " l\n") +
               point_text(sub(end, mul(d, half)), " l\n") + point_text(sub(end, mul(n, half)), " l\n") + "b\n";
    if (name == "Butt")
        return point_text(end, " l\n") + point_text(sub(end, mul(n, half)), " m\n") + point_text(add(end, mul(n, half)), " l\n") +
               "s\n";
    if (name == "Slash") {
        const float c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
        const ApPoint u = {d.y * c30 - d.x * s30, -(d.x * c30 + d.y * s30)};
        return point_text(end, " l\n") + point_text(sub(end, mul(u, half)), " m\n") + point_text(add(end, mul(u, half)), " l\n") +
               "s\n";
    }
    return {};
}

std::string write_polyline_path(const std::vector<float>& vertices, float width, const ApColor& stroke,
                                const std::vector<float>* dash, const ApColor& fill, bool closed)
{
    if (vertices.size() < 4)
        return {};
    const bool stroking = width > 0 && stroke.present();
    const bool filling = closed && fill.present();
    if (!stroking && !filling)
        return {};
    std::string out;
    if (stroking)
        out += color_operator(stroke, true);
    if (filling)
        out += color_operator(fill, false);
    if (stroking) {
        out += format_number(width, 6) + " w\n";
        if (dash && !dash->empty()) {
            out += "[";
            for (std::size_t i = 0; i < dash->size() && i < 10; ++i)
                out += format_number((*dash)[i], 6) + " ";
            out += "] 0 d\n";
        }
    }
    const std::size_t count = vertices.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const ApPoint p = vertex(vertices, i);
        out += format_number(p.x, 6) + " " + format_number(p.y, 6) + (i == 0 ? " m\n" : " l\n");
    }
    if (closed)
        out += "h\n";
    out += stroking && filling ? "B\n" : stroking ? "S\n" : "f\n";
    return out;
}

std::string write_polyline_with_endings(const std::vector<float>& vertices, float width, const ApColor& stroke,
                                        const std::vector<float>* dash, const std::vector<std::string>* endings)
{
    std::string out = write_polyline_path(vertices, width, stroke, dash, ApColor{}, false);
    if (!endings || vertices.size() < 4)
        return out;
    const std::size_t count = vertices.size() / 2;
    auto name = [&](std::size_t i) { return i < endings->size() && !(*endings)[i].empty() ? (*endings)[i] : "None"; };
    const ApPoint first = vertex(vertices, 0), second = vertex(vertices, 1);
    const ApPoint last = vertex(vertices, count - 1), before = vertex(vertices, count - 2);
    out += point_text(second, " m\n") + write_line_ending(second, first, name(0), width);
    out += point_text(before, " m\n") + write_line_ending(before, last, name(1), width);
    return out;
}

std::string write_callout_line(const std::vector<float>& points, std::string_view ending, const ApColor& stroke,
                               float width)
{
    if (points.size() < 4)
        return {};
    const std::size_t count = points.size() / 2;
    std::string out = color_operator(stroke, true) + format_general(width) + " w ";
    out += point_text(vertex(points, count - 1), " m\n");
    for (std::size_t i = count - 1; i-- > 1;)
        out += point_text(vertex(points, i), " l\n");
    const ApPoint first = vertex(points, 0), second = vertex(points, 1);
    const ApPoint mid = mul(add(first, second), 0.5f);
    out += point_text(mid, " l\n") + "S\n" + point_text(mid, " m\n");
    out += write_line_ending(mid, first, ending.empty() ? "None" : ending, width);
    return out;
}

std::string write_rect(const ApRect& rect, const ApColor& fill, const ApColor& stroke, float width)
{
    const bool filling = fill.present();
    const bool stroking = stroke.present() && width > 0;
    std::string out = color_operator(fill, false) + color_operator(stroke, true);
    if (stroking)
        out += format_number(width, 6) + " w ";
    const float c = stroking ? width : 0;
    out += format_number(rect.left + c / 2, 6) + " " + format_number(rect.bottom + c / 2, 6) + " " +
           format_number(rect.right - rect.left - c, 6) + " " + format_number(rect.top - rect.bottom - c, 6) + " re ";
    out += filling && stroking ? "b" : filling ? "f" : stroking ? "s" : "n";
    return out + "\n";
}

bool is_clockwise(const std::vector<float>& vertices)
{
    const std::size_t count = vertices.size() / 2;
    if (count < 3)
        return false;
    std::size_t low = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const ApPoint p = vertex(vertices, i), b = vertex(vertices, low);
        if (p.y < b.y || (std::fabs(p.y - b.y) < 0.0001f && p.x > b.x))
            low = i;
    }
    const ApPoint a = vertex(vertices, (low + count - 1) % count);
    const ApPoint b = vertex(vertices, low);
    const ApPoint c = vertex(vertices, (low + 1) % count);
    const ApPoint ab = sub(b, a), ac = sub(c, a);
    return ab.x * ac.y - ab.y * ac.x < 0;
}

std::vector<ApPoint> densify_cloud_points(const std::vector<float>& vertices, float radius, float spacing)
{
    std::vector<ApPoint> out;
    const float step = 2 * radius * spacing;
    const std::size_t count = vertices.size() / 2;
    if (!(step > 0) || !std::isfinite(step) || count == 0)
        return out;
    ApPoint start = vertex(vertices, count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const ApPoint end = vertex(vertices, i);
        const float len = length(sub(end, start));
        if (len < 0.0001f || !std::isfinite(len))
            continue;
        const float parts = std::ceil((len - 0.01f * step) / step);
        const int k = std::clamp(static_cast<int>(std::min(parts, static_cast<float>(kMaxBumpsPerEdge))), 1,
                                 kMaxBumpsPerEdge);
        for (int j = 0; j < k; ++j)
            out.push_back(add(start, mul(sub(end, start), static_cast<float>(j) / static_cast<float>(k))));
        start = end;
    }
    if (!is_clockwise(vertices))
        std::reverse(out.begin(), out.end());
    return out;
}

std::string write_cloud_border(const std::vector<float>& vertices, float width, const ApColor& stroke,
                               const ApColor& fill, float intensity)
{
    // No bumps to draw: the polygon's own edges.
    if (!(intensity > 0))
        return write_polyline_path(vertices, width, stroke, nullptr, fill, true);
    const float r = intensity * 4.25f * (width > 0 ? width : 1);
    const bool stroking = width > 0 && stroke.present();
    const bool filling = fill.present();
    if ((!stroking && !filling) || vertices.size() < 4)
        return {};
    const std::vector<ApPoint> centres = densify_cloud_points(vertices, r, 0.8333333f);
    if (centres.empty())
        return {};
    std::string out;
    if (filling)
        out += color_operator(fill, false);
    if (stroking)
        out += color_operator(stroke, true) + format_number(width, 6) + " w\n";
    const std::vector<PathPoint> path = cloud_path(centres, r, 22.5f * kPi / 180);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].move) {
            out += point_fixed(path[i].p) + "m\n";
        } else if (i + 2 < path.size()) {
            out += point_fixed(path[i].p) + point_fixed(path[i + 1].p) + point_fixed(path[i + 2].p) + "c\n";
            i += 2;
        }
    }
    out += "h \n";
    out += stroking && filling ? "B\n" : stroking ? "S\n" : "f\n";
    return out;
}

float angle_between(ApPoint a, ApPoint b, ApPoint c, ApPoint d)
{
    const ApPoint u = unit(sub(b, a)), v = unit(sub(d, c));
    float angle = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
    if (angle < 0)
        angle += 2 * kPi;
    return angle;
}

std::optional<ApPoint> segment_box_crossing(ApPoint from, ApPoint to, const ApRect& box)
{
    const ApPoint corners[4] = {{box.left, box.bottom}, {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}};
    const ApPoint r = sub(to, from);
    for (int i = 0; i < 4; ++i) {
        const ApPoint q = corners[i];
        const ApPoint s = sub(corners[(i + 1) % 4], q);
        const float denom = r.x * s.y - r.y * s.x;
        const ApPoint qp = sub(q, from);
        if (std::fabs(denom) < 1e-9f) {
            if (std::fabs(qp.x * r.y - qp.y * r.x) < 1e-9f)
                return std::nullopt;
            continue;
        }
        const float t = (qp.x * s.y - qp.y * s.x) / denom;
        const float u = (qp.x * r.y - qp.y * r.x) / denom;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            return add(from, mul(r, t));
    }
    return std::nullopt;
}

std::optional<std::string> parse_style_font(const std::string& style, float& size)
{
    size = 0;
    const std::size_t at = style.find("font: ");
    if (at == std::string::npos || at + 6 > style.size())
        return std::nullopt;
    const std::size_t space = style.find(' ', at + 6);
    if (space == std::string::npos)
        return std::nullopt;
    const std::size_t pt = style.find("pt", space);
    if (pt != std::string::npos) {
        float value = 0;
        const char* first = style.data() + space + 1;
        if (std::from_chars(first, style.data() + pt, value).ec == std::errc())
            size = value;
    }
    return style.substr(at + 6, space - at - 6);
}

std::string decode_name_escapes(const std::string& name)
{
    auto hex_value = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const int high = name[i] == '#' && i + 2 < name.size() ? hex_value(name[i + 1]) : -1;
        const int low = high >= 0 ? hex_value(name[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += name[i];
        }
    }
    // A name cannot hold a NUL: such an escape names nothing.
    return out.find('\0') == std::string::npos ? out : name;
}

std::optional<ApColor> parse_style_color(const std::string& style)
{
    const std::size_t at = style.find("color:#");
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t first = at + 7;
    if (first >= style.size() || !is_hex(style[first]))
        KV_PDF_RAISE("parse_style_color", kPdfErrorUnknown);
    std::size_t end = first;
    while (end < style.size() && end < first + 6 && is_hex(style[end]))
        ++end;
    unsigned value = 0;
    std::from_chars(style.data() + first, style.data() + end, value, 16);
    ApColor out;
    out.kind = 2;
    out.c[0] = static_cast<float>((value >> 16) & 0xff) / 255.0f;
    out.c[1] = static_cast<float>((value >> 8) & 0xff) / 255.0f;
    out.c[2] = static_cast<float>(value & 0xff) / 255.0f;
    return out;
}
