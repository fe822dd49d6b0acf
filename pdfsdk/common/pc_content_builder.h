// Content text of the appearance streams the app draws: paths, images and
// text runs, each in a q/Q of its own, with the ExtGState resources their
// opacities and blending need. Both back-ends write appearances through it,
// so a mark looks the same whichever of them made it.
#ifndef KESTROVA_PDFSDK_PC_CONTENT_BUILDER_H
#define KESTROVA_PDFSDK_PC_CONTENT_BUILDER_H

#include "pc_values.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct pc_matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    friend bool operator==(const pc_matrix&, const pc_matrix&) = default;
};

enum class pc_segment_kind : std::uint8_t { Line, Cubic, Quadratic, Arc };

// One segment from the current point to `point`. A cubic uses both
// controls, a quadratic only control1; an arc is an SVG elliptical arc.
struct pc_segment {
    pc_segment_kind kind = pc_segment_kind::Line;
    pc_point point;
    pc_point control1;
    pc_point control2;
    double radius_x = 0;
    double radius_y = 0;
    double rotation_degrees = 0;
    bool large_arc = false;
    bool clockwise = false;
};

struct pc_figure {
    pc_point start;
    bool closed = false;
    std::vector<pc_segment> segments;
};

enum class pc_fill_rule : std::uint8_t { EvenOdd, NonZero };
// Values are the PDF's J and j operands.
enum class pc_line_cap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };
enum class pc_line_join : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };

// What paths and text share. A colour with alpha 0 switches its painting
// off; any other alpha becomes an opacity.
struct pc_content_paint {
    double stroke_thickness = 1;
    pc_rgba stroke;
    pc_rgba fill;
    double miter_limit = 10;
    pc_line_cap cap = pc_line_cap::Butt;
    pc_line_join join = pc_line_join::Miter;
    // In units of the stroke thickness; empty for a solid line.
    std::vector<double> dashes;
    bool multiply = false;
    pc_matrix transform;
};

struct pc_content_path : pc_content_paint {
    std::vector<pc_figure> figures;
    pc_fill_rule fill_rule = pc_fill_rule::EvenOdd;
};

// An image XObject drawn at (0, 0) with its pixel size.
struct pc_content_image {
    std::string name; // its resource name, without the slash
    int width = 0;
    int height = 0;
    double opacity = 1;
};

// Text drawn with a font resource. `lines` are glyph codes of that font as
// the caller encoded them (two bytes each for an Identity-H font); empty
// lines are skipped. `transform` is the text matrix.
struct pc_content_text : pc_content_paint {
    std::string font; // its resource name, without the slash
    double font_size = 12;
    double line_height = 12;
    std::vector<std::string> lines;
};

struct pc_ext_gstate {
    std::string name;
    double stroke_alpha = 1;
    double fill_alpha = 1;
    bool multiply = false;
    friend bool operator==(const pc_ext_gstate&, const pc_ext_gstate&) = default;
};

// The content text and the resources it names.
struct pc_content {
    std::string bytes;
    std::vector<pc_ext_gstate> ext_gstates;
    std::vector<std::string> fonts;
    std::vector<std::string> images;
};

class pc_content_builder {
public:
    void add_path(const pc_content_path& path);
    void add_image(const pc_content_image& image);
    void add_text(const pc_content_text& text);

    const pc_content& content() const { return _content; }
    pc_content take() { return std::move(_content); }

private:
    std::string gstate(double stroke_alpha, double fill_alpha, bool multiply);
    void paint_state(const pc_content_paint& paint, bool stroking, bool filling, bool dashed);
    void remember(std::vector<std::string>& names, const std::string& name);

    pc_content _content;
};

// Text split at "\n" and "\r\n" with the empty pieces dropped.
std::vector<std::string> pc_split_text_lines(std::string_view text);

// An elliptical arc from `from` as cubic Béziers (controls and end, three
// points per curve), by the SVG rules: equal ends draw nothing, a zero
// radius draws a straight line, radii too small for the ends are scaled up.
std::vector<pc_point> pc_arc_to_cubics(pc_point from, const pc_segment& arc);

// A name as PDF content writes it, with the slash and #xx escapes.
std::string pc_content_name(std::string_view name);

#endif // KESTROVA_PDFSDK_PC_CONTENT_BUILDER_H
