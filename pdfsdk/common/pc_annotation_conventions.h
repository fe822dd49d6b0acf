// The dictionary form of the application's annotations, written and read
// alike by every back-end through pc_dictionary. Writers write one form,
// but for the engine back-end's dates and free-text DA (see pc_date_form,
// pc_free_text_entries); readers accept either, and the forms older writers
// left (BS S /S for an empty dash).
#ifndef KESTROVA_PDFSDK_PC_ANNOTATION_CONVENTIONS_H
#define KESTROVA_PDFSDK_PC_ANNOTATION_CONVENTIONS_H

#include "pc_date.h"
#include "pc_dictionary.h"
#include "pc_values.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class pc_annotation_kind {
    Unknown, Rectangle, RedactionPreview, Ellipse, Line, PolyLine, Polygon, Path,
    TextHighlight, TextRedactionPreview, TextUnderline, TextStrikeout, TextSquiggly,
    FreeText, FreeTextCallout, Note, Link, Snapshot, EraseContent, RichMedia, Widget,
};

// The kind of a stored annotation: the subtype first, then its mark.
pc_annotation_kind pc_read_annotation_kind(const pc_dictionary& annot);
// Type /Annot, the subtype and the mark of the kind (Widget and Unknown write
// nothing).
void pc_write_annotation_kind(pc_dictionary& annot, pc_annotation_kind kind);

// Rectangles as [MinX MinY MaxX MaxY]; none when shorter than four numbers.
std::optional<pc_rect> pc_read_rect(const pc_dictionary& dict, std::string_view key);
void pc_write_rect(pc_dictionary& dict, std::string_view key, const pc_rect& rect);

// Colour component to byte: throws pc_argument_error("Value must be between
// 0 and 1.", "value") outside [0, 1]; rounds half up.
std::uint8_t pc_component_to_byte(double component);
// Opacity read back: above 1 a percentage; clamped to [0, 1].
double pc_normalize_opacity(double opacity);
// C/CA-style pairs: the RGB array under color_key, the alpha under
// opacity_key. Reading gives no colour (all zero) when the array is absent
// or empty; a missing opacity reads as default_opacity.
void pc_write_color(pc_dictionary& dict, std::string_view color_key, std::string_view opacity_key,
                    const pc_rgba& color);
pc_rgba pc_read_color(const pc_dictionary& dict, std::string_view color_key,
                      std::string_view opacity_key, double default_opacity = 1.0);

struct pc_common_entries {
    pc_rect bounds;
    std::string contents;
    std::string id;
    std::optional<pc_date> modified;
    std::optional<pc_date> created;
    double rotation_radians = 0; // written as Rotation, never read back
    pc_date_form date_form = pc_date_form::closed; // how M and CreationDate are written
    friend bool operator==(const pc_common_entries&, const pc_common_entries&) = default;
};
// M is written in the CreationDate form; CreationDate only when present.
void pc_write_common(pc_dictionary& annot, const pc_common_entries& entries);
// Single common entries, for edits that change one of them.
void pc_write_contents(pc_dictionary& annot, std::string_view contents);
void pc_write_id(pc_dictionary& annot, std::string_view id);
void pc_write_modified(pc_dictionary& annot, const pc_date& modified, pc_date_form form = pc_date_form::closed);
// Rotation is not read (it comes from the appearance); rotation_radians is 0.
pc_common_entries pc_read_common(const pc_dictionary& annot);
// The stored Rotation for an angle in radians: brought into [0, 2π), negated,
// in degrees.
double pc_rotation_degrees(double radians);

struct pc_group {
    // Member form: the primary's dictionary is referenced from IRT.
    std::string primary_id;
    std::vector<std::string> member_ids;
    friend bool operator==(const pc_group&, const pc_group&) = default;
};
struct pc_markup_entries {
    std::string author;
    double opacity = 1;
    friend bool operator==(const pc_markup_entries&, const pc_markup_entries&) = default;
};
void pc_write_markup(pc_dictionary& annot, const pc_markup_entries& entries);
pc_markup_entries pc_read_markup(const pc_dictionary& annot);
// RT /Group and IRT = the primary's indirect dictionary.
void pc_write_group_member(pc_dictionary& annot, const pc_dictionary& primary);
// GroupNesting [ (Group) /id1 /id2 ... ].
void pc_write_group_primary(pc_dictionary& annot, const std::vector<std::string>& member_ids);
// Members from GroupNesting, else the member form; none when in no group.
std::optional<pc_group> pc_read_group(const pc_dictionary& annot);

// Shape borders: BS W, a dash as BS S /D with D (written only when the
// record has a pattern, an empty one as an empty D), BS CustomBorderStyle.
struct pc_border {
    double width = 1;
    std::optional<std::vector<double>> dash;
    std::string custom_style; // "Undefined", "None" or "Cloud"; empty writes none
    friend bool operator==(const pc_border&, const pc_border&) = default;
};
void pc_write_border(pc_dictionary& annot, const pc_border& border);
// Width never below 0; the dash is BS D when BS S is /D ([3 3] without a D
// array), else empty (BS S /S is how an empty dash was also written).
// Without BS, the width and dash of a Border array of three or more.
pc_border pc_read_border(const pc_dictionary& annot);
// BE S /C (cloudy) or /S, with BE I.
void pc_write_border_effect(pc_dictionary& annot, bool cloudy, double intensity);
bool pc_read_cloudy(const pc_dictionary& annot);

enum class pc_line_end { None, Square, Circle, Diamond, ArrowOpen, ArrowOpenReversed, ArrowClosed,
                         ArrowClosedReversed, Butt, Slash };
// Throws pc_argument_error naming "style" for a value outside the enumeration.
std::string pc_line_end_name(pc_line_end style);
// Unknown names give None.
pc_line_end pc_line_end_from_name(std::string_view name);

struct pc_line_entries {
    pc_point start, end;
    pc_line_end start_style = pc_line_end::None;
    pc_line_end end_style = pc_line_end::None;
    std::string pattern_name; // LinePatternName; empty when none
    friend bool operator==(const pc_line_entries&, const pc_line_entries&) = default;
};
void pc_write_line(pc_dictionary& annot, const pc_line_entries& entries);
// None when L is not four numbers.
std::optional<pc_line_entries> pc_read_line(const pc_dictionary& annot);

struct pc_poly_entries {
    std::vector<pc_point> vertices;
    bool polygon = false;
    bool has_measure = false;
    bool show_total_length = false;   // Cap
    bool show_segment_lengths = true; // Segments
    std::string pattern_name;         // polylines only
    friend bool operator==(const pc_poly_entries&, const pc_poly_entries&) = default;
};
// Vertices, L (first and last vertex), IT, Cap and Segments with a measure.
void pc_write_poly(pc_dictionary& annot, const pc_poly_entries& entries);
pc_poly_entries pc_read_poly(const pc_dictionary& annot, bool polygon);

// QuadPoints in the order p4 p3 p1 p2; quads beyond the regions already
// stored are zeroed, not dropped. Reading skips an incomplete last quad.
void pc_write_quads(pc_dictionary& annot, const std::vector<pc_quad>& regions);
std::vector<pc_quad> pc_read_quads(const pc_dictionary& annot);

// The DA string of free text: "R G B RG  R G B rg  /Font Size Tf", or the
// fill colour alone ("R G B  rg  /Font Size Tf") without with_stroke.
std::string pc_free_text_da(const pc_rgba& text_color, std::string_view font_name, double font_size,
                            bool with_stroke = true);
struct pc_da {
    pc_rgba color; // alpha 255
    std::string font_name;
    double font_size = 0;
    friend bool operator==(const pc_da&, const pc_da&) = default;
};
// Reads the kit form and the rg-only form; none when no Tf is found.
std::optional<pc_da> pc_parse_da(std::string_view da);

enum class pc_number_format_kind { Decimal, Fraction, Round, Truncate };
struct pc_number_format {
    double multiplier = 1;
    std::string units = "mm";
    std::optional<std::string> prefix;
    std::optional<std::string> suffix;
    bool is_prefix = false;
    double precision = 16;
    pc_number_format_kind format = pc_number_format_kind::Decimal;
    friend bool operator==(const pc_number_format&, const pc_number_format&) = default;
};
struct pc_measure {
    std::optional<std::string> ratio_label;
    std::optional<std::vector<pc_number_format>> x, y, distance, area, volume;
    friend bool operator==(const pc_measure&, const pc_measure&) = default;
};
void pc_write_number_format(pc_dictionary& dict, const pc_number_format& format);
pc_number_format pc_read_number_format(const pc_dictionary& dict);
// Absent lists are left out; Y and V only when not empty.
void pc_write_measure(pc_dictionary& dict, const pc_measure& measure);
// Y defaults to X.
pc_measure pc_read_measure(const pc_dictionary& dict);

#endif // KESTROVA_PDFSDK_PC_ANNOTATION_CONVENTIONS_H
