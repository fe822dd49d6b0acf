/*
 * Translates annotation entries between PDF values and the text XFDF writes them as, and parses
 * and prints the XML itself. Two constant tables, one by PDF key and one by XFDF name, tell a
 * caller which form an entry takes; small converters handle the single values. Input passes
 * through pc_xfdf_read: a size cap, a scan that refuses deep nesting and declarations, then the
 * Boost parser. Whole PDF objects travel as trees of KEY and VAL elements, printed and
 * base64-encoded by pc_xfdf_object_text and taken back by pc_xfdf_read_object_text.
 */
#include "pc_xfdf.h"

#include <boost/property_tree/xml_parser.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

using writer_map = std::map<std::string, pc_xfdf_writer_row, std::less<>>;
using reader_map = std::map<std::string, pc_xfdf_reader_row, std::less<>>;

// The position is the bit number: print is bit 2 and locked bit 7. Reordering would change what
// flags mean in both directions.
const std::array<std::string_view, 9> kFlagNames{"invisible", "hidden",   "print",  "nozoom",      "norotate",
                                                 "noview",    "readonly", "locked", "togglenoview"};

// Each row holds a PDF key, the XFDF name it is written under and the form that shapes its value.
// An entry that spreads over several attributes has a single row: L is listed as start, with
// line_points as its form.
writer_map make_writers()
{
    using f = pc_xfdf_write_form;
    const pc_xfdf_writer_row rows[] = {
        {"AP", "appearance", f::appearance},
        {"BE", "intensity", f::border_effect},
        {"BS", "width", f::border_style},
        {"C", "color", f::colour},
        {"CA", "opacity", f::text},
        {"CL", "callout", f::number_list},
        {"CO", "caption-offset-h", f::caption_offset},
        {"CP", "caption-style", f::text},
        {"Cap", "caption", f::yes_no},
        {"Contents", "contents", f::text_element},
        {"CreationDate", "creationdate", f::text},
        {"DA", "defaultappearance", f::text_element},
        {"DS", "defaultstyle", f::text_element},
        {"F", "flags", f::flags},
        {"H", "Highlight", f::word},
        {"IC", "interior-color", f::colour},
        {"IRT", "inreplyto", f::reply},
        {"IT", "intent", f::text},
        {"InkList", "inklist", f::ink_list},
        {"L", "start", f::line_points},
        {"LE", "head", f::line_endings},
        {"LL", "leaderLength", f::text},
        {"LLE", "leaderExtend", f::text},
        {"LLO", "leader-offset", f::text},
        {"M", "date", f::text},
        {"NM", "name", f::text},
        {"Name", "icon", f::text},
        {"Open", "open", f::yes_no},
        {"OverlayText", "overlay-text", f::text},
        {"Page", "page", f::text},
        {"Popup", "popup", f::popup},
        {"Q", "justification", f::word},
        {"QuadPoints", "coords", f::number_list},
        {"RC", "contents-richtext", f::rich_text},
        {"RD", "fringe", f::number_list},
        {"RO", "overlayappearance", f::appearance},
        {"RT", "replyType", f::word},
        {"Rect", "rect", f::number_list},
        {"Repeat", "overlay-text-repeat", f::true_false},
        {"Rotate", "rotation", f::text},
        {"Sound", "", f::sound},
        {"State", "state", f::text},
        {"StateModel", "statemodel", f::text},
        {"Subj", "subject", f::text},
        {"Sy", "symbol", f::word},
        {"T", "title", f::text},
        {"Vertices", "vertices", f::point_list},
    };
    writer_map map;
    for (const pc_xfdf_writer_row& row : rows)
        map.emplace(std::string(row.key), row);
    return map;
}

// Keyed by XFDF name, and not the mirror of the writers: start and end both feed L, head and tail
// LE, intensity and style BE, width and dashes BS. Such forms each give one part of a shared
// entry.
reader_map make_readers()
{
    using f = pc_xfdf_read_form;
    const pc_xfdf_reader_row rows[] = {
        {"page", "Page", f::integer},
        {"title", "T", f::text},
        {"date", "M", f::text},
        {"flags", "F", f::flags},
        {"name", "NM", f::text},
        {"rect", "Rect", f::number_list},
        {"color", "C", f::colour},
        {"creationdate", "CreationDate", f::text},
        {"opacity", "CA", f::real},
        {"subject", "Subj", f::text},
        {"intent", "IT", f::name},
        {"IT", "IT", f::name},
        {"coords", "QuadPoints", f::number_list},
        {"inreplyto", "IRT", f::reply},
        {"replyType", "RT", f::reply_type},
        {"icon", "Name", f::name},
        {"state", "State", f::text},
        {"statemodel", "StateModel", f::text},
        {"interior-color", "IC", f::colour},
        {"start", "L", f::line_start},
        {"end", "L", f::line_end},
        {"head", "LE", f::head},
        {"tail", "LE", f::tail},
        {"leaderLength", "LL", f::integer},
        {"leaderExtend", "LLE", f::integer},
        {"caption", "Cap", f::yes_bool},
        {"leader-offset", "LLO", f::integer},
        {"caption-style", "CP", f::name},
        {"caption-offset-h", "CO", f::caption_h},
        {"caption-offset-v", "CO", f::caption_v},
        {"fringe", "RD", f::number_list},
        {"symbol", "Sy", f::symbol},
        {"justification", "Q", f::justification},
        {"rotation", "Rotate", f::name},
        {"sound", "", f::sound},
        {"open", "Open", f::yes_bool},
        {"Highlight", "H", f::highlight},
        {"overlay-text", "OverlayText", f::text},
        {"overlay-text-repeat", "Repeat", f::boolean},
        {"callout", "CL", f::number_list},
        {"intensity", "BE", f::intensity},
        {"style", "BE", f::style},
        {"width", "BS", f::width},
        {"dashes", "BS", f::dashes},
        {"size", "Size", f::integer},
        {"modification", "ModDate", f::text},
        {"creation", "CreationDate", f::text},
        {"checksum", "CheckSum", f::text},
        {"file", "FS", f::text},
        {"appearance", "", f::appearance},
        {"defaultappearance", "DA", f::text},
        {"overlayappearance", "", f::appearance},
        {"contents", "Contents", f::text},
        {"contents-richtext", "RC", f::rich_text},
        {"defaultstyle", "DS", f::text},
        {"inklist", "InkList", f::ink_list},
        {"vertices", "Vertices", f::number_list},
        {"popup", "Popup", f::popup},
    };
    reader_map map;
    for (const pc_xfdf_reader_row& row : rows)
        map.emplace(std::string(row.name), row);
    return map;
}

// Built when the library is loaded, only read afterwards.
const writer_map kWriters = make_writers();
const reader_map kReaders = make_readers();

// Supplies the capitals a lower-case tag has lost: freetext must give FreeText, which raising the
// first letter alone would not.
constexpr std::string_view kSubtypes[] = {
    "Text",      "Link",     "FreeText",  "Line",     "Square", "Circle",  "Polygon",        "PolyLine",
    "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp", "Caret",   "Ink",            "Popup",
    "FileAttachment", "Sound", "Movie",   "Widget",   "Screen", "PrinterMark", "TrapNet",   "Watermark",
    "3D",        "RichMedia", "XFAWidget", "Redact",
};

// Does not depend on the C locale, and bytes above 0x7F, negative where char is signed, simply
// compare unequal; std::isspace is undefined for them.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number that reads to its end (after trimming), finite.
std::optional<double> whole_real(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // inf and nan parse but are refused as not finite, and 12pt fails because the end is not
    // reached.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One pass over the text: the nesting depth, markup declarations and bytes
// no UTF-8 XML document holds. Quoted attribute values, comments, CDATA and
// processing instructions are skipped as units.
pc_xfdf_read_result prescan(std::string_view text)
{
    // Runs ahead of the XML parser so that nesting past pc_xfdf_max_depth and document type
    // declarations never reach it. Tag names are not matched here; that is left to the parser.
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip_past = [&](std::string_view end) {
        const std::size_t at = text.find(end, i);
        if (at == std::string_view::npos)
            return false;
        i = at + end.size();
        return true;
    };
    while (i < n) {
        // The length 2 is given because a plain literal would end at its NUL and the search would
        // miss NUL bytes.
        const std::size_t open = text.find_first_of(std::string_view("<\0", 2), i);
        if (open == std::string_view::npos)
            break;
        if (text[open] == '\0')
            return pc_xfdf_read_result::malformed;
        i = open + 1;
        const std::string_view rest = text.substr(i);
        // Comment and CDATA openers must be tested before the bare !, which would take both for
        // declarations.
        if (rest.starts_with("!--")) {
            if (!skip_past("-->"))
                return pc_xfdf_read_result::malformed;
        } else if (rest.starts_with("![CDATA[")) {
            if (!skip_past("]]>"))
                return pc_xfdf_read_result::malformed;
        } else if (rest.starts_with("!")) {
            return pc_xfdf_read_result::doctype;
        } else if (rest.starts_with("?")) {
            if (!skip_past("?>"))
                return pc_xfdf_read_result::malformed;
        } else if (rest.starts_with("/")) {
            --depth;
            if (!skip_past(">"))
                return pc_xfdf_read_result::malformed;
        } else {
            // quote holds the open quote character, so a closing bracket or slash inside a value
            // does not end the tag. last is the final unquoted character that is not blank: for br
            // / it is the slash and the depth stays, for a href="x/" it is the equals sign and the
            // depth grows.
            char quote = 0;
            char last = 0;
            while (i < n && (quote || text[i] != '>')) {
                const char c = text[i];
                if (c == '\0')
                    return pc_xfdf_read_result::malformed;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (!is_space(c)) {
                    last = c;
                }
                ++i;
            }
            if (i >= n)
                return pc_xfdf_read_result::malformed;
            ++i;
            if (last != '/' && ++depth > pc_xfdf_max_depth)
                return pc_xfdf_read_result::too_deep;
        }
    }
    return pc_xfdf_read_result::ok;
}

} // namespace

const std::array<std::string_view, 9>& pc_xfdf_flag_names()
{
    return kFlagNames;
}

const std::map<std::string, pc_xfdf_writer_row, std::less<>>& pc_xfdf_writers()
{
    return kWriters;
}

const std::map<std::string, pc_xfdf_reader_row, std::less<>>& pc_xfdf_readers()
{
    return kReaders;
}

std::string pc_xfdf_flags_text(unsigned flags)
{
    std::string out;
    // 68 has bits 2 and 6 and gives print,readonly. Bits above the ninth name are dropped.
    for (std::size_t bit = 0; bit < kFlagNames.size(); ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        if (!out.empty())
            out += ',';
        out += kFlagNames[bit];
    }
    return out;
}

unsigned pc_xfdf_flags_value(std::string_view text)
{
    unsigned flags = 0;
    std::size_t start = 0;
    // The <= lets an empty last piece through once; start then passes the size and ends the loop.
    // Pieces are compared untrimmed, so a name after a blank is not recognised and adds nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        for (std::size_t bit = 0; bit < kFlagNames.size(); ++bit)
            if (piece == kFlagNames[bit])
                flags |= 1u << bit;
        start = end + 1;
    }
    return flags;
}

std::optional<std::string> pc_xfdf_colour_text(std::span<const double> components)
{
    double rgb[3] = {0, 0, 0};
    if (components.size() == 1)
        rgb[0] = rgb[1] = rgb[2] = components[0];
    else if (components.size() == 3)
        for (int i = 0; i < 3; ++i)
            rgb[i] = components[static_cast<std::size_t>(i)];
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (double c : rgb) {
        const double scaled = c * 255 + 0.5;
        // The cast to int below is defined only within the range of int, so anything else gives
        // none first.
        if (!std::isfinite(scaled) || scaled >= 2147483648.0 || scaled <= -2147483649.0)
            return std::nullopt;
        // Cutting off after the added 0.5 rounds to the nearest byte: 0.5 gives 128, written as
        // 80, and 1 gives 255, written as FF.
        const unsigned byte = static_cast<unsigned>(static_cast<int>(scaled)) & 0xFFu;
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::optional<std::array<double, 3>> pc_xfdf_colour_value(std::string_view text)
{
    // The first character is skipped unread and anything after the seventh is ignored. A character
    // that is no hex digit counts as 0. #FF8000 gives 1, 128/255 and 0.
    if (text.size() < 7)
        return std::nullopt;
    std::array<double, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hex_digit(text[1 + 2 * i]);
        const int low = hex_digit(text[2 + 2 * i]);
        rgb[i] = ((high < 0 ? 0 : high) * 16 + (low < 0 ? 0 : low)) / 255.0;
    }
    return rgb;
}

std::string pc_xfdf_point_list_text(std::span<const std::string> pieces)
{
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Commas join x to y and semicolons part the points: 1 2 3 4 becomes 1,2;3,4.
        if (i > 0)
            out += i % 2 ? ',' : ';';
        out += pieces[i];
    }
    return out;
}

// Reads a number off the front and ignores what follows, so 12.5pt gives 12.5; pc_xfdf_real, by
// contrast, wants the whole text. The sign is taken off by hand and put back at the end.
std::optional<double> pc_xfdf_leading_number(std::string_view piece)
{
    while (!piece.empty() && is_space(piece.front()))
        piece.remove_prefix(1);
    const bool minus = !piece.empty() && piece.front() == '-';
    if (!piece.empty() && (piece.front() == '+' || minus))
        piece.remove_prefix(1);
    // from_chars would take a second sign and the words inf and nan.
    if (piece.empty() || !(piece.front() == '.' || (piece.front() >= '0' && piece.front() <= '9')))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return minus ? -value : value;
}

// One bad piece spoils the list, since dropping it would shift the coordinates after it. Empty
// text and a trailing comma both yield an empty piece and so give none, not a shorter list.
std::optional<std::vector<double>> pc_xfdf_number_list(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(",;", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::optional<double> number = pc_xfdf_leading_number(text.substr(start, end - start));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        start = end + 1;
    }
    return numbers;
}

// No fraction is accepted: 3.0 stops at the point and gives none, as does a value beyond int.
std::optional<int> pc_xfdf_integer(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> pc_xfdf_real(std::string_view text)
{
    return whole_real(text);
}

std::optional<bool> pc_xfdf_boolean(std::string_view text)
{
    text = trimmed(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::string_view pc_xfdf_justification_text(int q)
{
    return q == 1 ? "centered" : q == 2 ? "right" : "left";
}

int pc_xfdf_justification_value(std::string_view text)
{
    return text == "centered" ? 1 : text == "right" ? 2 : 0;
}

std::string_view pc_xfdf_highlight_text(std::string_view name)
{
    return name == "I" ? "Invert" : name == "O" ? "Outline" : name == "P" ? "Push" : "None";
}

// The first letter decides, capitals only: Push gives P, while push and empty text give N.
std::string pc_xfdf_highlight_value(std::string_view text)
{
    if (!text.empty() && std::string_view("NIOP").find(text.front()) != std::string_view::npos)
        return std::string(1, text.front());
    return "N";
}

std::string_view pc_xfdf_reply_type_text(std::string_view name)
{
    return name == "Group" ? "group" : "reply";
}

std::string_view pc_xfdf_reply_type_value(std::string_view text)
{
    return text == "group" ? "Group" : "R";
}

std::string_view pc_xfdf_symbol_text(std::string_view name)
{
    return name == "P" ? "paragraph" : "none";
}

std::string_view pc_xfdf_symbol_value(std::string_view text)
{
    return text == "paragraph" ? "P" : "None";
}

std::string_view pc_xfdf_border_style_text(std::string_view name)
{
    if (name == "D")
        return "dash";
    if (name == "B")
        return "bevelled";
    if (name == "I")
        return "inset";
    if (name == "U")
        return "underline";
    return "solid";
}

// The capital of the first letter is the style name, so dash gives D and cloudy C. A single letter
// or empty text gives none.
std::optional<std::string> pc_xfdf_style_value(std::string_view text)
{
    if (text.size() < 2)
        return std::nullopt;
    return std::string(1, ascii_upper(text.front()));
}

// Finds the subtype by lowering each known one, so the tag must be all lower case to match. Others
// just get a capital first letter: caret hits the table, foo becomes Foo.
std::string pc_xfdf_subtype_from_element_name(std::string_view tag)
{
    for (std::string_view subtype : kSubtypes)
        if (pc_xfdf_element_name(subtype) == tag)
            return std::string(subtype);
    std::string name(tag);
    if (!name.empty())
        name[0] = ascii_upper(name[0]);
    return name;
}

std::string pc_xfdf_element_name(std::string_view subtype)
{
    std::string name(subtype);
    for (char& c : name)
        c = ascii_lower(c);
    return name;
}

std::string pc_xfdf_hex_text(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> pc_xfdf_hex_bytes(std::string_view text)
{
    // Two digits make a byte, so an odd length is refused, as is a single bad digit; 4A gives the
    // byte 0x4A. Blanks are not skipped.
    if (text.size() % 2)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit(text[i]);
        const int low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

namespace {

// The length of the UTF-8 sequence at i, 0 when none starts there.
std::size_t utf8_length(std::string_view bytes, std::size_t i)
{
    // i must be below bytes.size(), because the first byte is read unchecked.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned min = 0;
    unsigned code = 0;
    // The lead byte gives the length, its payload bits and the least code that length may spell.
    // E2 82 AC has three bytes and the code 0x20AC, not below 0x800, so 3 is returned.
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80, code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, code = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > bytes.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i + k) & 0x3Fu);
    }
    // Overlong forms fall below min, as C0 80 spells 0; surrogates and codes past 0x10FFFF are no
    // characters either.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

bool forbidden_control(char c)
{
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

} // namespace

bool pc_xfdf_is_xml_text(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes, i);
        if (n == 0 || forbidden_control(bytes[i]))
            return false;
        i += n;
    }
    return true;
}

// The lossy counterpart of pc_xfdf_is_xml_text: its result passes that check. A byte that starts
// no sequence becomes U+FFFD and the scan resumes at the next byte; forbidden controls vanish
// without a mark.
std::string pc_xfdf_xml_text(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (!forbidden_control(bytes[i]))
            out.append(bytes.substr(i, n));
        i += n;
    }
    return out;
}

std::string pc_base64_encode(std::string_view bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes remain. Missing bytes count as zero bits and = fills the group to four: M
    // gives TQ==, Ma gives TWE=.
    if (const std::size_t left = bytes.size() - i; left > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += left == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Blanks are skipped and the first character outside the alphabet, = included, ends the text. Bad
// input is thus not reported; the bytes before it are returned.
std::string pc_base64_decode(std::string_view text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int count = 0;
    for (char c : text) {
        if (is_space(c))
            continue;
        const int v = value(c);
        if (v < 0)
            break;
        group = (group << 6) | static_cast<unsigned>(v);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, one byte and 4 spare; three hold 18, two bytes and 2 spare. TQ
    // gives 1232, and 1232 >> 4 is 77, M. One leftover character has 6 bits, too few for a byte,
    // and is dropped.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

pc_xfdf_read_result pc_xfdf_read(std::string_view bytes, pc_xml_tree& tree)
{
    // Checks go from cheap to costly, and tree is assigned last, so the caller's tree is unchanged
    // when the result is not ok.
    if (bytes.size() > pc_xfdf_max_input_bytes)
        return pc_xfdf_read_result::too_large;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (const pc_xfdf_read_result scan = prescan(bytes); scan != pc_xfdf_read_result::ok)
        return scan;
    namespace xml = boost::property_tree::xml_parser;
    std::istringstream in{std::string(bytes)};
    pc_xml_tree parsed;
    try {
        // Flags 0 keep comments and the blanks between elements; pc_xfdf_drop_layout_whitespace
        // removes the latter where they are not wanted.
        xml::read_xml(in, parsed, 0);
    } catch (const xml::xml_parser_error&) {
        return pc_xfdf_read_result::malformed;
    }
    tree = std::move(parsed);
    return pc_xfdf_read_result::ok;
}

std::string pc_xfdf_write(const pc_xml_tree& tree)
{
    namespace xml = boost::property_tree::xml_parser;
    std::ostringstream out;
    xml::write_xml(out, tree, xml::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
    return std::move(out).str();
}

// Text is cleared where it is blank and the element has child elements, so a leaf holding just a
// blank keeps it. Attributes are not entered, since a blank value there is data.
void pc_xfdf_drop_layout_whitespace(pc_xml_tree& tree)
{
    bool has_elements = false;
    for (auto& [key, child] : tree) {
        if (!pc_xfdf_is_special_key(key))
            has_elements = true;
        if (key != "<xmlattr>")
            pc_xfdf_drop_layout_whitespace(child);
    }
    if (has_elements && trimmed(tree.data()).empty())
        tree.data().clear();
}

// The keys under which Boost stores attributes, text and comments in the tree; they are not XML
// elements and must not be counted or matched as such.
bool pc_xfdf_is_special_key(std::string_view key)
{
    return key == "<xmlattr>" || key == "<xmltext>" || key == "<xmlcomment>";
}

namespace {

std::size_t element_count(const pc_xml_tree& tree, std::size_t limit)
{
    std::size_t count = 0;
    for (const auto& [key, child] : tree) {
        if (pc_xfdf_is_special_key(key))
            continue;
        // Exact up to limit; beyond it the walk stops early at every level, and the result says no
        // more than that the limit is passed.
        count += 1 + element_count(child, limit);
        if (count > limit)
            break;
    }
    return count;
}

std::optional<std::string> attribute_of(const pc_xml_tree& element, std::string_view name)
{
    // The path separator is set to NUL because the default, a dot, would split a name that
    // contains one.
    if (const auto attributes = element.get_child_optional("<xmlattr>"))
        if (const auto value = attributes->get_child_optional(pc_xml_tree::path_type(std::string(name), '\0')))
            return value->data();
    return std::nullopt;
}

} // namespace

// The returned reference points into parent, which owns the node, so children can be added through
// it while parent keeps the node.
pc_xml_tree& pc_xfdf_add_object(pc_xml_tree& parent, std::string_view tag, std::string_view key,
                                std::optional<std::string_view> value)
{
    pc_xml_tree& node = parent.push_back({std::string(tag), pc_xml_tree()})->second;
    pc_xml_tree& attributes = node.put_child("<xmlattr>", pc_xml_tree());
    if (!key.empty())
        attributes.push_back({"KEY", pc_xml_tree(pc_xfdf_xml_text(key))});
    if (value) {
        // A STRING that XML cannot hold goes as hex: the byte FF becomes VAL FF with ENCODING HEX,
        // which pc_xfdf_object_value undoes. Values of other tags are written as they stand, so
        // the caller must pass valid text.
        if (tag != "STRING" || pc_xfdf_is_xml_text(*value)) {
            attributes.push_back({"VAL", pc_xml_tree(std::string(*value))});
        } else {
            attributes.push_back({"VAL", pc_xml_tree(pc_xfdf_hex_text(*value))});
            attributes.push_back({"ENCODING", pc_xml_tree("HEX")});
        }
    }
    if (attributes.empty())
        node.erase("<xmlattr>");
    return node;
}

// An earlier DATA is removed first, so repeated calls leave one. MODE is a label alone: no filter
// is applied or removed here.
void pc_xfdf_set_stream_data(pc_xml_tree& stream, std::string_view bytes)
{
    stream.erase("DATA");
    pc_xml_tree data(pc_base64_encode(bytes));
    data.put("<xmlattr>.MODE", "FILTERED");
    data.put("<xmlattr>.ENCODING", "BASE64");
    stream.push_back({"DATA", std::move(data)});
}

// None means either no VAL or hex that does not decode; an empty VAL gives an empty string.
std::optional<std::string> pc_xfdf_object_value(const pc_xml_tree& element)
{
    auto value = attribute_of(element, "VAL");
    if (value && attribute_of(element, "ENCODING") == "HEX")
        return pc_xfdf_hex_bytes(*value);
    return value;
}

std::string pc_xfdf_object_key(const pc_xml_tree& element)
{
    return attribute_of(element, "KEY").value_or(std::string());
}

std::optional<std::string> pc_xfdf_stream_data(const pc_xml_tree& stream)
{
    const auto data = stream.get_child_optional("DATA");
    if (!data)
        return std::nullopt;
    if (attribute_of(*data, "ENCODING") == "BASE64")
        return pc_base64_decode(data->data());
    return data->data();
}

// Returns the first entry with the key as a pointer into dict, valid while dict keeps it; tag may
// be null and is set on success alone. An entry without KEY matches no key, not even an empty one.
const pc_xml_tree* pc_xfdf_object_entry(const pc_xml_tree& dict, std::string_view key, std::string* tag)
{
    for (const auto& [name, child] : dict) {
        if (pc_xfdf_is_special_key(name) || name == "DATA")
            continue;
        if (attribute_of(child, "KEY") == key) {
            if (tag)
                *tag = name;
            return &child;
        }
    }
    return nullptr;
}

std::string pc_xfdf_object_text(const pc_xml_tree& objects)
{
    return pc_base64_encode(pc_xfdf_write(objects));
}

pc_xfdf_read_result pc_xfdf_read_object_text(std::string_view base64, pc_xml_tree& objects)
{
    // Base64 is longer than what it spells, so the decoded text is within
    // the cap whenever the XFDF holding it was.
    pc_xml_tree parsed;
    // The inner text is scanned anew, as base64 hid its depth and declarations from the scan of
    // the outer file.
    if (const pc_xfdf_read_result read = pc_xfdf_read(pc_base64_decode(base64), parsed);
        read != pc_xfdf_read_result::ok)
        return read;
    if (element_count(parsed, pc_xfdf_max_object_elements) > pc_xfdf_max_object_elements)
        return pc_xfdf_read_result::too_large;
    // The clean-up follows the count and the hand-over comes last, so a refused tree costs no more
    // work and objects keeps its old value.
    pc_xfdf_drop_layout_whitespace(parsed);
    objects = std::move(parsed);
    return pc_xfdf_read_result::ok;
}
