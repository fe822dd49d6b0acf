// The drawing primitives the engine's own appearance generators compose
// their content from. Each writer returns content-stream operators in page
// coordinates (the appearance's matrix is the identity, its box the Rect).
// Numbers never depend on the process locale.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_APPEARANCE_H
#define KESTROVA_PDFSDK_PDF_ANNOT_APPEARANCE_H

#include <mupdf/pdf.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ApPoint {
    float x = 0;
    float y = 0;
};

struct ApRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// Kinds: 0 transparent, 1 gray, 2 RGB, 3 CMYK.
struct ApColor {
    int kind = 0;
    float c[4] = {0, 0, 0, 0};
    bool present() const noexcept { return kind != 0; }
};

// An integral value as an integer, else fixed with n decimals and the
// trailing zeros (and a bare point) removed.
std::string format_number(float value, int decimals);
// The stream's default form: 6 significant digits as %g writes them.
std::string format_general(float value);

// One number gray, three RGB, four CMYK, anything else transparent.
ApColor read_color(fz_context* ctx, pdf_obj* array);
// "... g\n" / "... rg\n" / "... k\n" (upper case for a stroke); nothing
// for a transparent colour.
std::string color_operator(const ApColor& color, bool stroke);

// The segment from prev ends at end and the named ending is drawn there;
// a name outside the known ones writes nothing at all.
std::string write_line_ending(ApPoint prev, ApPoint end, std::string_view name, float width);
std::string write_polyline_path(const std::vector<float>& vertices, float width, const ApColor& stroke,
                                const std::vector<float>* dash, const ApColor& fill, bool closed);
std::string write_polyline_with_endings(const std::vector<float>& vertices, float width, const ApColor& stroke,
                                        const std::vector<float>* dash, const std::vector<std::string>* endings);
std::string write_callout_line(const std::vector<float>& points, std::string_view ending, const ApColor& stroke,
                               float width);
std::string write_rect(const ApRect& rect, const ApColor& fill, const ApColor& stroke, float width);

// Bumps along a closed polygon; an intensity of 0 or less draws its
// straight edges instead.
std::string write_cloud_border(const std::vector<float>& vertices, float width, const ApColor& stroke,
                               const ApColor& fill, float intensity);
std::vector<ApPoint> densify_cloud_points(const std::vector<float>& vertices, float radius, float spacing);
bool is_clockwise(const std::vector<float>& vertices);

// The angle from b - a to d - c in [0, 2 pi).
float angle_between(ApPoint a, ApPoint b, ApPoint c, ApPoint d);
// The first crossing of the segment with the box's edges, or none.
std::optional<ApPoint> segment_box_crossing(ApPoint from, ApPoint to, const ApRect& box);

// The "font: NAME SIZEpt" part of a rich-text style string; size is set
// to 0 first.
std::optional<std::string> parse_style_font(const std::string& style, float& size);
// A name as a style string writes it, with its #xx escapes decoded.
std::string decode_name_escapes(const std::string& name);
// The "color:#RRGGBB" part; raises 1 when no hexadecimal digit follows.
std::optional<ApColor> parse_style_color(const std::string& style);

#endif // KESTROVA_PDFSDK_PDF_ANNOT_APPEARANCE_H
