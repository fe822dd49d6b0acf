// pc_xfdf: the XFDF vocabulary both back-ends share. The tables (flag
// names, PDF key to XFDF name for writing, XFDF name to PDF key for reading),
// the text forms of values, Base64, and a bounded XML reader and writer over
// Boost property_tree. The back-ends walk their own objects and call these.
#ifndef KESTROVA_PDFSDK_PC_XFDF_H
#define KESTROVA_PDFSDK_PC_XFDF_H

#include <boost/property_tree/ptree.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class pc_dictionary;

using pc_xml_tree = boost::property_tree::ptree;

// Inputs above this are refused before they are parsed.
inline constexpr std::size_t pc_xfdf_max_input_bytes = std::size_t{256} << 20;
// Elements nested deeper than this are refused before they are parsed (the
// parser recurses per level).
inline constexpr int pc_xfdf_max_depth = 128;
inline constexpr std::string_view pc_xfdf_namespace = "http://ns.adobe.com/xfdf/";

// How a writer row turns a PDF value into XFDF.
enum class pc_xfdf_write_form {
    text,            // attribute = the text form
    number_list,     // attribute = elements joined by ","
    colour,          // attribute "#RRGGBB"
    yes_no,          // "yes" / "no"
    true_false,      // "true" / "false"
    flags,           // flag names
    word,            // a fixed word chosen by pc_xfdf_word_text
    text_element,    // a child element holding the text form
    point_list,      // a child element "x,y;x,y"
    ink_list,        // inklist with one gesture per stroke
    appearance,      // a child element: Base64 of the object XML
    rich_text,       // contents-richtext
    border_effect,   // BE: intensity, style
    border_style,    // BS: width, style, dashes
    caption_offset,  // CO: caption-offset-h, caption-offset-v
    line_points,     // L: start, end
    line_endings,    // LE: head, tail
    reply,           // IRT: the target's NM
    popup,           // the popup written inside its parent
    sound,           // not writable
};

struct pc_xfdf_writer_row {
    std::string_view key;  // PDF key
    std::string_view name; // XFDF name (the first one for rows writing two)
    pc_xfdf_write_form form;
};

// How a reader row turns an XFDF value into a PDF value.
enum class pc_xfdf_read_form {
    text,
    name,
    integer,
    real,
    boolean,
    number_list,
    colour,
    flags,
    reply,        // IRT through the target's NM
    reply_type,   // "group" Group, else R
    yes_bool,     // true for "yes"
    line_start,   // L 0,1
    line_end,     // L 2,3
    head,         // LE 0 (FreeText: LE as text)
    tail,         // LE 1
    caption_h,    // CO 0
    caption_v,    // CO 1
    symbol,       // "paragraph" P, else None
    justification,// "centered" 1, "right" 2, else 0
    highlight,    // N, I, O, P
    sound,        // refused
    intensity,    // BE/I
    style,        // BE/S
    width,        // BS/W
    dashes,       // BS/D
    appearance,   // object XML under the keys it names
    rich_text,    // RC, and Contents when missing
    ink_list,
    popup,
};

struct pc_xfdf_reader_row {
    std::string_view name; // XFDF name
    std::string_view key;  // PDF key (empty where the form decides)
    pc_xfdf_read_form form;
};

// The nine flag names, name i for bit 2^i.
const std::array<std::string_view, 9>& pc_xfdf_flag_names();
// PDF key to writer row, 47 rows, keys in byte order.
const std::map<std::string, pc_xfdf_writer_row, std::less<>>& pc_xfdf_writers();
// XFDF name to reader row, 58 rows.
const std::map<std::string, pc_xfdf_reader_row, std::less<>>& pc_xfdf_readers();

// Flags as names, lowest bit first, joined by ","; unnamed bits are dropped.
std::string pc_xfdf_flags_text(unsigned flags);
// Names cut at "," (no trimming), unknown pieces ignored.
unsigned pc_xfdf_flags_value(std::string_view text);

// "#RRGGBB" from grey (one component) or RGB (three); any other count is
// black. Components are the low eight bits of c * 255 + 0.5; none when one
// is not finite or beyond the 32-bit range.
std::optional<std::string> pc_xfdf_colour_text(std::span<const double> components);
// Three components in 0..1 from "#RRGGBB"; none when the text has fewer than
// seven characters. A character that is no hexadecimal digit counts as 0.
std::optional<std::array<double, 3>> pc_xfdf_colour_value(std::string_view text);

// Pieces joined as a point list: "," before the 2nd, 4th ... piece and ";"
// before the others after the first.
std::string pc_xfdf_point_list_text(std::span<const std::string> pieces);
// Pieces cut at "," and ";", each read as a leading number (strtod); none
// when a piece has no number at its start or one is out of range.
std::optional<std::vector<double>> pc_xfdf_number_list(std::string_view text);
// One leading number of a piece, as the number list reads it.
std::optional<double> pc_xfdf_leading_number(std::string_view piece);
// Whole values with whitespace around allowed.
std::optional<int> pc_xfdf_integer(std::string_view text);
std::optional<double> pc_xfdf_real(std::string_view text);
// "true", "false", "1", "0".
std::optional<bool> pc_xfdf_boolean(std::string_view text);

// The fixed words of the writer and the names the reader makes of them.
std::string_view pc_xfdf_justification_text(int q);          // centered, right, left
int pc_xfdf_justification_value(std::string_view text);
std::string_view pc_xfdf_highlight_text(std::string_view name); // Invert, Outline, Push, None
std::string pc_xfdf_highlight_value(std::string_view text);
std::string_view pc_xfdf_reply_type_text(std::string_view name); // group, reply
std::string_view pc_xfdf_reply_type_value(std::string_view text);
std::string_view pc_xfdf_symbol_text(std::string_view name);    // paragraph, none
std::string_view pc_xfdf_symbol_value(std::string_view text);
std::string_view pc_xfdf_border_style_text(std::string_view name); // dash, bevelled, ...
// The one-letter name of a style word; none for words shorter than two.
std::optional<std::string> pc_xfdf_style_value(std::string_view text);

// The subtype a tag names: the 28 standard subtypes by their lower-case
// form, else the tag with its first character upper-cased.
std::string pc_xfdf_subtype_from_element_name(std::string_view tag);
// The element name of a subtype: its ASCII letters lower-cased.
std::string pc_xfdf_element_name(std::string_view subtype);

// Upper-case hexadecimal, two digits a byte; none for an odd count of digits
// or a character that is no hexadecimal digit.
std::string pc_xfdf_hex_text(std::string_view bytes);
std::optional<std::string> pc_xfdf_hex_bytes(std::string_view text);

// Whether bytes can stand in an XML document as they are: UTF-8 without
// the control characters XML 1.0 forbids (all below 0x20 but tab, line
// feed and carriage return).
bool pc_xfdf_is_xml_text(std::string_view bytes);
// The text with those control characters dropped and every byte that is
// no part of a UTF-8 sequence replaced by U+FFFD.
std::string pc_xfdf_xml_text(std::string_view bytes);

// RFC 4648 Base64 with "=" padding and no line breaks.
std::string pc_base64_encode(std::string_view bytes);
// Whitespace skipped; stops at "=" or a character outside the alphabet; a
// final group of two or three characters gives one or two bytes.
std::string pc_base64_decode(std::string_view text);

enum class pc_xfdf_read_result {
    ok,
    too_large,  // above pc_xfdf_max_input_bytes
    doctype,    // a DOCTYPE (or any other markup declaration)
    too_deep,   // nesting above pc_xfdf_max_depth
    malformed,  // not well-formed XML (UTF-16 included)
};

// Reads XML text into a tree: a UTF-8 byte-order mark skipped, comments kept
// as "<xmlcomment>" children, all whitespace kept. The size, the markup
// declarations and the nesting are checked in one pass before the parser
// sees the bytes, so no entity definition or external reference reaches it.
pc_xfdf_read_result pc_xfdf_read(std::string_view bytes, pc_xml_tree& tree);
// The document text: the declaration (encoding "utf-8"), then the tree with
// two spaces of indentation per level.
std::string pc_xfdf_write(const pc_xml_tree& tree);
// Drops text made only of whitespace from elements that have child elements
// (the indentation of a written document), recursively.
void pc_xfdf_drop_layout_whitespace(pc_xml_tree& tree);
// True for the property-tree keys that are no elements (attributes, text,
// comments).
bool pc_xfdf_is_special_key(std::string_view key);

// Object XML: PDF objects spelled out as elements, the form in which
// appearances (and the application's dictionaries) travel inside XFDF. Each
// element is BOOL, INT, FIXED, STRING or NAME with VAL, ARRAY, DICT, or
// STREAM with its dictionary's entries and a DATA child; KEY names the entry
// of the dictionary it sits under. Each back-end walks its own objects.

// Elements of one object XML document beyond this are not written or read.
inline constexpr std::size_t pc_xfdf_max_object_elements = 100000;

// Appends a scalar or container element to `parent` and returns it. `key`
// is written when not empty; a STRING whose bytes XML cannot hold goes as
// hexadecimal with ENCODING "HEX".
pc_xml_tree& pc_xfdf_add_object(pc_xml_tree& parent, std::string_view tag, std::string_view key,
                                std::optional<std::string_view> value = std::nullopt);
// Sets a STREAM element's DATA child: the decoded bytes in Base64 (MODE
// "FILTERED", ENCODING "BASE64").
void pc_xfdf_set_stream_data(pc_xml_tree& stream, std::string_view bytes);
// VAL of an element (a STRING's HEX decoded); none when it is missing or its
// hexadecimal is broken.
std::optional<std::string> pc_xfdf_object_value(const pc_xml_tree& element);
// KEY of an element, empty when it has none.
std::string pc_xfdf_object_key(const pc_xml_tree& element);
// A STREAM's data bytes (Base64 or plain text, as its ENCODING says); none
// without DATA.
std::optional<std::string> pc_xfdf_stream_data(const pc_xml_tree& stream);
// The first child element of a DICT or STREAM whose KEY is `key`.
const pc_xml_tree* pc_xfdf_object_entry(const pc_xml_tree& dict, std::string_view key,
                                        std::string* tag = nullptr);
// The object XML document of the elements under `objects` in Base64, as the
// text of an appearance element.
std::string pc_xfdf_object_text(const pc_xml_tree& objects);
// Reads such text back into its elements with the checks of pc_xfdf_read;
// too_large as well when it holds more than pc_xfdf_max_object_elements.
pc_xfdf_read_result pc_xfdf_read_object_text(std::string_view base64, pc_xml_tree& objects);

// Entries of one back-end's own that ride as extra attributes other readers
// ignore. write adds attributes to an annotation's element from its
// dictionary; read is offered every attribute the tables do not know and
// returns whether it took it.
struct pc_xfdf_private_entries {
    std::function<void(const pc_dictionary& annot, pc_xml_tree& attributes)> write;
    std::function<bool(std::string_view name, std::string_view value, pc_dictionary& annot)> read;
};

#endif // KESTROVA_PDFSDK_PC_XFDF_H
