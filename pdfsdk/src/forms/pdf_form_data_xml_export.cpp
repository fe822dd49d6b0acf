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

namespace {

// Goes to the object calls below and into the budget exception as the function name, so a failure
// is reported under the export and not under the helper it happened in.
constexpr const char* kExportFunction = "CPdfXMLFormData::write_data";
// Elements one appearance may spell out; shared objects are written at every
// place they are used, so a hostile file could otherwise multiply them.
constexpr std::size_t kMaxAppearanceElements = std::size_t{1} << 20;
// What the writer nests stays within what the reader takes: popups inside
// popups and rich text each get a share of the reader's depth.
constexpr int kMaxPopupDepth = 16;
// With 16 popups this takes off 2 * 16 + 8 = 40 levels, so rich text may be as deep as the
// reader's limit less 40. Raising kMaxPopupDepth by one lowers this by two.
constexpr int kMaxRichTextDepth = pc_xfdf_max_depth - 2 * kMaxPopupDepth - 8;

// Counts the tree itself as one level and adds its deepest child. A root holding body, p and span
// gives 4: span 1, p 2, body 3, root 4. Children under special keys add no level.
int tree_depth(const pc_xml_tree& tree)
{
    int deepest = 0;
    for (const auto& [key, child] : tree)
        if (!pc_xfdf_is_special_key(key))
            deepest = std::max(deepest, tree_depth(child));
    return deepest + 1;
}

// Leaves a warning and returns normally. It returns void, so callers can write return skipped(...)
// to give up one entry while the rest of the annotation is still exported.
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
    // The label goes into the log, not the text, so the content of a field or a comment is not
    // copied there.
    ps_log(PsLogLevel::Warning, "XFDF export: characters XML cannot hold dropped from " + std::string(what));
    return pc_xfdf_xml_text(text);
}

// Sets one attribute, also when the value is empty; set_if_text is the variant that leaves empty
// values out.
void set_attribute(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    // The path is split at a slash instead of the property tree's usual dot, so a dot in a name
    // cannot open another level. put_child replaces a child of the same name: an attribute set
    // twice on one element keeps the last value.
    element.put_child(boost::property_tree::ptree::path_type("<xmlattr>/" + std::string(name), '/'),
                      pc_xml_tree(xml_safe(value, name)));
}

// Writes the value as the text of a child element. put overwrites a child of that name where add
// would append a second one, and it splits the name at dots, so the name must hold none.
void set_text_element(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    element.put(std::string(name), xml_safe(value, name));
}

// An entry that is present but empty comes out like a missing one. Use set_attribute where the
// attribute has to be there regardless, as for a field's name.
void set_if_text(pc_xml_tree& element, std::string_view name, const std::string& value)
{
    if (!value.empty())
        set_attribute(element, name, value);
}

// Turns annotation dictionaries into XML elements: annot_element walks the entries, write_entry
// converts one of them, and a popup leads back into annot_element under the same guard. The struct
// holds just the context; guard, path and budget are passed by reference, so one Writer can serve
// one annotation after another.
struct Writer {
    fz_context* ctx;

    // Returns one string per element, in array order, so an index in the result is the index in
    // the array. The line_points form depends on that.
    std::vector<std::string> element_texts(pdf_obj* array)
    {
        std::vector<std::string> texts;
        const int n = xfdf_objects::length(ctx, array, kExportFunction);
        // A negative count cast to size_t would ask reserve for a huge block, hence the test.
        texts.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i)
            texts.push_back(
                xfdf_objects::text_form(ctx, xfdf_objects::raw_at(ctx, array, i, kExportFunction), kExportFunction));
        return texts;
    }

    // Joins with commas and no spaces: elements 1, 2 and 3 give "1,2,3". An empty array gives an
    // empty string, which set_if_text then leaves out.
    std::string joined(pdf_obj* array)
    {
        std::string out;
        const std::vector<std::string> texts = element_texts(array);
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += (i ? "," : "") + texts[i];
        return out;
    }

    // Booleans count as 1 and 0, so an on/off entry may be stored as a number or as a boolean.
    // Other kinds, a missing value included, count as 0 rather than fail.
    long long integer_of(const xfdf_objects::Value& value)
    {
        if (value.kind == xfdf_objects::Kind::integer || value.kind == xfdf_objects::Kind::real)
            return xfdf_objects::integer_value(ctx, value.obj, kExportFunction);
        if (value.kind == xfdf_objects::Kind::boolean)
            return xfdf_objects::bool_value(ctx, value.obj, kExportFunction) ? 1 : 0;
        return 0;
    }

    // The object XML of an appearance: one element per object, references
    // followed; an object met again on its own path is a cycle and is left
    // out there.
    void object_element(pdf_obj* raw, const std::string* key, pc_xml_tree& parent, std::set<int>& path,
                        CPsWalkGuard& guard, std::size_t& budget)
    {
        const xfdf_objects::Value value = xfdf_objects::inspect(ctx, raw, kExportFunction);
        if (value.kind == xfdf_objects::Kind::none)
            return;
        // path holds the numbered objects between the top object and this one. If object 7 leads
        // to 8 and 8 back to 7, the second 7 is left out; a direct object has number 0 and cannot
        // be referred to, so it is not tracked.
        if (value.num && path.count(value.num)) {
            skipped("appearance object " + std::to_string(value.num), "it refers back to itself");
            return;
        }
        // One budget is shared by the whole appearance and is charged before the children are
        // walked, so at most 1048576 objects are written however often they are shared. The throw
        // is caught in appearance, which gives up the whole appearance, not just this object.
        if (budget == 0)
            throw PdfException(__FILE__, kExportFunction, __LINE__, kPdfErrorUnknown);
        --budget;
        // Has to stay a named local: the level is held while the children are walked and given
        // back when the function returns.
        auto level = guard.descend();
        if (value.num)
            path.insert(value.num);
        pc_xml_tree node;
        // Array elements come without a key. Dictionary entries and the top object carry KEY, and
        // the import skips an object under a dictionary that has none.
        if (key)
            set_attribute(node, "KEY", *key);
        const char* tag = "";
        switch (value.kind) {
        case xfdf_objects::Kind::boolean:
            tag = "BOOL";
            set_attribute(node, "VAL", xfdf_objects::bool_value(ctx, value.obj, kExportFunction) ? "true" : "false");
            break;
        case xfdf_objects::Kind::integer:
            tag = "INT";
            set_attribute(node, "VAL", std::to_string(xfdf_objects::integer_value(ctx, value.obj, kExportFunction)));
            break;
        case xfdf_objects::Kind::real:
            tag = "FIXED";
            set_attribute(node, "VAL",
                          xfdf_objects::real_text(xfdf_objects::number_value(ctx, value.obj, kExportFunction)));
            break;
        case xfdf_objects::Kind::string: {
            tag = "STRING";
            // Bytes XML cannot hold (binary strings) go as hexadecimal.
            const std::string bytes = xfdf_objects::string_bytes(ctx, value.obj, kExportFunction);
            // A string with a zero byte, for example, goes out as two digits per byte. ENCODING is
            // what makes the import turn the digits back into bytes; without it they would be
            // stored as the string itself.
            if (pc_xfdf_is_xml_text(bytes)) {
                set_attribute(node, "VAL", bytes);
            } else {
                set_attribute(node, "VAL", pc_xfdf_hex_text(bytes));
                set_attribute(node, "ENCODING", "HEX");
            }
            break;
        }
        case xfdf_objects::Kind::name:
            tag = "NAME";
            set_attribute(node, "VAL", xfdf_objects::name_text(ctx, value.obj, kExportFunction));
            break;
        case xfdf_objects::Kind::array: {
            tag = "ARRAY";
            // Without a KEY the position is all that tells elements apart, so they are written in
            // array order.
            const int n = xfdf_objects::length(ctx, value.obj, kExportFunction);
            for (int i = 0; i < n; ++i)
                object_element(xfdf_objects::raw_at(ctx, value.obj, i, kExportFunction), nullptr, node, path, guard,
                               budget);
            break;
        }
        case xfdf_objects::Kind::dict:
        case xfdf_objects::Kind::stream:
            tag = value.kind == xfdf_objects::Kind::dict ? "DICT" : "STREAM";
            for (const auto& [entry, child] : xfdf_objects::sorted_entries(ctx, value.obj, kExportFunction)) {
                // DATA holds the decoded bytes: the stored length and filters
                // would describe bytes the text does not carry.
                if (value.kind == xfdf_objects::Kind::stream &&
                    (entry == "Length" || entry == "Filter" || entry == "DecodeParms"))
                    continue;
                object_element(child, &entry, node, path, guard, budget);
            }
            if (value.kind == xfdf_objects::Kind::stream) {
                // DATA sits one level below its STREAM and is not counted by the guard. The level
                // that appearance holds back from the reader's limit leaves room for it.
                pc_xml_tree data(pc_base64_encode(xfdf_objects::stream_data(ctx, raw, kExportFunction)));
                set_attribute(data, "MODE", "FILTERED");
                set_attribute(data, "ENCODING", "BASE64");
                node.push_back({"DATA", std::move(data)});
            }
            break;
        default:
            break;
        }
        // Taken off on the way out, so a sibling using the same object writes it again instead of
        // being mistaken for a cycle. An exception skips this line, which does no harm because
        // path is dropped together with the appearance.
        if (value.num)
            path.erase(value.num);
        // push_back keeps repeated tags: an array of three integers needs three INT children,
        // where put would overwrite the first.
        parent.push_back({tag, std::move(node)});
    }

    // Builds the object XML in a tree of its own and stores it as Base64 in one child element.
    // element is touched after the tree is complete, so a failure halfway costs the appearance and
    // leaves the rest of the annotation intact.
    void appearance(pdf_obj* raw, const std::string& key, std::string_view name, pc_xml_tree& element)
    {
        pc_xml_tree doc;
        std::set<int> path;
        // The object XML is a document of its own, read with the same limit.
        CPsWalkGuard guard(pc_xfdf_max_depth - 1);
        std::size_t budget = kMaxAppearanceElements;
        try {
            // The annotation's own key becomes the KEY of the outermost object; from it the import
            // learns which entry to store the object under.
            object_element(raw, &key, doc, path, guard, budget);
        } catch (const PdfException&) {
            // The budget, the depth guard and a failed object call all arrive here as PdfException
            // and share this log text.
            skipped(key, "the appearance is nested too deep or too large");
            return;
        }
        element.put(std::string(name), pc_base64_encode(pc_xfdf_write(doc)));
    }

    // Embeds rich text as real child elements if it parses and is shallow enough. Otherwise the
    // same element carries it as plain text, so the content still reaches the file.
    void rich_text(pdf_obj* raw, pc_xml_tree& element)
    {
        const std::string text = xfdf_objects::text_form(ctx, raw, kExportFunction);
        pc_xml_tree parsed;
        // The order of the tests matters: tree_depth measures the tree that pc_xfdf_read has just
        // filled, and text XML cannot hold is not parsed at all.
        if (!pc_xfdf_is_xml_text(text) || pc_xfdf_read(text, parsed) != pc_xfdf_read_result::ok ||
            tree_depth(parsed) > kMaxRichTextDepth) {
            set_text_element(element, "contents-richtext", text);
            return;
        }
        // Layout whitespace and text at the top of the parsed tree would otherwise become text of
        // contents-richtext, mixed in with its elements.
        pc_xfdf_drop_layout_whitespace(parsed);
        parsed.data().clear();
        element.put_child("contents-richtext", parsed);
    }

    // Writes one annotation below parent. num is its object number, or 0 for a direct dictionary,
    // which has no number to recognise it by.
    void annot_element(pdf_obj* dict, pc_xml_tree& parent, CPsWalkGuard& guard, int num)
    {
        // Ends a chain of popups that returns to an annotation already written under this guard.
        // Without it such a chain would be repeated until the depth limit stops it.
        if (num && !guard.first_visit(static_cast<std::uint64_t>(num)))
            return;
        auto level = guard.descend();
        const std::string subtype =
            xfdf_objects::text_form(ctx, xfdf_objects::get(ctx, dict, "Subtype", kExportFunction), kExportFunction);
        pc_xml_tree element;
        for (const auto& [key, raw] : xfdf_objects::sorted_entries(ctx, dict, kExportFunction)) {
            // The table decides what is exported: a key without a row is passed over with no log
            // line.
            const auto row = pc_xfdf_writers().find(key);
            if (row != pc_xfdf_writers().end())
                write_entry(row->second, key, raw, element, guard);
        }
        // Tested after the entries are converted, so the element is discarded together with any
        // popup in it. An entry that throws does so even for an annotation without a subtype.
        if (subtype.empty()) {
            skipped("an annotation", "it has no subtype");
            return;
        }
        parent.push_back({pc_xfdf_element_name(subtype), std::move(element)});
    }

    // row.form picks the conversion and row.name the XML name, though forms such as border_style,
    // line_points and rich_text write fixed names of their own. An entry of the wrong kind is
    // mostly left out by itself; colour and sound can throw and so end the export.
    void write_entry(const pc_xfdf_writer_row& row, const std::string& key, pdf_obj* raw, pc_xml_tree& element,
                     CPsWalkGuard& guard)
    {
        using form = pc_xfdf_write_form;
        const xfdf_objects::Value value = xfdf_objects::inspect(ctx, raw, kExportFunction);
        const std::string_view name = row.name;
        switch (row.form) {
        case form::text:
            set_if_text(element, name, xfdf_objects::text_form(ctx, raw, kExportFunction));
            break;
        case form::number_list:
            if (value.kind != xfdf_objects::Kind::array)
                return skipped(key, "it is no array");
            set_if_text(element, name, joined(value.obj));
            break;
        case form::colour: {
            if (value.kind != xfdf_objects::Kind::array)
                return skipped(key, "it is no array");
            std::vector<double> components;
            for (int i = 0; i < xfdf_objects::length(ctx, value.obj, kExportFunction); ++i)
                components.push_back(xfdf_objects::number_value(
                    ctx,
                    xfdf_objects::inspect(ctx, xfdf_objects::raw_at(ctx, value.obj, i, kExportFunction),
                                          kExportFunction)
                        .obj,
                    kExportFunction));
            const std::optional<std::string> colour = pc_xfdf_colour_text(components);
            // Components without a colour text end the export, since nothing on the way up through
            // xfdf_text catches the exception. One component below zero is enough for the negative
            // code: if -0.5 and 2 are refused together, the negative error is reported.
            if (!colour) {
                const bool negative = std::any_of(components.begin(), components.end(), [](double c) { return c < 0; });
                throw PdfException(__FILE__, "set_color_attribute", __LINE__,
                                   negative ? kPdfErrorCastNegativeOverflow : kPdfErrorCastPositiveOverflow);
            }
            set_attribute(element, name, *colour);
            break;
        }
        case form::yes_no:
            // A value that integer_of cannot count, such as a name, comes out as "no"; the
            // attribute is written in either case.
            set_attribute(element, name, integer_of(value) ? "yes" : "no");
            break;
        case form::true_false:
            set_attribute(element, name, integer_of(value) ? "true" : "false");
            break;
        case form::flags:
            // Flags of zero write no attribute. The cast keeps the bits of a negative integer, so
            // -1 turns into a mask with all bits set.
            if (const long long flags = integer_of(value); flags != 0)
                set_attribute(element, name, pc_xfdf_flags_text(static_cast<unsigned>(flags)));
            break;
        case form::word: {
            // Several keys with a fixed vocabulary share this form, and the key picks the
            // vocabulary. Another key given this form in the table writes nothing until it has a
            // branch here.
            const std::string text = xfdf_objects::text_form(ctx, raw, kExportFunction);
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
            if (const std::string text = xfdf_objects::text_form(ctx, raw, kExportFunction); !text.empty())
                set_text_element(element, name, text);
            break;
        case form::point_list:
            if (value.kind != xfdf_objects::Kind::array)
                return skipped(key, "it is no array");
            element.add(std::string(name), pc_xfdf_point_list_text(element_texts(value.obj)));
            break;
        case form::ink_list: {
            if (value.kind != xfdf_objects::Kind::array)
                return skipped(key, "it is no array");
            pc_xml_tree list;
            for (int i = 0; i < xfdf_objects::length(ctx, value.obj, kExportFunction); ++i) {
                const xfdf_objects::Value stroke = xfdf_objects::inspect(
                    ctx, xfdf_objects::raw_at(ctx, value.obj, i, kExportFunction), kExportFunction);
                // One bad stroke costs that stroke alone and is logged with its index. The others
                // keep their order, and the list is added even if no stroke is left.
                if (stroke.kind != xfdf_objects::Kind::array) {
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
            if (value.kind != xfdf_objects::Kind::dict)
                return;
            if (pdf_obj* i = xfdf_objects::get(ctx, value.obj, "I", kExportFunction))
                set_attribute(element, "intensity", xfdf_objects::text_form(ctx, i, kExportFunction));
            // C is written as cloudy and whatever else S holds as solid; without an S no style is
            // written here.
            if (pdf_obj* s = xfdf_objects::get(ctx, value.obj, "S", kExportFunction))
                set_attribute(element, "style",
                              xfdf_objects::text_form(ctx, s, kExportFunction) == "C" ? "cloudy" : "solid");
            break;
        case form::border_style:
            if (value.kind != xfdf_objects::Kind::dict)
                return;
            if (pdf_obj* w = xfdf_objects::get(ctx, value.obj, "W", kExportFunction))
                set_attribute(element, "width", xfdf_objects::text_form(ctx, w, kExportFunction));
            if (pdf_obj* s = xfdf_objects::get(ctx, value.obj, "S", kExportFunction))
                set_attribute(element, "style",
                              std::string(pc_xfdf_border_style_text(xfdf_objects::text_form(ctx, s, kExportFunction))));
            // Dashes 3 and 2 give "3,2". An empty array writes no attribute, and a D that is no
            // array loses the dashes but keeps the width and style.
            if (pdf_obj* d = xfdf_objects::get(ctx, value.obj, "D", kExportFunction)) {
                const xfdf_objects::Value dashes = xfdf_objects::inspect(ctx, d, kExportFunction);
                if (dashes.kind != xfdf_objects::Kind::array)
                    skipped("BS D", "it is no array");
                else
                    set_if_text(element, "dashes", joined(dashes.obj));
            }
            break;
        case form::caption_offset:
            // Both offsets are written or neither: an array with a single number is left out
            // without a log line.
            if (value.kind == xfdf_objects::Kind::array && xfdf_objects::length(ctx, value.obj, kExportFunction) >= 2) {
                set_attribute(element, "caption-offset-h",
                              xfdf_objects::text_form(ctx, xfdf_objects::raw_at(ctx, value.obj, 0, kExportFunction),
                                                      kExportFunction));
                set_attribute(element, "caption-offset-v",
                              xfdf_objects::text_form(ctx, xfdf_objects::raw_at(ctx, value.obj, 1, kExportFunction),
                                                      kExportFunction));
            }
            break;
        case form::line_points: {
            if (value.kind != xfdf_objects::Kind::array)
                return skipped(key, "it is no array");
            const std::vector<std::string> texts = element_texts(value.obj);
            // Numbers 10, 20, 30 and 40 give start "10,20" and end "30,40". With two or three
            // numbers there is a start but no end.
            if (texts.size() >= 2)
                set_attribute(element, "start", texts[0] + "," + texts[1]);
            if (texts.size() >= 4)
                set_attribute(element, "end", texts[2] + "," + texts[3]);
            break;
        }
        case form::line_endings:
            if (value.kind == xfdf_objects::Kind::array) {
                if (xfdf_objects::length(ctx, value.obj, kExportFunction) < 2)
                    return skipped(key, "it has fewer than two line endings");
                set_attribute(element, "head",
                              xfdf_objects::text_form(ctx, xfdf_objects::raw_at(ctx, value.obj, 0, kExportFunction),
                                                      kExportFunction));
                set_attribute(element, "tail",
                              xfdf_objects::text_form(ctx, xfdf_objects::raw_at(ctx, value.obj, 1, kExportFunction),
                                                      kExportFunction));
            } else if (value.kind == xfdf_objects::Kind::name) {
                // A single name instead of a pair has no second ending to write, so it goes out as
                // head without a tail.
                set_attribute(element, "head", xfdf_objects::text_form(ctx, raw, kExportFunction));
            }
            break;
        case form::reply: {
            if (value.kind != xfdf_objects::Kind::dict)
                return;
            // The link is written as the name of the other annotation, because object numbers mean
            // nothing outside this document. A target without NM therefore cannot be expressed.
            pdf_obj* nm = xfdf_objects::get(ctx, value.obj, "NM", kExportFunction);
            if (!nm)
                return skipped(key, "the annotation it replies to has no NM");
            set_attribute(element, name, xfdf_objects::text_form(ctx, nm, kExportFunction));
            break;
        }
        case form::popup:
            if (value.kind != xfdf_objects::Kind::dict)
                return;
            // Tested before going down, so the popup past the limit is left out while the
            // annotations above it are kept.
            if (guard.depth() >= kMaxPopupDepth)
                return skipped(key, "the chain of popups is too long");
            // The popup is written into the element still being built. Passing the same guard on
            // lets it count the depth and recognise repeats along the whole chain.
            annot_element(value.obj, element, guard, value.num);
            break;
        case form::sound:
            // An annotation with a sound ends the whole export instead of losing one entry.
            KV_PDF_RAISE("set_sound", kPdfErrorNotImplemented);
        }
    }
};

} // namespace

// Builds the tree below xfdf from the FDF dictionary under root and returns it as XML. Parts that
// are missing or of the wrong kind are left out; without an FDF dictionary the result is the text
// of an empty tree. Exceptions from single annotations pass through to the caller.
std::string xfdf_text(pdf_document* fdf, pdf_obj* root)
{
    kv_unused(fdf);
    fz_context* ctx = CPsFzContext::base();
    Writer writer{ctx};
    pc_xml_tree doc;
    const xfdf_objects::Value dict =
        xfdf_objects::inspect(ctx, xfdf_objects::get(ctx, root, "FDF", kExportFunction), kExportFunction);
    if (dict.kind != xfdf_objects::Kind::dict)
        return pc_xfdf_write(doc);
    // This reference points into doc, so doc must not be replaced or moved before the final write.
    pc_xml_tree& xfdf = doc.put_child("xfdf", pc_xml_tree());
    if (const std::string href =
            xfdf_objects::text_form(ctx, xfdf_objects::get(ctx, dict.obj, "F", kExportFunction), kExportFunction);
        !href.empty())
        set_attribute(xfdf.put_child("f", pc_xml_tree()), "href", href);
    const xfdf_objects::Value ids =
        xfdf_objects::inspect(ctx, xfdf_objects::get(ctx, dict.obj, "ID", kExportFunction), kExportFunction);
    // Takes the first identifier as original and the second as modified. With fewer than two no
    // ids element is written, which matches the import, where both are needed.
    if (ids.kind == xfdf_objects::Kind::array && xfdf_objects::length(ctx, ids.obj, kExportFunction) >= 2) {
        pc_xml_tree& node = xfdf.put_child("ids", pc_xml_tree());
        for (int i = 0; i < 2; ++i) {
            const xfdf_objects::Value id =
                xfdf_objects::inspect(ctx, xfdf_objects::raw_at(ctx, ids.obj, i, kExportFunction), kExportFunction);
            // An identifier is raw bytes, so a string is taken as it is stored; decoding it as
            // text could change it before it is turned into digits.
            const std::string bytes = id.kind == xfdf_objects::Kind::string
                                          ? xfdf_objects::string_bytes(ctx, id.obj, kExportFunction)
                                          : xfdf_objects::text_form(ctx, id.obj, kExportFunction);
            set_attribute(node, i == 0 ? "original" : "modified", pc_xfdf_hex_text(bytes));
        }
    }
    const xfdf_objects::Value fields =
        xfdf_objects::inspect(ctx, xfdf_objects::get(ctx, dict.obj, "Fields", kExportFunction), kExportFunction);
    if (fields.kind == xfdf_objects::Kind::array) {
        pc_xml_tree list;
        for (int i = 0; i < xfdf_objects::length(ctx, fields.obj, kExportFunction); ++i) {
            const xfdf_objects::Value entry =
                xfdf_objects::inspect(ctx, xfdf_objects::raw_at(ctx, fields.obj, i, kExportFunction), kExportFunction);
            if (entry.kind != xfdf_objects::Kind::dict || entry.num)
                continue;
            pc_xml_tree field;
            set_attribute(
                field, "name",
                xfdf_objects::text_form(ctx, xfdf_objects::get(ctx, entry.obj, "T", kExportFunction), kExportFunction));
            const xfdf_objects::Value v =
                xfdf_objects::inspect(ctx, xfdf_objects::get(ctx, entry.obj, "V", kExportFunction), kExportFunction);
            // A value that is neither string nor name gives an empty value element. The element
            // has to be there regardless, because the import skips a field without one.
            field.add("value", xml_safe(v.kind == xfdf_objects::Kind::string || v.kind == xfdf_objects::Kind::name
                                            ? xfdf_objects::utf8_text(ctx, v.obj, kExportFunction)
                                            : "",
                                        "a field value"));
            list.add_child("field", field);
        }
        xfdf.add_child("fields", list);
    }
    const xfdf_objects::Value annots =
        xfdf_objects::inspect(ctx, xfdf_objects::get(ctx, dict.obj, "Annots", kExportFunction), kExportFunction);
    if (annots.kind == xfdf_objects::Kind::array) {
        pc_xml_tree list;
        for (int i = 0; i < xfdf_objects::length(ctx, annots.obj, kExportFunction); ++i) {
            const xfdf_objects::Value annot =
                xfdf_objects::inspect(ctx, xfdf_objects::raw_at(ctx, annots.obj, i, kExportFunction), kExportFunction);
            if (annot.kind != xfdf_objects::Kind::dict)
                continue;
            // A popup is written inside the annotation it belongs to; taking it from the list as
            // well would write it twice.
            if (xfdf_objects::text_form(ctx, xfdf_objects::get(ctx, annot.obj, "Subtype", kExportFunction),
                                        kExportFunction) == "Popup")
                continue;
            // A new guard for each annotation: depth starts afresh, and a popup shared by two
            // annotations is written in both.
            CPsWalkGuard guard;
            writer.annot_element(annot.obj, list, guard, annot.num);
        }
        xfdf.add_child("annots", list);
    }
    set_attribute(xfdf, "xmlns", std::string(pc_xfdf_namespace));
    // Tells XML readers that whitespace is content, so a field value made of two spaces is not
    // taken for layout.
    set_attribute(xfdf, "xml:space", "preserve");
    return pc_xfdf_write(doc);
}
