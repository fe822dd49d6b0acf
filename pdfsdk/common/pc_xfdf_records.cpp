/*
 * Converts annotations and form fields between PDF dictionaries and XFDF elements, in both
 * directions. Going out, an annotation is run through the table of writer rows, then the private
 * entries, then its popup. Coming in, single attributes are read through the reader table first,
 * entries built from several attributes or child elements follow, and private entries come last
 * because they may need dictionaries made before them. Form fields take their own path: nested
 * elements are flattened into a map keyed by dotted names, which is then matched against the field
 * tree.
 */
#include "pc_xfdf_records.h"

#include "pc_annotation_conventions.h"
#include "pc_dictionary.h"
#include "pc_number_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using path = pc_xml_tree::path_type;

// Fields nest through Kids; a hostile file could loop them.
constexpr int kMaxFieldDepth = 32;

// The path is split at '/' and not at the tree's default dot, so a dot in an attribute name stays
// part of the name. put_child replaces an attribute that is already there, so the last write of a
// name wins.
void set_attribute(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    element.put_child(path("<xmlattr>/" + std::string(name), '/'), pc_xml_tree(pc_xfdf_xml_text(value)));
}

// add_child appends, so calling this again with the same name gives a second element. write_field
// relies on that for fields with several values.
void set_child_text(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    element.add_child(path(std::string(name), '/'), pc_xml_tree(pc_xfdf_xml_text(value)));
}

// Tries text, then name, then number, and takes the first that answers. An entry of another type
// gives nothing, and the callers then leave the attribute out.
std::optional<std::string> scalar_text(const pc_dictionary& dict, std::string_view key)
{
    if (auto text = dict.get_text(key))
        return text;
    if (auto name = dict.get_name(key))
        return name;
    if (auto number = dict.get_number(key))
        return pc_format_number(*number);
    return std::nullopt;
}

// Entries that give no number are left out, not replaced by a zero, so the result can be shorter
// than the array: two numbers with a name between them give two pieces.
std::vector<std::string> number_pieces(const pc_array& array)
{
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < array.size(); ++i)
        if (auto n = array.get_number(i))
            pieces.push_back(pc_format_number(*n));
    return pieces;
}

// The separator goes before each piece except the first, so "1" and "2" with a comma give "1,2",
// one piece gives no separator and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            text += separator;
        text += pieces[i];
    }
    return text;
}

// Skips non-numbers as number_pieces does. Callers that need an exact count must therefore test
// the size of the result, not only that of the array.
std::vector<double> numbers(const pc_array& array)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < array.size(); ++i)
        if (auto n = array.get_number(i))
            values.push_back(*n);
    return values;
}

// Counts levels of elements below the given node. Attributes and other special keys do not count,
// so a node without child elements gives 0, and a parsed body holding p holding span gives 3.
int element_depth(const pc_xml_tree& tree)
{
    int deepest = 0;
    for (const auto& [key, child] : tree)
        if (!pc_xfdf_is_special_key(key))
            deepest = std::max(deepest, 1 + element_depth(child));
    return deepest;
}

// RC as its XHTML elements when it reads as XML, else as text.
void write_rich_text(const std::string& text, pc_xml_tree& element)
{
    // The depth is measured only on a tree that parsed, hence the order of the tests. The limit is
    // taken 8 levels below the reader's own to leave room for the elements that will enclose this
    // one.
    pc_xml_tree parsed;
    // Nested inside an annotation of the XFDF, it must stay within the
    // reader's nesting limit.
    if (!pc_xfdf_is_xml_text(text) || pc_xfdf_read(text, parsed) != pc_xfdf_read_result::ok ||
        element_depth(parsed) > pc_xfdf_max_depth - 8) {
        // The text is kept as character data, which read_composites recognises by the absence of
        // child elements and puts back into RC unchanged.
        set_child_text(element, "contents-richtext", text);
        return;
    }
    pc_xfdf_drop_layout_whitespace(parsed);
    // Text directly under the parsed root lies outside its elements. It is cleared so that
    // contents-richtext holds elements only.
    parsed.data().clear();
    element.put_child("contents-richtext", parsed);
}

// The text of the first span (or paragraph) of a rich text body.
std::optional<std::string> plain_text(const pc_xml_tree& body)
{
    // Each step of the path goes to the first child of that name, so a span in a second paragraph
    // is not looked at. A span that exists but is empty still counts as found, and the paragraph's
    // own text is then not tried.
    if (auto span = body.get_optional<std::string>("body.p.span"))
        return *span;
    if (auto paragraph = body.get_optional<std::string>("body.p"))
        return *paragraph;
    return std::nullopt;
}

// Turns one table row into attributes or child elements. An entry that is absent or has another
// type than the row's form expects adds nothing, so rows can be tried on annotations of different
// subtypes without a check beforehand.
void write_row(const pc_dictionary& annot, const pc_xfdf_writer_row& row, pc_xml_tree& element)
{
    using f = pc_xfdf_write_form;
    const std::string key(row.key);
    switch (row.form) {
    case f::text:
        if (auto text = scalar_text(annot, key))
            set_attribute(element, row.name, *text);
        break;
    case f::number_list:
        if (auto array = annot.get_array(key))
            set_attribute(element, row.name, joined(number_pieces(*array), ","));
        break;
    case f::colour:
        if (auto array = annot.get_array(key)) {
            const std::vector<double> c = numbers(*array);
            // The converter decides which component counts it can express; when it gives no text
            // the attribute is left out.
            if (auto text = pc_xfdf_colour_text(c))
                set_attribute(element, row.name, *text);
        }
        break;
    case f::yes_no:
        if (auto b = annot.get_bool(key))
            set_attribute(element, row.name, *b ? "yes" : "no");
        break;
    case f::true_false:
        if (auto b = annot.get_bool(key))
            set_attribute(element, row.name, *b ? "true" : "false");
        break;
    case f::flags:
        // The range is tested before the cast because converting a double outside the unsigned
        // range is undefined. 4294967296 is two to the power 32, the first value that no longer
        // fits in 32 bits; NaN fails the test as well.
        if (auto n = annot.get_number(key); n && *n >= 0 && *n < 4294967296.0)
            set_attribute(element, row.name, pc_xfdf_flags_text(static_cast<unsigned>(*n)));
        break;
    case f::word:
        // Q holds a number where the other word rows hold a name, so it is read apart. The bound
        // of 1e9 keeps the cast to int within range.
        if (key == "Q") {
            if (auto n = annot.get_number(key); n && std::abs(*n) < 1e9)
                set_attribute(element, row.name, std::string(pc_xfdf_justification_text(static_cast<int>(*n))));
        } else if (auto name = annot.get_name(key)) {
            // H and RT each have their own word list; any other key with this form is treated as a
            // symbol.
            std::string_view word = key == "H"    ? pc_xfdf_highlight_text(*name)
                                    : key == "RT" ? pc_xfdf_reply_type_text(*name)
                                                  : pc_xfdf_symbol_text(*name);
            set_attribute(element, row.name, std::string(word));
        }
        break;
    case f::text_element:
        if (auto text = annot.get_text(key))
            set_child_text(element, row.name, *text);
        break;
    case f::point_list:
        if (auto array = annot.get_array(key))
            set_child_text(element, row.name, pc_xfdf_point_list_text(number_pieces(*array)));
        break;
    case f::ink_list:
        // Each stroke becomes one gesture with its own point list, which keeps separate strokes
        // from running together. Items that are not arrays are skipped.
        if (auto strokes = annot.get_array(key)) {
            pc_xml_tree list;
            for (std::size_t i = 0; i < strokes->size(); ++i)
                if (auto stroke = strokes->get_array(i))
                    list.add_child("gesture", pc_xml_tree(pc_xfdf_point_list_text(number_pieces(*stroke))));
            element.add_child(std::string(row.name), list);
        }
        break;
    case f::border_effect:
        if (auto be = annot.get_dictionary(key)) {
            if (auto i = be->get_number("I"))
                set_attribute(element, "intensity", pc_format_number(*i));
            if (auto s = be->get_name("S"))
                set_attribute(element, "style", *s == "C" ? "cloudy" : "solid");
        }
        break;
    case f::border_style:
        if (auto bs = annot.get_dictionary(key)) {
            if (auto w = bs->get_number("W"))
                set_attribute(element, "width", pc_format_number(*w));
            // One style attribute per element: a cloudy border effect wins.
            if (auto s = bs->get_name("S"); s && !element.get_child_optional(path("<xmlattr>/style", '/')))
                set_attribute(element, "style", std::string(pc_xfdf_border_style_text(*s)));
            // An empty dash array is left out, so no empty dashes attribute is written.
            if (auto d = bs->get_array("D"); d && d->size())
                set_attribute(element, "dashes", joined(number_pieces(*d), ","));
        }
        break;
    case f::caption_offset:
        // The size is tested twice: the array must have two items, and both must be numbers, since
        // numbers() would silently drop one that is not.
        if (auto co = annot.get_array(key); co && co->size() == 2) {
            const std::vector<double> v = numbers(*co);
            if (v.size() == 2) {
                set_attribute(element, "caption-offset-h", pc_format_number(v[0]));
                set_attribute(element, "caption-offset-v", pc_format_number(v[1]));
            }
        }
        break;
    case f::line_points:
        if (auto l = annot.get_array(key)) {
            const std::vector<double> v = numbers(*l);
            // Only a full set of four numbers is split into points: 10 20 30 40 gives start
            // "10,20" and end "30,40". With any other count neither attribute is written.
            if (v.size() == 4) {
                set_attribute(element, "start", pc_format_number(v[0]) + "," + pc_format_number(v[1]));
                set_attribute(element, "end", pc_format_number(v[2]) + "," + pc_format_number(v[3]));
            }
        }
        break;
    case f::line_endings:
        // An array gives head and tail by position. A single name gives a head alone, which is the
        // form read_attribute turns back into a name for FreeText.
        if (auto le = annot.get_array(key)) {
            if (auto head = le->get_name(0))
                set_attribute(element, "head", *head);
            if (auto tail = le->get_name(1))
                set_attribute(element, "tail", *tail);
        } else if (auto name = annot.get_name(key)) {
            set_attribute(element, "head", *name);
        }
        break;
    case f::reply:
        // The reply is written as the NM text of the annotation it points at, because an object
        // reference has no meaning outside the PDF. A target without NM gives no attribute.
        if (auto target = annot.get_dictionary(key))
            if (auto nm = target->get_text("NM"))
                set_attribute(element, row.name, *nm);
        break;
    case f::rich_text:
        if (auto text = annot.get_text(key); text && !text->empty())
            write_rich_text(*text, element);
        break;
    // These forms write nothing here. The popup is nested by pc_xfdf_write_annotation once the
    // rows are done.
    case f::appearance:
    case f::popup:
    case f::sound:
        break;
    }
}

// Keeps an absent attribute apart from an empty one: the first gives nothing, the second an empty
// string.
std::optional<std::string> attribute(const pc_xml_tree& element, std::string_view name)
{
    if (auto value = element.get_optional<std::string>(path("<xmlattr>/" + std::string(name), '/')))
        return *value;
    return std::nullopt;
}

void put_numbers(pc_dictionary& dict, std::string_view key, const std::vector<double>& values)
{
    auto array = dict.put_array(key);
    for (double v : values)
        array->push_number(v);
}

// Handles the attributes that map to one entry by themselves. A number, list, colour or boolean
// that can't be parsed leaves its entry unset instead of storing a default.
void read_attribute(std::string_view subtype, const pc_xfdf_reader_row& row, const std::string& value,
                    pc_dictionary& annot,
                    const std::function<std::unique_ptr<pc_dictionary>(std::string_view)>& find_by_name)
{
    using f = pc_xfdf_read_form;
    const std::string key(row.key);
    switch (row.form) {
    case f::text:
        annot.put_text(key, value);
        break;
    case f::name:
        annot.put_name(key, value);
        break;
    case f::integer:
        if (auto n = pc_xfdf_integer(value))
            annot.put_number(key, *n);
        break;
    case f::real:
        if (auto n = pc_xfdf_real(value))
            annot.put_number(key, *n);
        break;
    case f::boolean:
        if (auto b = pc_xfdf_boolean(value))
            annot.put_bool(key, *b);
        break;
    case f::number_list:
        if (auto list = pc_xfdf_number_list(value))
            put_numbers(annot, key, *list);
        break;
    case f::colour:
        // The entry is put as an array of three components, whatever form the attribute text had.
        if (auto c = pc_xfdf_colour_value(value))
            put_numbers(annot, key, {(*c)[0], (*c)[1], (*c)[2]});
        break;
    case f::flags:
        annot.put_number(key, pc_xfdf_flags_value(value));
        break;
    case f::reply:
        // The callback may be empty, as it is for popups. The target has to be an indirect object,
        // since a reference needs an object to point at; if the name is not found the annotation
        // is read without the reply entry.
        if (find_by_name)
            if (auto target = find_by_name(value); target && target->is_indirect())
                annot.put_reference(key, *target);
        break;
    case f::reply_type:
        annot.put_name(key, pc_xfdf_reply_type_value(value));
        break;
    case f::yes_bool:
        // Anything but the exact word "yes" is stored as false, so unlike the boolean form this
        // one sets the entry for unknown words too.
        annot.put_bool(key, value == "yes");
        break;
    case f::symbol:
        annot.put_name(key, pc_xfdf_symbol_value(value));
        break;
    case f::justification:
        annot.put_number(key, pc_xfdf_justification_value(value));
        break;
    case f::highlight:
        annot.put_name(key, pc_xfdf_highlight_value(value));
        break;
    case f::head:
        // FreeText keeps one ending as a plain name. Other subtypes need an array of two, which
        // read_composites builds from head and tail together.
        if (subtype == "FreeText")
            annot.put_name("LE", value);
        break;
    // The pairs and sub-dictionaries are put together by read_composites.
    case f::line_start:
    case f::line_end:
    case f::tail:
    case f::caption_h:
    case f::caption_v:
    case f::intensity:
    case f::style:
    case f::width:
    case f::dashes:
    case f::sound:
    case f::appearance:
    case f::rich_text:
    case f::ink_list:
    case f::popup:
        break;
    }
}

// Accepts exactly two numbers: "10,20" gives 10 and 20, while one number, three numbers or
// unreadable text give nothing.
std::optional<std::vector<double>> pair_of(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    auto list = pc_xfdf_number_list(*text);
    if (!list || list->size() != 2)
        return std::nullopt;
    return list;
}

void read_composites(std::string_view subtype, const pc_xml_tree& element, pc_dictionary& annot)
{
    // Both points must be readable before L is written, so the array never holds half a line.
    // Start "10,20" and end "30,40" give 10 20 30 40.
    if (auto start = pair_of(attribute(element, "start")))
        if (auto end = pair_of(attribute(element, "end")))
            put_numbers(annot, "L", {(*start)[0], (*start)[1], (*end)[0], (*end)[1]});

    const auto head = attribute(element, "head");
    const auto tail = attribute(element, "tail");
    // The position in the array tells head from tail, so a missing side is filled with None: a
    // tail of "OpenArrow" alone gives None, OpenArrow.
    if (subtype != "FreeText" && (head || tail)) {
        auto le = annot.put_array("LE");
        le->push_name(head ? *head : "None");
        le->push_name(tail ? *tail : "None");
    }

    const auto h = attribute(element, "caption-offset-h");
    const auto v = attribute(element, "caption-offset-v");
    // One offset is enough to create the pair, and a missing or unreadable one counts as 0: a
    // horizontal offset of 4 alone gives 4 0.
    if (h || v)
        put_numbers(annot, "CO", {h ? pc_xfdf_real(*h).value_or(0) : 0, v ? pc_xfdf_real(*v).value_or(0) : 0});

    const auto style = attribute(element, "style");
    const auto intensity = attribute(element, "intensity");
    // The style attribute serves two dictionaries: "cloudy" belongs to the border effect BE, any
    // other word to the border style BS. This flag sends it to one of them and keeps it out of the
    // other.
    const bool cloudy = style && *style == "cloudy";
    // An intensity without the cloudy style still makes a BE, with S as its style, so the number
    // is kept.
    if (intensity || cloudy) {
        auto be = annot.put_dictionary("BE");
        be->put_name("S", cloudy ? "C" : "S");
        if (intensity)
            if (auto i = pc_xfdf_real(*intensity))
                be->put_number("I", *i);
    }
    const auto width = attribute(element, "width");
    const auto dashes = attribute(element, "dashes");
    // BS is created only when something will be looked at for it; a cloudy style without width or
    // dashes makes none. A value that can't be parsed is then skipped without affecting the
    // others.
    if (width || dashes || (style && !cloudy)) {
        auto bs = annot.put_dictionary("BS");
        if (width)
            if (auto w = pc_xfdf_real(*width))
                bs->put_number("W", *w);
        if (style && !cloudy)
            if (auto s = pc_xfdf_style_value(*style))
                bs->put_name("S", *s);
        if (dashes)
            if (auto d = pc_xfdf_number_list(*dashes))
                put_numbers(*bs, "D", *d);
    }

    // Child elements may come in any order, and names not listed here are passed over. A nested
    // popup is among those; pc_xfdf_read_popup reads it separately.
    for (const auto& [name, child] : element) {
        if (name == "contents")
            annot.put_text("Contents", child.data());
        else if (name == "defaultappearance")
            annot.put_text("DA", child.data());
        else if (name == "contents-richtext") {
            // Attributes and other special keys are children in this tree too, so the test is for
            // a real element and not just for a child.
            bool has_elements = false;
            for (const auto& [tag, grandchild] : child)
                has_elements |= !pc_xfdf_is_special_key(tag);
            if (!has_elements) {
                annot.put_text("RC", child.data());
                continue;
            }
            // A copy, because the source is const. Attributes and loose text of contents-richtext
            // belong to the wrapper and are removed, so that RC holds just the markup inside it.
            pc_xml_tree body = child;
            body.erase("<xmlattr>");
            body.data().clear();
            annot.put_text("RC", pc_xfdf_write(body));
            // A contents element takes precedence over text drawn from the markup. The test looks
            // at the element and not at the dictionary, so it holds whether contents comes before
            // or after the rich text.
            if (!element.get_child_optional("contents"))
                if (auto text = plain_text(body))
                    annot.put_text("Contents", *text);
        }
        else if (name == "defaultstyle")
            annot.put_text("DS", child.data());
        else if (name == "vertices") {
            if (auto list = pc_xfdf_number_list(child.data()))
                put_numbers(annot, "Vertices", *list);
        } else if (name == "inklist") {
            auto strokes = annot.put_array("InkList");
            for (const auto& [gesture_name, gesture] : child)
                if (gesture_name == "gesture")
                    if (auto list = pc_xfdf_number_list(gesture.data())) {
                        // The stroke is added only once its numbers have been read, so an
                        // unreadable gesture leaves no empty array behind.
                        auto stroke = strokes->push_array();
                        for (double n : *list)
                            stroke->push_number(n);
                    }
        }
    }
}

// V may be a text, a name or an array of either. An array gives one string for each text or name
// in it, and a field without V gives an empty list.
std::vector<std::string> value_texts(const pc_dictionary& field)
{
    if (auto text = field.get_text("V"))
        return {*text};
    if (auto name = field.get_name("V"))
        return {*name};
    std::vector<std::string> values;
    if (auto array = field.get_array("V"))
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (auto text = array->get_text(i))
                values.push_back(*text);
            else if (auto name = array->get_name(i))
                values.push_back(*name);
        }
    return values;
}

// Recursion mirrors the Kids tree, with depth 0 for a top-level field. A kid without T has no name
// to be addressed by, so it is left out along with anything below it.
void write_field(const pc_dictionary& field, pc_xml_tree& parent, int depth)
{
    const auto partial = field.get_text("T");
    if (!partial || depth > kMaxFieldDepth)
        return;
    pc_xml_tree element;
    set_attribute(element, "name", *partial);
    for (const std::string& value : value_texts(field))
        set_child_text(element, "value", value);
    if (auto kids = field.get_array("Kids"))
        for (std::size_t i = 0; i < kids->size(); ++i)
            if (auto kid = kids->get_dictionary(i))
                write_field(*kid, element, depth + 1);
    // The element is added after its kids because add_child stores a copy; later changes to the
    // local tree would not reach the parent.
    parent.add_child("field", element);
}

// Flattens nested field elements into full names: a field "city" inside "address" is stored as
// "address.city". If a full name comes up twice, the later one in document order replaces the
// earlier.
void collect_values(const pc_xml_tree& fields, const std::string& prefix, std::map<std::string, std::string>& out,
                    int depth)
{
    if (depth > kMaxFieldDepth)
        return;
    for (const auto& [name, field] : fields) {
        if (name != "field")
            continue;
        const auto partial = attribute(field, "name");
        if (!partial)
            continue;
        const std::string full = prefix.empty() ? *partial : prefix + "." + *partial;
        // A field without a value adds no entry, which differs from one with an empty value. Its
        // nested fields are visited either way.
        if (auto value = field.get_child_optional("value"))
            out[full] = value->data();
        collect_values(field, full, out, depth + 1);
    }
}

// FT may stand on an ancestor instead of the field itself, so the Parent chain is climbed until
// one is found. The depth limit ends the climb if the chain loops.
std::optional<std::string> inherited_type(const pc_dictionary& field, int depth = 0)
{
    if (auto ft = field.get_name("FT"))
        return ft;
    if (depth > kMaxFieldDepth)
        return std::nullopt;
    if (auto parent = field.get_dictionary("Parent"))
        return inherited_type(*parent, depth + 1);
    return std::nullopt;
}

// Walks the form with names built exactly as in collect_values; both must join the parts alike or
// the lookups fail. Returns how many fields were set, kids included. A field missing from the map
// keeps its value.
int apply_values(pc_array& fields, const std::string& prefix, const std::map<std::string, std::string>& values,
                 int depth)
{
    if (depth > kMaxFieldDepth)
        return 0;
    int set = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto field = fields.get_dictionary(i);
        if (!field)
            continue;
        const auto partial = field->get_text("T");
        if (!partial)
            continue;
        const std::string full = prefix.empty() ? *partial : prefix + "." + *partial;
        if (auto it = values.find(full); it != values.end()) {
            // Button fields hold their state as a name, other fields hold text. A field with no
            // type found compares unequal to "Btn" and so gets text.
            if (inherited_type(*field) == "Btn")
                field->put_name("V", it->second);
            else
                field->put_text("V", it->second);
            ++set;
        }
        if (auto kids = field->get_array("Kids"))
            set += apply_values(*kids, full, values, depth + 1);
    }
    return set;
}

// Marks the private attributes. The reader turns down names without it before comparing them one
// by one.
constexpr std::string_view kPrefix = "kv-";

// Indexed by the numeric value of pc_number_format_kind, so the order must follow that
// enumeration. formats_of maps the same letters back.
constexpr std::string_view kFormatNames[] = {"D", "F", "R", "T"};

// A measure as object XML, the form appearances travel in, so any reader
// of that form can take it apart.
void add_formats(pc_xml_tree& parent, std::string_view key, const std::optional<std::vector<pc_number_format>>& list)
{
    // A missing list writes no entry, while an empty one writes an empty ARRAY. formats_of keeps
    // the same distinction when reading.
    if (!list)
        return;
    pc_xml_tree& array = pc_xfdf_add_object(parent, "ARRAY", key);
    for (const pc_number_format& f : *list) {
        pc_xml_tree& dict = pc_xfdf_add_object(array, "DICT", {});
        pc_xfdf_add_object(dict, "FIXED", "C", pc_format_number(f.multiplier));
        pc_xfdf_add_object(dict, "FIXED", "D", pc_format_number(f.precision));
        pc_xfdf_add_object(dict, "NAME", "F", kFormatNames[static_cast<int>(f.format)]);
        pc_xfdf_add_object(dict, "NAME", "O", f.is_prefix ? "P" : "S");
        if (f.prefix)
            pc_xfdf_add_object(dict, "STRING", "PS", *f.prefix);
        if (f.suffix)
            pc_xfdf_add_object(dict, "STRING", "SS", *f.suffix);
        pc_xfdf_add_object(dict, "NAME", "Type", "NumberFormat");
        pc_xfdf_add_object(dict, "STRING", "U", f.units);
    }
}

std::string measure_text(const pc_dictionary& measure)
{
    // The dictionary is read into a pc_measure and written anew, so only the entries added below
    // go out, and unknown ones are not carried along.
    const pc_measure m = pc_read_measure(measure);
    pc_xml_tree doc;
    pc_xml_tree& dict = pc_xfdf_add_object(doc, "DICT", "Measure");
    add_formats(dict, "A", m.area);
    add_formats(dict, "D", m.distance);
    if (m.ratio_label)
        pc_xfdf_add_object(dict, "STRING", "R", *m.ratio_label);
    pc_xfdf_add_object(dict, "NAME", "Subtype", "RL");
    pc_xfdf_add_object(dict, "NAME", "Type", "Measure");
    if (measure.has("V"))
        add_formats(dict, "V", m.volume);
    add_formats(dict, "X", m.x);
    // Y stands for X when it is absent; only one that was written goes out.
    if (measure.has("Y"))
        add_formats(dict, "Y", m.y);
    return pc_xfdf_object_text(doc);
}

// The inverse of add_formats. Nothing is returned when the entry is absent or is not an ARRAY;
// items in the array other than DICT are skipped.
std::optional<std::vector<pc_number_format>> formats_of(const pc_xml_tree& dict, std::string_view key)
{
    std::string tag;
    const pc_xml_tree* array = pc_xfdf_object_entry(dict, key, &tag);
    if (!array || tag != "ARRAY")
        return std::nullopt;
    std::vector<pc_number_format> list;
    for (const auto& child : *array) {
        if (child.first != "DICT")
            continue;
        const pc_xml_tree& element = child.second;
        pc_number_format f;
        auto value = [&](std::string_view entry) -> std::optional<std::string> {
            const pc_xml_tree* found = pc_xfdf_object_entry(element, entry);
            return found ? pc_xfdf_object_value(*found) : std::nullopt;
        };
        // The number is taken only if it parses; otherwise the field keeps the value a new
        // pc_number_format starts with.
        if (auto c = value("C"); c && pc_xfdf_real(*c))
            f.multiplier = *pc_xfdf_real(*c);
        if (auto d = value("D"); d && pc_xfdf_real(*d))
            f.precision = *pc_xfdf_real(*d);
        // A missing or unknown letter ends up as Decimal, and missing units further down become
        // "mm".
        const std::string format = value("F").value_or("D");
        f.format = format == "F"   ? pc_number_format_kind::Fraction
                   : format == "R" ? pc_number_format_kind::Round
                   : format == "T" ? pc_number_format_kind::Truncate
                                   : pc_number_format_kind::Decimal;
        // An absent O compares unequal to "P", so the label is then taken as a suffix.
        f.is_prefix = value("O") == "P";
        f.prefix = value("PS");
        f.suffix = value("SS");
        f.units = value("U").value_or("mm");
        list.push_back(std::move(f));
    }
    return list;
}

// False when the text is no measure's object XML.
bool read_measure(std::string_view text, pc_dictionary& annot)
{
    // The annotation is not touched until the text has parsed and a DICT has been found, so a
    // false result leaves it as it was.
    pc_xml_tree doc;
    if (pc_xfdf_read_object_text(text, doc) != pc_xfdf_read_result::ok)
        return false;
    const auto dict = doc.get_child_optional("DICT");
    if (!dict)
        return false;
    pc_measure m;
    if (const pc_xml_tree* r = pc_xfdf_object_entry(*dict, "R"))
        m.ratio_label = pc_xfdf_object_value(*r);
    m.x = formats_of(*dict, "X");
    m.y = formats_of(*dict, "Y");
    m.distance = formats_of(*dict, "D");
    m.area = formats_of(*dict, "A");
    m.volume = formats_of(*dict, "V");
    pc_write_measure(*annot.put_dictionary("Measure"), m);
    return true;
}

// Builds the writer and reader for the private attributes. The two must agree on names and
// formats: an attribute added to one needs a matching branch in the other.
pc_xfdf_private_entries make_app_entries()
{
    pc_xfdf_private_entries entries;
    entries.write = [](const pc_dictionary& annot, pc_xml_tree& element) {
        if (auto ex = annot.get_dictionary("ExData"))
            if (auto type = ex->get_name("Type"))
                set_attribute(element, "kv-exdata-type", *type);
        // The array opens with the string "Group", followed by the ids as names. Only the ids are
        // written, so Group, a, b becomes "a,b", and the reader puts the leading string back.
        if (auto nesting = annot.get_array("GroupNesting"); nesting && nesting->get_string(0) == "Group") {
            std::vector<std::string> ids;
            for (std::size_t i = 1; i < nesting->size(); ++i)
                if (auto id = nesting->get_name(i))
                    ids.push_back(*id);
            set_attribute(element, "kv-groupnesting", joined(ids, ","));
        }
        if (auto n = annot.get_number("FillOpacity"))
            set_attribute(element, "kv-fillopacity", pc_format_number(*n));
        if (auto n = annot.get_number("Rotation"))
            set_attribute(element, "kv-rotation", pc_format_number(*n));
        if (auto text = scalar_text(annot, "LinePatternName"))
            set_attribute(element, "kv-linepatternname", *text);
        if (auto bs = annot.get_dictionary("BS"))
            if (auto style = bs->get_name("CustomBorderStyle"))
                set_attribute(element, "kv-customborder", *style);
        if (auto b = annot.get_bool("Segments"))
            set_attribute(element, "kv-segments", *b ? "true" : "false");
        if (auto measure = annot.get_dictionary("Measure"))
            set_attribute(element, "kv-measure", measure_text(*measure));
    };
    entries.read = [](std::string_view name, std::string_view value, pc_dictionary& annot) {
        if (!name.starts_with(kPrefix))
            return false;
        if (name == "kv-exdata-type") {
            annot.put_dictionary("ExData")->put_name("Type", value);
        } else if (name == "kv-groupnesting") {
            auto nesting = annot.put_array("GroupNesting");
            nesting->push_string("Group");
            std::string_view rest = value;
            // Cuts one id off the front on each pass. For "a,,b" the passes give "a", an empty
            // piece that is dropped, and "b"; with no comma left the rest is emptied and the loop
            // ends.
            while (!rest.empty()) {
                const auto comma = rest.find(',');
                const std::string_view id = rest.substr(0, comma);
                if (!id.empty())
                    nesting->push_name(id);
                rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
        } else if (name == "kv-fillopacity" || name == "kv-rotation") {
            if (auto n = pc_xfdf_real(value))
                annot.put_number(name == "kv-fillopacity" ? "FillOpacity" : "Rotation", *n);
        } else if (name == "kv-linepatternname") {
            annot.put_text("LinePatternName", value);
        } else if (name == "kv-customborder") {
            // After the standard entries, so the border style is there.
            auto bs = annot.get_dictionary("BS");
            // No width, dashes or plain style was given, so the standard entries made no BS; it is
            // created to hold the custom style.
            if (!bs)
                bs = annot.put_dictionary("BS");
            bs->put_name("CustomBorderStyle", value);
        } else if (name == "kv-segments") {
            if (auto b = pc_xfdf_boolean(value))
                annot.put_bool("Segments", *b);
        } else if (name == "kv-measure") {
            // Text that is no measure is reported as not taken, as an unknown name would be.
            return read_measure(value, annot);
        } else {
            return false;
        }
        return true;
    };
    return entries;
}

} // namespace

// Returns nothing for an annotation without Subtype and for the subtypes not written as elements
// of their own. A popup goes out only inside the annotation that owns it.
std::optional<pc_xfdf_element> pc_xfdf_write_annotation(const pc_dictionary& annot, int page_index,
                                                        const pc_xfdf_private_entries* extra)
{
    const auto subtype = annot.get_name("Subtype");
    if (!subtype || *subtype == "Popup" || *subtype == "Widget" || *subtype == "Sound")
        return std::nullopt;
    pc_xfdf_element element{pc_xfdf_element_name(*subtype), {}};
    set_attribute(element.tree, "page", std::to_string(page_index));
    // The page attribute comes from the argument, so the table's Page row is skipped.
    for (const auto& [key, row] : pc_xfdf_writers())
        if (key != "Page")
            write_row(annot, row, element.tree);
    if (extra && extra->write)
        extra->write(annot, element.tree);
    // The popup goes inside its parent, with its own entries; a popup's own
    // Popup entry is not followed.
    if (auto popup = annot.get_dictionary("Popup"); popup && popup->get_name("Subtype") == "Popup") {
        // The same rows are applied to the popup's dictionary. Its appearance is left out, and the
        // private writer is not called for it.
        pc_xml_tree nested;
        set_attribute(nested, "page", std::to_string(page_index));
        for (const auto& [key, row] : pc_xfdf_writers())
            if (key != "Page" && key != "Popup" && key != "AP")
                write_row(*popup, row, nested);
        element.tree.add_child("popup", nested);
    }
    return element;
}

// A page attribute that is missing, not an integer or negative gives nothing. Index 0 is valid, so
// callers must test the optional and not the number.
std::optional<int> pc_xfdf_element_page(const pc_xml_tree& element)
{
    const auto page = attribute(element, "page");
    if (!page)
        return std::nullopt;
    auto index = pc_xfdf_integer(*page);
    if (!index || *index < 0)
        return std::nullopt;
    return index;
}

// The name, page and rectangle are checked before the first write, so any result other than ok
// leaves the dictionary unchanged.
pc_xfdf_annotation_read pc_xfdf_read_annotation(
    std::string_view element_name, const pc_xml_tree& element, pc_dictionary& annot,
    const pc_xfdf_private_entries* extra,
    const std::function<std::unique_ptr<pc_dictionary>(std::string_view nm)>& find_by_name)
{
    const std::string subtype = pc_xfdf_subtype_from_element_name(element_name);
    if (element_name.empty() || pc_xfdf_is_special_key(element_name) || subtype == "Popup" || subtype == "Sound" ||
        subtype == "Widget")
        return pc_xfdf_annotation_read::not_annotation;
    if (!pc_xfdf_element_page(element))
        return pc_xfdf_annotation_read::no_page;
    const auto rect_text = attribute(element, "rect");
    const auto rect = rect_text ? pc_xfdf_number_list(*rect_text) : std::nullopt;
    // Exactly four numbers are required; the entry itself is set later, when the attributes are
    // run through the reader table.
    if (!rect || rect->size() != 4)
        return pc_xfdf_annotation_read::bad_geometry;

    annot.put_name("Type", "Annot");
    annot.put_name("Subtype", subtype);
    // Attributes with no reader row are put aside here in their original order and offered to the
    // private reader at the end.
    std::vector<std::pair<std::string, std::string>> unknown;
    if (auto attributes = element.get_child_optional("<xmlattr>"))
        for (const auto& [name, value] : *attributes) {
            if (name == "page")
                continue;
            const auto& readers = pc_xfdf_readers();
            if (auto it = readers.find(name); it != readers.end())
                read_attribute(subtype, it->second, value.data(), annot, find_by_name);
            else
                unknown.emplace_back(name, value.data());
        }
    read_composites(subtype, element, annot);
    // Last: private entries may sit inside dictionaries the composites made.
    if (extra && extra->read)
        for (const auto& [name, value] : unknown)
            extra->read(name, value, annot);
    return pc_xfdf_annotation_read::ok;
}

// Needs a nested popup with a rectangle of four numbers, and returns false before writing anything
// if either is missing. A page attribute is not required, and child elements of the popup are not
// read.
bool pc_xfdf_read_popup(const pc_xml_tree& element, pc_dictionary& popup)
{
    const auto nested = element.get_child_optional("popup");
    if (!nested)
        return false;
    const auto rect_text = attribute(*nested, "rect");
    const auto rect = rect_text ? pc_xfdf_number_list(*rect_text) : std::nullopt;
    if (!rect || rect->size() != 4)
        return false;
    popup.put_name("Type", "Annot");
    popup.put_name("Subtype", "Popup");
    if (auto attributes = nested->get_child_optional("<xmlattr>"))
        for (const auto& [name, value] : *attributes) {
            if (name == "page")
                continue;
            // Reply rows are skipped for a popup, so the null callback passed on here is never
            // needed.
            if (auto it = pc_xfdf_readers().find(name);
                it != pc_xfdf_readers().end() && it->second.form != pc_xfdf_read_form::reply)
                read_attribute("Popup", it->second, value.data(), popup, nullptr);
        }
    return true;
}

pc_xml_tree pc_xfdf_write_fields(const pc_array& fields)
{
    pc_xml_tree element;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (auto field = fields.get_dictionary(i))
            write_field(*field, element, 0);
    return element;
}

// Works in two passes, first collecting the named values and then applying them to the form.
// Returns the number of fields set, which is 0 when no name matches.
int pc_xfdf_read_fields(const pc_xml_tree& fields, pc_array& form_fields)
{
    std::map<std::string, std::string> values;
    collect_values(fields, {}, values, 0);
    return values.empty() ? 0 : apply_values(form_fields, {}, values, 0);
}

// Extends the shared private entries with link targets. The page functions are captured by value,
// so the returned entries can outlive the arguments of this call.
pc_xfdf_private_entries pc_xfdf_app_entries(pc_page_number page_number, pc_page_lookup page)
{
    pc_xfdf_private_entries entries;
    entries.write = [page_number](const pc_dictionary& annot, pc_xml_tree& element) {
        pc_xfdf_app_entries().write(annot, element);
        // Link actions need a Link subtype; other annotations are finished once the shared entries
        // are written.
        if (annot.get_name("Subtype") != "Link")
            return;
        const pc_link_entries link = pc_read_link(annot, page_number);
        if (link.kind == pc_link_kind::Website) {
            set_attribute(element, "kv-uri", link.web_address);
        } else if ((link.kind == pc_link_kind::Page || link.kind == pc_link_kind::AreaInDocument) &&
                   link.target_page > 0) {
            // Pages count from 1 in the link and from 0 in the attribute. Page 3 is written as
            // "2", and an area on it with corners 10,20 and 30,40 as "2,10,20,30,40".
            std::string text = std::to_string(link.target_page - 1);
            if (link.kind == pc_link_kind::AreaInDocument)
                for (double v : {link.destination_area.min_x, link.destination_area.min_y, link.destination_area.max_x,
                                 link.destination_area.max_y})
                    text += "," + pc_format_number(v);
            set_attribute(element, "kv-goto", text);
        }
    };
    entries.read = [page_number, page](std::string_view name, std::string_view value, pc_dictionary& annot) {
        // The shared reader goes first. It returns false for the two link attributes, since it has
        // no branch for them, and they are then handled below.
        if (pc_xfdf_app_entries().read(name, value, annot))
            return true;
        if ((name != "kv-uri" && name != "kv-goto") || annot.get_name("Subtype") != "Link")
            return false;
        // The standard entries are read by now: the action joins them as
        // the link's own writer puts it.
        pc_link_entries link = pc_read_link(annot, page_number);
        if (name == "kv-uri") {
            link.kind = pc_link_kind::Website;
            link.web_address = std::string(value);
        } else {
            // One number means a page, five mean a page and an area. Writing the test as not >= 0
            // also turns away NaN, and the upper bound keeps the cast and the added 1 within int.
            const auto numbers = pc_xfdf_number_list(value);
            if (!numbers || (numbers->size() != 1 && numbers->size() != 5) ||
                !((*numbers)[0] >= 0) || (*numbers)[0] > 1e9)
                return false;
            // Undoes the shift made when writing: "2" becomes page 3.
            link.target_page = static_cast<int>((*numbers)[0]) + 1;
            link.kind = numbers->size() == 5 ? pc_link_kind::AreaInDocument : pc_link_kind::Page;
            if (numbers->size() == 5)
                link.destination_area = pc_rect{(*numbers)[1], (*numbers)[2], (*numbers)[3], (*numbers)[4]};
        }
        // A link the writer does not accept is reported as an entry not taken, so one bad target
        // does not stop the reading of other annotations.
        try {
            pc_write_link(annot, link, page);
        } catch (const pc_argument_error&) {
            return false;
        }
        return true;
    };
    return entries;
}

const pc_xfdf_private_entries& pc_xfdf_app_entries()
{
    // Built on the first call and shared from then on. The functions inside capture nothing, so
    // one instance serves all callers.
    static const pc_xfdf_private_entries entries = make_app_entries();
    return entries;
}
