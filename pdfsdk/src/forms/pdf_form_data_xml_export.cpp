// The XFDF text of form data. Only the FDF document is read: the source
// file (f), the identifiers (ids), the fields and the annotations, each
// annotation through pc_xfdf's writer table with its popup inside it. Text
// is written as UTF-8; appearances as Base64 of their object XML.
#include "forms/pdf_form_data.h"

#include "forms/pdf_form_data_xml.h"
#include "pc_xfdf.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"
#include "sdk/ps_walk_guard.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace xfdf_objects;

namespace {

constexpr const char* kFunction = "CPdfXMLFormData::write_data";
// Elements one appearance may spell out; shared objects are written at every
// place they are used, so a hostile file could otherwise multiply them.
constexpr std::size_t kMaxAppearanceElements = std::size_t{1} << 20;
// What the writer nests stays within what the reader takes: popups inside
// popups and rich text each get a share of the reader's depth.
constexpr int kMaxPopupDepth = 16;
constexpr int kMaxRichTextDepth = pc_xfdf_max_depth - 2 * kMaxPopupDepth - 8;

int tree_depth(const pc_xml_tree& tree)
{
    int deepest = 0;
    for (const auto& [key, child] : tree)
        if (!pc_xfdf_is_special_key(key))
            deepest = std::max(deepest, tree_depth(child));
    return deepest + 1;
}

void skipped(std::string_view key, std::string_view why)
{
    ps_log(PsLogLevel::Warning, "XFDF export: " + std::string(key) + " skipped, " + std::string(why));
}

// Text as XML can hold it: characters XML forbids are dropped, with a log
// line, so the file stays readable for every reader.
std::string xml_safe(const std::string& text, std::string_view what)
{
    if (pc_xfdf_is_xml_text(text))
        return text;
    ps_log(PsLogLevel::Warning, "XFDF export: characters XML cannot hold dropped from " + std::string(what));
    return pc_xfdf_xml_text(text);
}

void set_attribute(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    element.put_child(boost::property_tree::ptree::path_type("<xmlattr>/" + std::string(name), '/'),
                      pc_xml_tree(xml_safe(value, name)));
}

void set_text_element(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    element.put(std::string(name), xml_safe(value, name));
}

void set_if_text(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    if (!value.empty())
        set_attribute(element, name, value);
}

struct Writer {
    fz_context* ctx;

    std::vector<std::string> element_texts(pdf_obj* array)
    {
        std::vector<std::string> texts;
        const int n = length(ctx, array, kFunction);
        texts.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i)
            texts.push_back(text_form(ctx, raw_at(ctx, array, i, kFunction), kFunction));
        return texts;
    }

    std::string joined(pdf_obj* array)
    {
        std::string out;
        const std::vector<std::string> texts = element_texts(array);
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += (i ? "," : "") + texts[i];
        return out;
    }

    long long integer_of(const Value& value)
    {
        if (value.kind == Kind::integer || value.kind == Kind::real)
            return integer_value(ctx, value.obj, kFunction);
        if (value.kind == Kind::boolean)
            return bool_value(ctx, value.obj, kFunction) ? 1 : 0;
        return 0;
    }

    // The object XML of an appearance: one element per object, references
    // followed; an object met again on its own path is a cycle and is left
    // out there.
    void object_element(pdf_obj* raw, const std::string* key, pc_xml_tree& parent, std::set<int>& path,
                        CPsWalkGuard& guard, std::size_t& budget)
    {
        const Value value = inspect(ctx, raw, kFunction);
        if (value.kind == Kind::none)
            return;
        if (value.num && path.count(value.num)) {
            skipped("appearance object " + std::to_string(value.num), "it refers back to itself");
            return;
        }
        if (budget == 0)
            throw PdfException(__FILE__, kFunction, __LINE__, kPdfErrorUnknown);
        --budget;
        auto level = guard.descend();
        if (value.num)
            path.insert(value.num);
        pc_xml_tree node;
        if (key)
            set_attribute(node, "KEY", *key);
        const char* tag = "";
        switch (value.kind) {
        case Kind::boolean:
            tag = "BOOL";
            set_attribute(node, "VAL", bool_value(ctx, value.obj, kFunction) ? "true" : "false");
            break;
        case Kind::integer:
            tag = "INT";
            set_attribute(node, "VAL", std::to_string(integer_value(ctx, value.obj, kFunction)));
            break;
        case Kind::real:
            tag = "FIXED";
            set_attribute(node, "VAL", real_text(number_value(ctx, value.obj, kFunction)));
            break;
        case Kind::string: {
            tag = "STRING";
            // Bytes XML cannot hold (binary strings) go as hexadecimal.
            const std::string bytes = string_bytes(ctx, value.obj, kFunction);
            if (pc_xfdf_is_xml_text(bytes)) {
                set_attribute(node, "VAL", bytes);
            } else {
                set_attribute(node, "VAL", pc_xfdf_hex_text(bytes));
                set_attribute(node, "ENCODING", "HEX");
            }
            break;
        }
        case Kind::name:
            tag = "NAME";
            set_attribute(node, "VAL", name_text(ctx, value.obj, kFunction));
            break;
        case Kind::array: {
            tag = "ARRAY";
            const int n = length(ctx, value.obj, kFunction);
            for (int i = 0; i < n; ++i)
                object_element(raw_at(ctx, value.obj, i, kFunction), nullptr, node, path, guard, budget);
            break;
        }
        case Kind::dict:
        case Kind::stream:
            tag = value.kind == Kind::dict ? "DICT" : "STREAM";
            for (const auto& [entry, child] : sorted_entries(ctx, value.obj, kFunction)) {
                // DATA holds the decoded bytes: the stored length and filters
                // would describe bytes the text does not carry.
                if (value.kind == Kind::stream && (entry == "Length" || entry == "Filter" || entry == "DecodeParms"))
                    continue;
                object_element(child, &entry, node, path, guard, budget);
            }
            if (value.kind == Kind::stream) {
                pc_xml_tree data(pc_base64_encode(stream_data(ctx, raw, kFunction)));
                set_attribute(data, "MODE", "FILTERED");
                set_attribute(data, "ENCODING", "BASE64");
                node.push_back({"DATA", std::move(data)});
            }
            break;
        default:
            break;
        }
        if (value.num)
            path.erase(value.num);
        parent.push_back({tag, std::move(node)});
    }

    void appearance(pdf_obj* raw, const std::string& key, std::string_view name, pc_xml_tree& element)
    {
        pc_xml_tree doc;
        std::set<int> path;
        // The object XML is a document of its own, read with the same limit.
        CPsWalkGuard guard(pc_xfdf_max_depth - 1);
        std::size_t budget = kMaxAppearanceElements;
        try {
            object_element(raw, &key, doc, path, guard, budget);
        } catch (const PdfException&) {
            skipped(key, "the appearance is nested too deep or too large");
            return;
        }
        element.put(std::string(name), pc_base64_encode(pc_xfdf_write(doc)));
    }

    void rich_text(pdf_obj* raw, pc_xml_tree& element)
    {
        const std::string text = text_form(ctx, raw, kFunction);
        pc_xml_tree parsed;
        if (!pc_xfdf_is_xml_text(text) || pc_xfdf_read(text, parsed) != pc_xfdf_read_result::ok ||
            tree_depth(parsed) > kMaxRichTextDepth) {
            set_text_element(element, "contents-richtext", text);
            return;
        }
        pc_xfdf_drop_layout_whitespace(parsed);
        parsed.data().clear();
        element.put_child("contents-richtext", parsed);
    }

    void annot_element(pdf_obj* dict, pc_xml_tree& parent, CPsWalkGuard& guard, int num)
    {
        if (num && !guard.first_visit(static_cast<std::uint64_t>(num)))
            return;
        auto level = guard.descend();
        const std::string subtype = text_form(ctx, get(ctx, dict, "Subtype", kFunction), kFunction);
        pc_xml_tree element;
        for (const auto& [key, raw] : sorted_entries(ctx, dict, kFunction)) {
            const auto row = pc_xfdf_writers().find(key);
            if (row != pc_xfdf_writers().end())
                write_entry(row->second, key, raw, element, guard);
        }
        if (subtype.empty()) {
            skipped("an annotation", "it has no subtype");
            return;
        }
        parent.push_back({pc_xfdf_element_name(subtype), std::move(element)});
    }

    void write_entry(const pc_xfdf_writer_row& row, const std::string& key, pdf_obj* raw, pc_xml_tree& element,
                     CPsWalkGuard& guard)
    {
        using form = pc_xfdf_write_form;
        const Value value = inspect(ctx, raw, kFunction);
        const std::string_view name = row.name;
        switch (row.form) {
        case form::text:
            set_if_text(element, name, text_form(ctx, raw, kFunction));
            break;
        case form::number_list:
            if (value.kind != Kind::array)
                return skipped(key, "it is no array");
            set_if_text(element, name, joined(value.obj));
            break;
        case form::colour: {
            if (value.kind != Kind::array)
                return skipped(key, "it is no array");
            std::vector<double> components;
            for (int i = 0; i < length(ctx, value.obj, kFunction); ++i)
                components.push_back(number_value(ctx, inspect(ctx, raw_at(ctx, value.obj, i, kFunction), kFunction).obj, kFunction));
            const std::optional<std::string> colour = pc_xfdf_colour_text(components);
            if (!colour) {
                const bool negative = std::any_of(components.begin(), components.end(), [](double c) { return c < 0; });
                throw PdfException(__FILE__, "set_color_attribute", __LINE__,
                                   negative ? kPdfErrorCastNegativeOverflow : kPdfErrorCastPositiveOverflow);
            }
            set_attribute(element, name, *colour);
            break;
        }
        case form::yes_no:
            set_attribute(element, name, integer_of(value) ? "yes" : "no");
            break;
        case form::true_false:
            set_attribute(element, name, integer_of(value) ? "true" : "false");
            break;
        case form::flags:
            if (const long long flags = integer_of(value); flags != 0)
                set_attribute(element, name, pc_xfdf_flags_text(static_cast<unsigned>(flags)));
            break;
        case form::word: {
            const std::string text = text_form(ctx, raw, kFunction);
            if (key == "H")
                set_attribute(element, name, std::string(pc_xfdf_highlight_text(text)));
            else if (key == "Q")
                set_attribute(element, name, std::string(pc_xfdf_justification_text(static_cast<int>(integer_of(value)))));
            else if (key == "RT")
                set_attribute(element, name, std::string(pc_xfdf_reply_type_text(text)));
            else if (key == "Sy" && !text.empty())
                set_attribute(element, name, std::string(pc_xfdf_symbol_text(text)));
            break;
        }
        case form::text_element:
            if (const std::string text = text_form(ctx, raw, kFunction); !text.empty())
                set_text_element(element, name, text);
            break;
        case form::point_list:
            if (value.kind != Kind::array)
                return skipped(key, "it is no array");
            element.add(std::string(name), pc_xfdf_point_list_text(element_texts(value.obj)));
            break;
        case form::ink_list: {
            if (value.kind != Kind::array)
                return skipped(key, "it is no array");
            pc_xml_tree list;
            for (int i = 0; i < length(ctx, value.obj, kFunction); ++i) {
                const Value stroke = inspect(ctx, raw_at(ctx, value.obj, i, kFunction), kFunction);
                if (stroke.kind != Kind::array) {
                    skipped(key + " stroke " + std::to_string(i), "it is no array");
                    continue;
                }
                list.add("gesture", pc_xfdf_point_list_text(element_texts(stroke.obj)));
            }
            element.add_child(std::string(name), list);
            break;
        }
        case form::appearance:
            appearance(raw, key, name, element);
            break;
        case form::rich_text:
            rich_text(raw, element);
            break;
        case form::border_effect:
            if (value.kind != Kind::dict)
                return;
            if (pdf_obj* i = get(ctx, value.obj, "I", kFunction))
                set_attribute(element, "intensity", text_form(ctx, i, kFunction));
            if (pdf_obj* s = get(ctx, value.obj, "S", kFunction))
                set_attribute(element, "style", text_form(ctx, s, kFunction) == "C" ? "cloudy" : "solid");
            break;
        case form::border_style:
            if (value.kind != Kind::dict)
                return;
            if (pdf_obj* w = get(ctx, value.obj, "W", kFunction))
                set_attribute(element, "width", text_form(ctx, w, kFunction));
            if (pdf_obj* s = get(ctx, value.obj, "S", kFunction))
                set_attribute(element, "style", std::string(pc_xfdf_border_style_text(text_form(ctx, s, kFunction))));
            if (pdf_obj* d = get(ctx, value.obj, "D", kFunction)) {
                const Value dashes = inspect(ctx, d, kFunction);
                if (dashes.kind != Kind::array)
                    skipped("BS D", "it is no array");
                else
                    set_if_text(element, "dashes", joined(dashes.obj));
            }
            break;
        case form::caption_offset:
            if (value.kind == Kind::array && length(ctx, value.obj, kFunction) >= 2) {
                set_attribute(element, "caption-offset-h", text_form(ctx, raw_at(ctx, value.obj, 0, kFunction), kFunction));
                set_attribute(element, "caption-offset-v", text_form(ctx, raw_at(ctx, value.obj, 1, kFunction), kFunction));
            }
            break;
        case form::line_points: {
            if (value.kind != Kind::array)
                return skipped(key, "it is no array");
            const std::vector<std::string> texts = element_texts(value.obj);
            if (texts.size() >= 2)
                set_attribute(element, "start", texts[0] + "," + texts[1]);
            if (texts.size() >= 4)
                set_attribute(element, "end", texts[2] + "," + texts[3]);
            break;
        }
        case form::line_endings:
            if (value.kind == Kind::array) {
                if (length(ctx, value.obj, kFunction) < 2)
                    return skipped(key, "it has fewer than two line endings");
                set_attribute(element, "head", text_form(ctx, raw_at(ctx, value.obj, 0, kFunction), kFunction));
                set_attribute(element, "tail", text_form(ctx, raw_at(ctx, value.obj, 1, kFunction), kFunction));
            } else if (value.kind == Kind::name) {
                set_attribute(element, "head", text_form(ctx, raw, kFunction));
            }
            break;
        case form::reply: {
            if (value.kind != Kind::dict)
                return;
            pdf_obj* nm = get(ctx, value.obj, "NM", kFunction);
            if (!nm)
                return skipped(key, "the annotation it replies to has no NM");
            set_attribute(element, name, text_form(ctx, nm, kFunction));
            break;
        }
        case form::popup:
            if (value.kind != Kind::dict)
                return;
            if (guard.depth() >= kMaxPopupDepth)
                return skipped(key, "the chain of popups is too long");
            annot_element(value.obj, element, guard, value.num);
            break;
        case form::sound:
            KV_PDF_RAISE("set_sound", kPdfErrorNotImplemented);
        }
    }
};

} // namespace

std::string xfdf_text(pdf_document* fdf, pdf_obj* root)
{
    kv_unused(fdf);
    fz_context* ctx = CPsFzContext::base();
    Writer writer{ctx};
    pc_xml_tree doc;
    const Value dict = inspect(ctx, get(ctx, root, "FDF", kFunction), kFunction);
    if (dict.kind != Kind::dict)
        return pc_xfdf_write(doc);
    pc_xml_tree& xfdf = doc.put_child("xfdf", pc_xml_tree());
    if (const std::string href = text_form(ctx, get(ctx, dict.obj, "F", kFunction), kFunction); !href.empty())
        set_attribute(xfdf.put_child("f", pc_xml_tree()), "href", href);
    const Value ids = inspect(ctx, get(ctx, dict.obj, "ID", kFunction), kFunction);
    if (ids.kind == Kind::array && length(ctx, ids.obj, kFunction) >= 2) {
        pc_xml_tree& node = xfdf.put_child("ids", pc_xml_tree());
        for (int i = 0; i < 2; ++i) {
            const Value id = inspect(ctx, raw_at(ctx, ids.obj, i, kFunction), kFunction);
            const std::string bytes = id.kind == Kind::string ? string_bytes(ctx, id.obj, kFunction) : text_form(ctx, id.obj, kFunction);
            set_attribute(node, i == 0 ? "original" : "modified", pc_xfdf_hex_text(bytes));
        }
    }
    const Value fields = inspect(ctx, get(ctx, dict.obj, "Fields", kFunction), kFunction);
    if (fields.kind == Kind::array) {
        pc_xml_tree list;
        for (int i = 0; i < length(ctx, fields.obj, kFunction); ++i) {
            const Value entry = inspect(ctx, raw_at(ctx, fields.obj, i, kFunction), kFunction);
            if (entry.kind != Kind::dict || entry.num)
                continue;
            pc_xml_tree field;
            set_attribute(field, "name", text_form(ctx, get(ctx, entry.obj, "T", kFunction), kFunction));
            const Value v = inspect(ctx, get(ctx, entry.obj, "V", kFunction), kFunction);
            field.add("value", xml_safe(v.kind == Kind::string || v.kind == Kind::name ? utf8_text(ctx, v.obj, kFunction) : "",
                                        "a field value"));
            list.add_child("field", field);
        }
        xfdf.add_child("fields", list);
    }
    const Value annots = inspect(ctx, get(ctx, dict.obj, "Annots", kFunction), kFunction);
    if (annots.kind == Kind::array) {
        pc_xml_tree list;
        for (int i = 0; i < length(ctx, annots.obj, kFunction); ++i) {
            const Value annot = inspect(ctx, raw_at(ctx, annots.obj, i, kFunction), kFunction);
            if (annot.kind != Kind::dict)
                continue;
            if (text_form(ctx, get(ctx, annot.obj, "Subtype", kFunction), kFunction) == "Popup")
                continue;
            CPsWalkGuard guard;
            writer.annot_element(annot.obj, list, guard, annot.num);
        }
        xfdf.add_child("annots", list);
    }
    set_attribute(xfdf, "xmlns", std::string(pc_xfdf_namespace));
    set_attribute(xfdf, "xml:space", "preserve");
    return pc_xfdf_write(doc);
}
