/*
 * Converts between plain entry structs and the entries of PDF annotation dictionaries, mostly as
 * pairs of a writer and a reader for one group of keys. The functions keep no state between calls:
 * everything lives in the dictionary passed in, and the two constant tables map enumerators to PDF
 * names. Readers mostly answer missing or damaged entries with a default or an empty optional,
 * while a few conversions throw pc_argument_error on values out of range. A caller combines the
 * groups it needs, for example kind, common, markup and line entries for one annotation. Measure
 * dictionaries are filled separately by pc_write_measure, and pc_read_poly merely looks for their
 * presence.
 */
#include "pc_annotation_conventions.h"

#include "pc_number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

struct kind_row {
    pc_annotation_kind kind;
    const char* subtype;
};

// Square, Highlight and FreeText each appear twice, so subtype alone does not identify a kind.
// Keep the array size equal to the number of rows: a spare row would hold a null subtype, which
// must not be compared with a string.
constexpr std::array<kind_row, 20> kind_rows{{
    {pc_annotation_kind::Rectangle, "Square"},
    {pc_annotation_kind::RedactionPreview, "Square"},
    {pc_annotation_kind::Ellipse, "Circle"},
    {pc_annotation_kind::Line, "Line"},
    {pc_annotation_kind::PolyLine, "PolyLine"},
    {pc_annotation_kind::Polygon, "Polygon"},
    {pc_annotation_kind::Path, "Ink"},
    {pc_annotation_kind::TextHighlight, "Highlight"},
    {pc_annotation_kind::TextRedactionPreview, "Highlight"},
    {pc_annotation_kind::TextUnderline, "Underline"},
    {pc_annotation_kind::TextStrikeout, "StrikeOut"},
    {pc_annotation_kind::TextSquiggly, "Squiggly"},
    {pc_annotation_kind::FreeText, "FreeText"},
    {pc_annotation_kind::FreeTextCallout, "FreeText"},
    {pc_annotation_kind::Note, "Text"},
    {pc_annotation_kind::Link, "Link"},
    {pc_annotation_kind::Snapshot, "Stamp"},
    {pc_annotation_kind::EraseContent, "Redact"},
    {pc_annotation_kind::RichMedia, "RichMedia"},
    {pc_annotation_kind::Widget, "Widget"},
}};

std::optional<std::string> ex_data_type(const pc_dictionary& annot)
{
    auto ex = annot.get_dictionary("ExData");
    return ex ? ex->get_name("Type") : std::nullopt;
}

void put_ex_data(pc_dictionary& annot, std::string_view type)
{
    annot.put_dictionary("ExData")->put_name("Type", type);
}

// Lenient counterpart of all_numbers: elements that are not numbers are dropped and later ones
// move down, so [1 /x 2] gives {1, 2}. Use it where a position does not have to match the stored
// index.
std::vector<double> number_values(const pc_array& array)
{
    std::vector<double> result;
    for (std::size_t i = 0; i < array.size(); ++i)
        if (auto n = array.get_number(i))
            result.push_back(*n);
    return result;
}

// Every element a number, or nothing: a damaged array is not half-read.
std::optional<std::vector<double>> all_numbers(const pc_dictionary& dict, std::string_view key)
{
    auto array = dict.get_array(key);
    if (!array)
        return std::nullopt;
    std::vector<double> result;
    for (std::size_t i = 0; i < array->size(); ++i) {
        auto n = array->get_number(i);
        if (!n)
            return std::nullopt;
        result.push_back(*n);
    }
    return result;
}

void put_number_values(pc_dictionary& dict, std::string_view key, std::initializer_list<double> values)
{
    auto array = dict.put_array(key);
    for (double v : values)
        array->push_number(v);
}

// Indexed by the numeric value of pc_line_end in both directions, so the order here must follow
// the enumerators.
constexpr std::array<const char*, 10> line_end_names{
    "None", "Square", "Circle", "Diamond", "OpenArrow", "ROpenArrow",
    "ClosedArrow", "RClosedArrow", "Butt", "Slash"};

} // namespace

// Subtypes that stand for several kinds, or need a marker, are settled first by ExData, IT or
// Subj. A missing marker is an empty optional, which compares unequal to the text, so no separate
// test is needed.
pc_annotation_kind pc_read_annotation_kind(const pc_dictionary& annot)
{
    const auto subtype = annot.get_name("Subtype").value_or("");
    if (subtype == "Square")
        return ex_data_type(annot) == "RedactionPreview" ? pc_annotation_kind::RedactionPreview
                                                         : pc_annotation_kind::Rectangle;
    if (subtype == "Highlight")
        return ex_data_type(annot) == "TextRedactionPreview" ? pc_annotation_kind::TextRedactionPreview
                                                             : pc_annotation_kind::TextHighlight;
    if (subtype == "FreeText")
        return annot.get_name("IT") == "FreeTextCallout" ? pc_annotation_kind::FreeTextCallout
                                                         : pc_annotation_kind::FreeText;
    // A stamp or redaction without the expected Subj is Unknown here and must not reach the table,
    // which would call every Stamp a Snapshot and every Redact an EraseContent.
    if (subtype == "Stamp")
        return annot.get_text("Subj") == "Snapshot" ? pc_annotation_kind::Snapshot : pc_annotation_kind::Unknown;
    if (subtype == "Redact")
        return annot.get_text("Subj") == "EraseContent" ? pc_annotation_kind::EraseContent
                                                        : pc_annotation_kind::Unknown;
    for (const auto& row : kind_rows)
        if (subtype == row.subtype)
            return row.kind;
    return pc_annotation_kind::Unknown;
}

// Unknown and Widget leave the dictionary untouched, although Widget has a table row for reading.
// The markers set in the switch are what pc_read_annotation_kind uses to separate kinds of equal
// subtype, except "Text Box", which it does not look at.
void pc_write_annotation_kind(pc_dictionary& annot, pc_annotation_kind kind)
{
    if (kind == pc_annotation_kind::Unknown || kind == pc_annotation_kind::Widget)
        return;
    annot.put_name("Type", "Annot");
    for (const auto& row : kind_rows)
        if (row.kind == kind)
            annot.put_name("Subtype", row.subtype);
    switch (kind) {
    case pc_annotation_kind::RedactionPreview: put_ex_data(annot, "RedactionPreview"); break;
    case pc_annotation_kind::TextRedactionPreview: put_ex_data(annot, "TextRedactionPreview"); break;
    case pc_annotation_kind::FreeText: annot.put_text("Subj", "Text Box"); break;
    case pc_annotation_kind::FreeTextCallout:
        annot.put_text("Subj", "Text Box");
        annot.put_name("IT", "FreeTextCallout");
        break;
    case pc_annotation_kind::Snapshot: annot.put_text("Subj", "Snapshot"); break;
    case pc_annotation_kind::EraseContent: annot.put_text("Subj", "EraseContent"); break;
    default: break;
    }
}

// One element that is not a number rejects the whole rectangle; elements after the fourth are
// ignored. The corners are taken as stored, without sorting them into minimum and maximum.
std::optional<pc_rect> pc_read_rect(const pc_dictionary& dict, std::string_view key)
{
    auto n = all_numbers(dict, key);
    if (!n || n->size() < 4)
        return std::nullopt;
    return pc_rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

void pc_write_rect(pc_dictionary& dict, std::string_view key, const pc_rect& rect)
{
    put_number_values(dict, key, {rect.min_x, rect.min_y, rect.max_x, rect.max_y});
}

std::uint8_t pc_component_to_byte(double component)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(component >= 0 && component <= 1))
        throw pc_argument_error("Value must be between 0 and 1.", "value");
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(component * 255 + 0.5);
}

// Values above 1 are taken as percentages: 50 becomes 0.5, and 150 becomes 1.5 and is then clamped
// to 1. Exactly 1 stays fully opaque and does not mean one percent.
double pc_normalize_opacity(double opacity)
{
    if (opacity > 1)
        opacity /= 100;
    return std::clamp(opacity, 0.0, 1.0);
}

void pc_write_color(pc_dictionary& dict, std::string_view color_key, std::string_view opacity_key,
                    const pc_rgba& color)
{
    put_number_values(dict, color_key, {color.r / 255.0, color.g / 255.0, color.b / 255.0});
    dict.put_number(opacity_key, color.a / 255.0);
}

// A missing, short or non-numeric colour array gives a default pc_rgba, whatever the opacity entry
// says. A numeric component outside 0 to 1 makes pc_component_to_byte throw, whereas the opacity
// is brought into range first.
pc_rgba pc_read_color(const pc_dictionary& dict, std::string_view color_key, std::string_view opacity_key,
                      double default_opacity)
{
    auto n = all_numbers(dict, color_key);
    if (!n || n->size() < 3)
        return {};
    // The default takes the same path as a stored value, so callers may pass 1 or 100 for opaque.
    const double opacity = pc_normalize_opacity(dict.get_number(opacity_key).value_or(default_opacity));
    return pc_rgba{pc_component_to_byte(opacity), pc_component_to_byte((*n)[0]), pc_component_to_byte((*n)[1]),
                   pc_component_to_byte((*n)[2])};
}

// Wraps the angle to one positive turn and negates it, so results run from -360 to 0. A quarter
// turn of pi/2 gives -90, and -pi/2 first becomes 3pi/2 and then gives -270.
double pc_rotation_degrees(double radians)
{
    double angle = std::fmod(radians, 2 * std::numbers::pi);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    const double degrees = -angle * 57.29577951308232;
    // Negating a zero angle yields -0.0, which equals 0; returning a literal 0 keeps the minus
    // sign out of the stored number.
    return degrees == 0 ? 0 : degrees;
}

void pc_write_contents(pc_dictionary& annot, std::string_view contents) { annot.put_text("Contents", contents); }
void pc_write_id(pc_dictionary& annot, std::string_view id) { annot.put_text("NM", id); }
void pc_write_modified(pc_dictionary& annot, const pc_date& modified, pc_date_form form)
{
    annot.put_string("M", pc_format_creation_date(modified, form));
}

void pc_write_common(pc_dictionary& annot, const pc_common_entries& entries)
{
    pc_write_rect(annot, "Rect", entries.bounds);
    pc_write_contents(annot, entries.contents);
    pc_write_id(annot, entries.id);
    // The two dates differ when unset: an M already in the dictionary stays as it is, while
    // CreationDate is erased.
    if (entries.modified)
        pc_write_modified(annot, *entries.modified, entries.date_form);
    if (entries.created)
        annot.put_string("CreationDate", pc_format_creation_date(*entries.created, entries.date_form));
    else
        annot.erase("CreationDate");
    annot.put_number("Rotation", pc_rotation_degrees(entries.rotation_radians));
}

pc_common_entries pc_read_common(const pc_dictionary& annot)
{
    pc_common_entries result;
    result.bounds = pc_read_rect(annot, "Rect").value_or(pc_rect{});
    result.contents = annot.get_text("Contents").value_or("");
    result.id = annot.get_text("NM").value_or("");
    if (auto m = annot.get_string("M"))
        result.modified = pc_parse_date(*m);
    if (auto c = annot.get_string("CreationDate"))
        result.created = pc_parse_date(*c);
    // Runs after both dates are read. An annotation with just a creation date therefore reports it
    // as modified too, and writing these entries back adds an M.
    if (!result.modified)
        result.modified = result.created;
    return result;
}

void pc_write_markup(pc_dictionary& annot, const pc_markup_entries& entries)
{
    annot.put_text("T", entries.author);
    annot.put_number("CA", entries.opacity);
}

// A missing CA means opaque. The value is normalised here but not in pc_write_markup, which stores
// the opacity as given.
pc_markup_entries pc_read_markup(const pc_dictionary& annot)
{
    return {annot.get_text("T").value_or(""), pc_normalize_opacity(annot.get_number("CA").value_or(1))};
}

void pc_write_group_member(pc_dictionary& annot, const pc_dictionary& primary)
{
    annot.put_name("RT", "Group");
    annot.put_reference("IRT", primary);
}

// The order of member_ids matters: pc_read_group takes the first name after the "Group" marker as
// the primary's id.
void pc_write_group_primary(pc_dictionary& annot, const std::vector<std::string>& member_ids)
{
    auto array = annot.put_array("GroupNesting");
    array->push_text("Group");
    for (const auto& id : member_ids)
        array->push_name(id);
}

// Recognises both sides of a group: the primary by its GroupNesting list, a member by RT and IRT.
// The list is tried first, and one without any names falls through to the member test. A member's
// result has an empty member_ids, since it knows only its primary.
std::optional<pc_group> pc_read_group(const pc_dictionary& annot)
{
    if (auto nesting = annot.get_array("GroupNesting"); nesting && nesting->size() > 0 &&
                                                          nesting->get_string(0) == "Group") {
        pc_group group;
        for (std::size_t i = 1; i < nesting->size(); ++i)
            if (auto name = nesting->get_name(i))
                group.member_ids.push_back(*name);
        if (!group.member_ids.empty()) {
            group.primary_id = group.member_ids.front();
            return group;
        }
    }
    // IRT has to be an indirect reference; a dictionary stored in place does not count. A primary
    // without NM still yields a group, with an empty primary_id.
    if (annot.get_name("RT") == "Group" && annot.is_reference("IRT")) {
        if (auto primary = annot.get_dictionary("IRT"))
            return pc_group{primary->get_text("NM").value_or(""), {}};
    }
    return std::nullopt;
}

void pc_write_border(pc_dictionary& annot, const pc_border& border)
{
    // An existing BS is extended, not replaced, so entries this function does not write survive.
    auto bs = annot.get_dictionary("BS");
    if (!bs)
        bs = annot.put_dictionary("BS");
    bs->put_number("W", border.width);
    if (border.dash) {
        bs->put_name("S", "D");
        auto d = bs->put_array("D");
        for (double v : *border.dash)
            d->push_number(v);
    }
    if (!border.custom_style.empty())
        bs->put_name("CustomBorderStyle", border.custom_style);
}

pc_border pc_read_border(const pc_dictionary& annot)
{
    pc_border border;
    auto bs = annot.get_dictionary("BS");
    if (!bs) {
        // The older form: Border [corner-h corner-v width [dash]], read when
        // there is no BS so a link drawn 3 wide does not read as 1.
        auto old = annot.get_array("Border");
        if (!old || old->size() < 3)
            return border;
        // Border [0 0 3 [4 2]] reads as width 3 with dash {4, 2}. A width that is not a number
        // counts as 1 and a negative one as 0; without a fourth element the dash is present but
        // empty.
        border.width = std::max(0.0, old->get_number(2).value_or(1));
        auto d = old->size() > 3 ? old->get_array(3) : nullptr;
        border.dash = d ? number_values(*d) : std::vector<double>{};
        return border;
    }
    border.width = std::max(0.0, bs->get_number("W").value_or(1));
    if (bs->get_name("S") == "D") {
        auto d = bs->get_array("D");
        // A dashed style without its D array falls back to 3 on, 3 off. Other styles get an empty
        // dash list, which differs from an unset one.
        border.dash = d ? number_values(*d) : std::vector<double>{3, 3};
    } else {
        border.dash = std::vector<double>{};
    }
    border.custom_style = bs->get_name("CustomBorderStyle").value_or("");
    return border;
}

void pc_write_border_effect(pc_dictionary& annot, bool cloudy, double intensity)
{
    auto be = annot.get_dictionary("BE");
    if (!be)
        be = annot.put_dictionary("BE");
    be->put_name("S", cloudy ? "C" : "S");
    be->put_number("I", intensity);
}

bool pc_read_cloudy(const pc_dictionary& annot)
{
    auto be = annot.get_dictionary("BE");
    return be && be->get_name("S") == "C";
}

std::string pc_line_end_name(pc_line_end style)
{
    // The cast to an unsigned type turns a negative value into a huge index, so the single upper
    // bound check covers both ends.
    const auto index = static_cast<std::size_t>(style);
    if (index >= line_end_names.size())
        throw pc_argument_error("Specified argument was out of the range of valid values.", "style");
    return line_end_names[index];
}

// Unknown or empty names become None, so a file with an unfamiliar line ending still reads, while
// pc_line_end_name throws on a bad enumerator.
pc_line_end pc_line_end_from_name(std::string_view name)
{
    for (std::size_t i = 0; i < line_end_names.size(); ++i)
        if (name == line_end_names[i])
            return static_cast<pc_line_end>(i);
    return pc_line_end::None;
}

void pc_write_line(pc_dictionary& annot, const pc_line_entries& entries)
{
    put_number_values(annot, "L", {entries.start.x, entries.start.y, entries.end.x, entries.end.y});
    auto le = annot.put_array("LE");
    le->push_name(pc_line_end_name(entries.start_style));
    le->push_name(pc_line_end_name(entries.end_style));
    // An empty pattern name removes the stored entry, so changing a line back to no pattern takes
    // effect.
    if (entries.pattern_name.empty())
        annot.erase("LinePatternName");
    else
        annot.put_string("LinePatternName", entries.pattern_name);
}

// Without four valid numbers in L there is no line. LE is optional: an end it lacks keeps the
// default of pc_line_entries, and an unknown name becomes None.
std::optional<pc_line_entries> pc_read_line(const pc_dictionary& annot)
{
    auto l = all_numbers(annot, "L");
    if (!l || l->size() < 4)
        return std::nullopt;
    pc_line_entries result;
    result.start = {(*l)[0], (*l)[1]};
    result.end = {(*l)[2], (*l)[3]};
    if (auto le = annot.get_array("LE")) {
        if (le->size() > 0)
            result.start_style = pc_line_end_from_name(le->get_name(0).value_or(""));
        if (le->size() > 1)
            result.end_style = pc_line_end_from_name(le->get_name(1).value_or(""));
    }
    result.pattern_name = annot.get_string("LinePatternName").value_or("");
    return result;
}

void pc_write_poly(pc_dictionary& annot, const pc_poly_entries& entries)
{
    auto vertices = annot.put_array("Vertices");
    for (const auto& p : entries.vertices) {
        vertices->push_number(p.x);
        vertices->push_number(p.y);
    }
    // L holds just the two end points, so vertices (0,0), (5,5), (10,0) give [0 0 10 0].
    // pc_read_poly does not use it. The emptiness test protects front() and back().
    if (!entries.vertices.empty()) {
        const auto& first = entries.vertices.front();
        const auto& last = entries.vertices.back();
        put_number_values(annot, "L", {first.x, first.y, last.x, last.y});
    }
    // This records the dimension intent but no Measure dictionary; the caller has to add that,
    // because pc_read_poly derives has_measure from it.
    if (entries.has_measure) {
        annot.put_name("IT", entries.polygon ? "PolygonDimension" : "PolyLineDimension");
        if (!entries.polygon) {
            annot.put_bool("Cap", entries.show_total_length);
            annot.put_bool("Segments", entries.show_segment_lengths);
        }
    }
    if (!entries.polygon && !entries.pattern_name.empty())
        annot.put_string("LinePatternName", entries.pattern_name);
}

pc_poly_entries pc_read_poly(const pc_dictionary& annot, bool polygon)
{
    pc_poly_entries result;
    result.polygon = polygon;
    if (auto array = annot.get_array("Vertices")) {
        auto n = number_values(*array);
        // The i + 1 bound drops a trailing x without its y: five numbers give two points.
        for (std::size_t i = 0; i + 1 < n.size(); i += 2)
            result.vertices.push_back({n[i], n[i + 1]});
    }
    result.has_measure = annot.get_dictionary("Measure") != nullptr;
    if (!polygon) {
        result.show_total_length = annot.get_bool("Cap").value_or(false);
        // The defaults differ: without the entries, segment lengths are shown and the total is
        // not.
        result.show_segment_lengths = annot.get_bool("Segments").value_or(true);
        result.pattern_name = annot.get_string("LinePatternName").value_or("");
    }
    return result;
}

void pc_write_quads(pc_dictionary& annot, const std::vector<pc_quad>& regions)
{
    // The old count must be taken before put_array starts the new array. It sets the padding
    // below: with 3 quads stored and 1 region given, 8 real numbers are followed by 16 zeros, and
    // pc_read_quads returns those as two zero quads.
    std::size_t stored = 0;
    if (auto old = annot.get_array("QuadPoints"))
        stored = old->size() / 8;
    auto array = annot.put_array("QuadPoints");
    // Points are stored as p4, p3, p1, p2. pc_read_quads undoes exactly this order, so change both
    // together.
    for (const auto& q : regions)
        for (const auto& p : {q.p4, q.p3, q.p1, q.p2}) {
            array->push_number(p.x);
            array->push_number(p.y);
        }
    for (std::size_t i = regions.size(); i < stored; ++i)
        for (int k = 0; k < 8; ++k)
            array->push_number(0);
}

std::vector<pc_quad> pc_read_quads(const pc_dictionary& annot)
{
    std::vector<pc_quad> result;
    auto array = annot.get_array("QuadPoints");
    if (!array)
        return result;
    auto n = number_values(*array);
    for (std::size_t i = 0; i + 8 <= n.size(); i += 8) {
        pc_quad q;
        q.p4 = {n[i], n[i + 1]};
        q.p3 = {n[i + 2], n[i + 3]};
        q.p1 = {n[i + 4], n[i + 5]};
        q.p2 = {n[i + 6], n[i + 7]};
        result.push_back(q);
    }
    return result;
}

// Gives "r g b  rg  /Name size Tf", with the same colour also set through RG in front when
// with_stroke is set. Alpha has no place in this string and must be stored elsewhere. The double
// spaces are harmless to pc_parse_da, which splits on runs of blanks.
std::string pc_free_text_da(const pc_rgba& c, std::string_view font_name, double font_size, bool with_stroke)
{
    const std::string rgb = pc_format_float(c.r / 255.0f) + " " + pc_format_float(c.g / 255.0f) + " " +
                            pc_format_float(c.b / 255.0f);
    const std::string font = "  /" + std::string(font_name) + " " + pc_format_number(font_size) + " Tf";
    return with_stroke ? rgb + " RG  " + rgb + " rg" + font : rgb + "  rg" + font;
}

// Operators follow their operands, so each one found looks back. In "1 0 0 rg /Helv 12 Tf", rg at
// index 3 reads tokens 0 to 2, and Tf at index 6 reads the size at 5 and the name at 4. A later
// valid operator overrides an earlier one, and without a valid Tf the result is empty even if a
// colour was found.
std::optional<pc_da> pc_parse_da(std::string_view da)
{
    std::vector<std::string> tokens;
    std::string current;
    for (char ch : da) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (!current.empty())
                tokens.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // the next token.
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    // Invariant reads: strtod would follow the locale.
    auto number = [](const std::string& t) -> std::optional<double> {
        std::istringstream in(t);
        in.imbue(std::locale::classic());
        double v = 0;
        // The eof test requires the number to use up the whole token, so "12pt" is refused instead
        // of being read as 12.
        if (!(in >> v) || !in.eof() || !std::isfinite(v))
            return std::nullopt;
        return v;
    };
    pc_da result;
    bool found_font = false;
    result.color.a = 255;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "rg" && i >= 3) {
            auto r = number(tokens[i - 3]), g = number(tokens[i - 2]), b = number(tokens[i - 1]);
            // Checked first because pc_component_to_byte throws outside 0 to 1; an invalid colour
            // is skipped and the one found so far stays.
            if (r && g && b && *r >= 0 && *r <= 1 && *g >= 0 && *g <= 1 && *b >= 0 && *b <= 1) {
                result.color.r = pc_component_to_byte(*r);
                result.color.g = pc_component_to_byte(*g);
                result.color.b = pc_component_to_byte(*b);
            }
        } else if (tokens[i] == "Tf" && i >= 2 && tokens[i - 2].size() > 1 && tokens[i - 2][0] == '/') {
            if (auto size = number(tokens[i - 1])) {
                result.font_name = tokens[i - 2].substr(1);
                result.font_size = *size;
                found_font = true;
            }
        }
    }
    if (!found_font)
        return std::nullopt;
    return result;
}

void pc_write_number_format(pc_dictionary& dict, const pc_number_format& f)
{
    dict.put_name("Type", "NumberFormat");
    dict.put_number("C", f.multiplier);
    dict.put_text("U", f.units);
    // An unset prefix or suffix is written as empty text, not left out.
    dict.put_text("PS", f.prefix.value_or(""));
    dict.put_text("SS", f.suffix.value_or(""));
    dict.put_name("O", f.is_prefix ? "P" : "S");
    dict.put_number("D", f.precision);
    // Indexed by the enumerator's value, so Decimal, Fraction, Round and Truncate must keep the
    // values 0 to 3 in that order.
    static constexpr const char* names[] = {"D", "F", "R", "T"};
    dict.put_name("F", names[static_cast<int>(f.format)]);
}

// Every entry has a fallback, so even an empty dictionary gives a usable format: factor 1, "mm",
// precision 16, decimal. Any O other than P counts as a suffix.
pc_number_format pc_read_number_format(const pc_dictionary& dict)
{
    pc_number_format f;
    f.multiplier = dict.get_number("C").value_or(1);
    f.units = dict.get_text("U").value_or("mm");
    f.prefix = dict.get_text("PS");
    f.suffix = dict.get_text("SS");
    f.is_prefix = dict.get_name("O") == "P";
    f.precision = dict.get_number("D").value_or(16);
    const auto name = dict.get_name("F").value_or("D");
    f.format = name == "F"   ? pc_number_format_kind::Fraction
               : name == "R" ? pc_number_format_kind::Round
               : name == "T" ? pc_number_format_kind::Truncate
                             : pc_number_format_kind::Decimal;
    return f;
}

namespace {

void put_formats(pc_dictionary& dict, std::string_view key, const std::vector<pc_number_format>& formats)
{
    auto array = dict.put_array(key);
    for (const auto& f : formats)
        pc_write_number_format(*array->push_dictionary(), f);
}

// A missing key gives an empty optional, while an array without dictionaries gives an empty list.
// pc_read_measure relies on the difference when it decides whether Y is absent.
std::optional<std::vector<pc_number_format>> get_formats(const pc_dictionary& dict, std::string_view key)
{
    auto array = dict.get_array(key);
    if (!array)
        return std::nullopt;
    std::vector<pc_number_format> result;
    for (std::size_t i = 0; i < array->size(); ++i)
        if (auto d = array->get_dictionary(i))
            result.push_back(pc_read_number_format(*d));
    return result;
}

} // namespace

void pc_write_measure(pc_dictionary& dict, const pc_measure& m)
{
    dict.put_name("Type", "Measure");
    dict.put_name("Subtype", "RL");
    if (m.ratio_label)
        dict.put_string("R", *m.ratio_label);
    if (m.x)
        put_formats(dict, "X", *m.x);
    if (m.distance)
        put_formats(dict, "D", *m.distance);
    if (m.area)
        put_formats(dict, "A", *m.area);
    // X, D and A are written even when their lists are empty, but Y and V only with content: an
    // empty Y array would stop the reader's fallback to X.
    if (m.y && !m.y->empty())
        put_formats(dict, "Y", *m.y);
    if (m.volume && !m.volume->empty())
        put_formats(dict, "V", *m.volume);
}

pc_measure pc_read_measure(const pc_dictionary& dict)
{
    pc_measure m;
    m.ratio_label = dict.get_text("R");
    m.x = get_formats(dict, "X");
    m.distance = get_formats(dict, "D");
    m.area = get_formats(dict, "A");
    m.y = get_formats(dict, "Y");
    // Without a Y entry both axes share the X formats. The copy is a real value in m.y, so writing
    // this measure back stores an explicit Y when the list is not empty.
    if (!m.y)
        m.y = m.x;
    m.volume = get_formats(dict, "V");
    return m;
}
