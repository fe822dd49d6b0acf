// XFDF read into an FDF document: f, ids, fields and annots through
// pc_xfdf's reader table; appearances decoded from their object XML. Text is
// stored as PDF text strings. An item that cannot be read (a comment among
// the fields, a field without value, one malformed attribute) is skipped and
// logged; only unreadable XML and sound fail the whole load.
#include "forms/pdf_form_data.h"

#include "api/pdf_exception.h"
#include "forms/pdf_form_data_xml.h"
#include "pc_xfdf.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Passed to the guarded MuPDF calls and most of the raised errors, so a failure in a small helper
// is reported under the load it belongs to.
constexpr const char* kImportFunction = "CPdfXMLFormData::parse_data";

// Logs and nothing more. The caller must leave the item out itself, by going on to the next one or
// by not storing a value.
void import_skipped(std::string_view what, std::string_view why)
{
    ps_log(PsLogLevel::Warning, "XFDF import: " + std::string(what) + " skipped, " + std::string(why));
}

// Gives no value both when the node has no attributes and when this one is missing, while an
// attribute that is present but empty gives an empty string. Callers depend on the difference: an
// empty VAL makes an empty STRING, a missing VAL is skipped.
std::optional<std::string> attribute(const pc_xml_tree& node, const char* name)
{
    const auto attributes = node.get_child_optional("<xmlattr>");
    if (!attributes)
        return std::nullopt;
    // Splitting at a slash keeps a name with a dot in one piece; with the default separator it
    // would be looked up as two levels.
    const auto value = attributes->get_child_optional(boost::property_tree::ptree::path_type(name, '/'));
    if (!value)
        return std::nullopt;
    return value->data();
}

// Fills an FDF dictionary from the XML tree: build walks the parts, annot_element makes the
// dictionary of an annotation and passes its attributes and children to entry, and add_annot
// stores it and records its name. PdfObjPtr owns an object; a plain pdf_obj pointer is borrowed
// and stays valid as long as its container holds it.
struct Reader {
    fz_context* ctx;
    pdf_document* doc;
    // NM to the first annotation added with it, for replies.
    std::unordered_map<std::string, int> names;

    void put(pdf_obj* dict, std::string_view key, const PdfObjPtr& value)
    {
        // Built outside the lambda on purpose: MuPDF reports errors with longjmp, which would skip
        // the destructor of a string created inside. The dictionary keeps a reference of its own,
        // so value may go away afterwards.
        const std::string k(key);
        fz_guard(ctx, kImportFunction, kPdfErrorUnknown, [&]() noexcept { pdf_dict_puts(ctx, dict, k.c_str(), value.get()); });
    }

    // The array takes its own reference, so the same object can be pushed more than once, as
    // padded_array does.
    void push(pdf_obj* array, const PdfObjPtr& value)
    {
        fz_guard(ctx, kImportFunction, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx, array, value.get()); });
    }

    // The 8 is room reserved in advance, not a limit; the same goes for the 4 in new_array.
    PdfObjPtr new_dict()
    {
        return PdfObjPtr(fz_guard(ctx, kImportFunction, kPdfErrorOutOfMemory, [&]() noexcept { return pdf_new_dict(ctx, doc, 8); }));
    }

    PdfObjPtr new_array()
    {
        return PdfObjPtr(fz_guard(ctx, kImportFunction, kPdfErrorOutOfMemory, [&]() noexcept { return pdf_new_array(ctx, doc, 4); }));
    }

    // Makes an indirect reference with generation 0, which is what newly added objects have. num
    // should come from add or add_annot.
    PdfObjPtr reference(int num)
    {
        return PdfObjPtr(fz_guard(ctx, kImportFunction, kPdfErrorOutOfMemory, [&]() noexcept { return pdf_new_indirect(ctx, doc, num, 0); }));
    }

    // Stores the object in the document under a new number and returns that number, which callers
    // can keep without owning anything.
    int add(const PdfObjPtr& obj)
    {
        return fz_guard(ctx, kImportFunction, kPdfErrorUnknown, [&]() noexcept {
            // pdf_add_object hands back a reference the caller owns, so it is dropped once the
            // number is read. The object itself stays in the document.
            pdf_obj* ref = pdf_add_object(ctx, doc, obj.get());
            const int num = pdf_to_num(ctx, ref);
            pdf_drop_obj(ctx, ref);
            return num;
        });
    }

    // Stores the values in order and as reals, whole numbers included.
    PdfObjPtr numbers(const std::vector<double>& values)
    {
        PdfObjPtr array = new_array();
        for (double v : values)
            push(array.get(), xfdf_objects::new_real(ctx, v));
        return array;
    }

    // The array under key, made when missing, padded to count with pad.
    pdf_obj* padded_array(pdf_obj* dict, const char* key, int count, const PdfObjPtr& pad)
    {
        pdf_obj* array = xfdf_objects::get(ctx, dict, key, kImportFunction);
        if (xfdf_objects::inspect(ctx, array, kImportFunction).kind != xfdf_objects::Kind::array) {
            put(dict, key, new_array());
            // Fetched again because the earlier pointer stood for the missing or wrong value; put
            // has now placed the new array under key.
            array = xfdf_objects::get(ctx, dict, key, kImportFunction);
        }
        // One pad object fills the gaps. Sharing it is harmless because set_at replaces a slot and
        // does not change the object in it.
        while (xfdf_objects::length(ctx, array, kImportFunction) < count)
            push(array, pad);
        return array;
    }

    // Attributes such as width and dashes arrive one at a time and in any order. The first one
    // makes the dictionary and later ones add to it; a value of another kind under key is
    // replaced.
    pdf_obj* ensured_dict(pdf_obj* dict, const char* key)
    {
        pdf_obj* found = xfdf_objects::get(ctx, dict, key, kImportFunction);
        if (xfdf_objects::inspect(ctx, found, kImportFunction).kind != xfdf_objects::Kind::dict) {
            put(dict, key, new_dict());
            found = xfdf_objects::get(ctx, dict, key, kImportFunction);
        }
        return found;
    }

    // The slot has to exist already, which is why callers run padded_array first.
    void set_at(pdf_obj* array, int index, const PdfObjPtr& value)
    {
        fz_guard(ctx, kImportFunction, kPdfErrorUnknown,
                 [&]() noexcept { pdf_array_put(ctx, array, index, value.get()); });
    }

    // Depends on annot_element, which stores Subtype before it reads an entry.
    std::string subtype_of(pdf_obj* annot)
    {
        return xfdf_objects::name_text(ctx, xfdf_objects::get(ctx, annot, "Subtype", kImportFunction), kImportFunction);
    }

    // The object XML of an appearance under a dictionary or into an array.
    void children(const pc_xml_tree& node, pdf_obj* parent, bool parent_is_array)
    {
        // Turns the elements that object_element exports back into objects. The recursion has no
        // limit of its own; the depth was checked when the XML was read.
        for (const auto& [tag, child] : node) {
            if (pc_xfdf_is_special_key(tag))
                continue;
            const std::string key = attribute(child, "KEY").value_or("");
            // An array element needs no key because its position is enough; an object in a
            // dictionary could not be stored without one.
            if (!parent_is_array && key.empty()) {
                import_skipped("appearance object " + tag, "it has no KEY");
                continue;
            }
            PdfObjPtr made;
            const std::optional<std::string> val = attribute(child, "VAL");
            if (tag == "BOOL" || tag == "INT" || tag == "FIXED" || tag == "STRING" || tag == "NAME") {
                if (!val) {
                    import_skipped("appearance object " + tag, "it has no VAL");
                    continue;
                }
                if (tag == "BOOL") {
                    if (const auto b = pc_xfdf_boolean(*val))
                        made = xfdf_objects::new_bool(ctx, *b);
                } else if (tag == "INT") {
                    if (const auto i = pc_xfdf_integer(*val))
                        made = xfdf_objects::new_int(ctx, *i);
                } else if (tag == "FIXED") {
                    if (const auto r = pc_xfdf_real(*val))
                        made = xfdf_objects::new_real(ctx, *r);
                } else if (tag == "STRING") {
                    if (attribute(child, "ENCODING").value_or("") != "HEX")
                        made = xfdf_objects::new_bytes(ctx, *val);
                    else if (const auto bytes = pc_xfdf_hex_bytes(*val))
                        made = xfdf_objects::new_bytes(ctx, *bytes);
                } else {
                    made = xfdf_objects::new_name(ctx, *val);
                }
                // made stays empty when a VAL does not convert, for example letters in an INT.
                // Going on from here with nothing made would store an empty value.
                if (!made) {
                    import_skipped("appearance object " + tag + " " + key, "its VAL does not read");
                    continue;
                }
            } else if (tag == "DICT" || tag == "ARRAY") {
                // The container is filled first and then added, and the parent receives a
                // reference. Dictionaries and arrays thus become numbered objects, even if they
                // were direct in the document they came from.
                PdfObjPtr container = tag == "DICT" ? new_dict() : new_array();
                children(child, container.get(), tag == "ARRAY");
                made = reference(add(container));
            } else if (tag == "STREAM") {
                // Without DATA the stream is left out together with its dictionary entries.
                const auto data = child.get_child_optional("DATA");
                if (!data)
                    continue;
                PdfObjPtr dict = new_dict();
                // This walk meets DATA as well, but the export writes it without KEY, so it does
                // not become a dictionary entry.
                children(child, dict.get(), false);
                const bool base64 = attribute(*data, "ENCODING").value_or("") == "BASE64";
                // Without ENCODING BASE64 the text of DATA is taken as the stream's bytes
                // unchanged.
                const std::string bytes = base64 ? pc_base64_decode(data->data()) : data->data();
                fz_buffer* buffer = fz_guard(ctx, kImportFunction, kPdfErrorOutOfMemory, [&]() noexcept {
                    return fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                          bytes.size());
                });
                int num = 0;
                // A failure comes back as false instead of leaving the function, so the buffer is
                // dropped on both paths before the error is raised.
                const bool added = fz_attempt(ctx, [&]() noexcept {
                    // The bytes are stored unfiltered, as the final 0 of pdf_add_stream also says.
                    // A Filter or DecodeParms taken from the XML would make readers decode them a
                    // second time.
                    pdf_dict_del(ctx, dict.get(), PDF_NAME(Filter));
                    pdf_dict_del(ctx, dict.get(), PDF_NAME(DecodeParms));
                    pdf_obj* ref = pdf_add_stream(ctx, doc, buffer, dict.get(), 0);
                    num = pdf_to_num(ctx, ref);
                    pdf_dict_put_int(ctx, pdf_resolve_indirect(ctx, ref), PDF_NAME(Length), static_cast<int64_t>(bytes.size()));
                    pdf_drop_obj(ctx, ref);
                });
                fz_drop_buffer(ctx, buffer);
                if (!added)
                    KV_PDF_RAISE(kImportFunction, kPdfErrorUnknown);
                made = reference(num);
            } else {
                continue;
            }
            if (parent_is_array)
                push(parent, made);
            else
                put(parent, key, made);
        }
    }

    // Decodes the Base64, parses the object XML and stores the result on the annotation under the
    // KEY of its top object. Text that does not parse raises an error, which fails the load
    // instead of skipping the entry.
    void appearance(const std::string& text, pdf_obj* annot)
    {
        pc_xml_tree tree;
        if (pc_xfdf_read(pc_base64_decode(text), tree) != pc_xfdf_read_result::ok)
            KV_PDF_RAISE("add_fdf_object", kPdfErrorDataFormat);
        children(tree, annot, false);
    }

    void rich_text(const pc_xml_tree& node, pdf_obj* annot)
    {
        pc_xml_tree body = node;
        // Works on a copy stripped of the attributes and loose text of the surrounding element, so
        // that RC holds just the rich text document inside it.
        body.erase("<xmlattr>");
        pc_xfdf_drop_layout_whitespace(body);
        body.data().clear();
        put(annot, "RC", xfdf_objects::new_text(ctx, pc_xfdf_write(body)));
        // Gives viewers plain text when the annotation has none so far, taken from the first span
        // of the first paragraph. Since put overwrites, a Contents entry read later replaces this
        // text.
        if (!xfdf_objects::get(ctx, annot, "Contents", kImportFunction))
            if (const auto span = body.get_optional<std::string>("body.p.span"))
                put(annot, "Contents", xfdf_objects::new_text(ctx, *span));
    }

    // One name of the table, from an attribute or a child element.
    void entry(const std::string& name, const pc_xml_tree& node, pdf_obj* annot, std::vector<int>& popups)
    {
        // Names the table does not know are ignored without a log line, so files with extra
        // attributes still load.
        const auto found = pc_xfdf_readers().find(name);
        if (found == pc_xfdf_readers().end())
            return;
        const pc_xfdf_reader_row& row = found->second;
        const std::string key(row.key);
        const std::string& value = node.data();
        // The logged value is cut to 64 characters, since an attribute may be very long.
        auto malformed = [&] { import_skipped("attribute " + name + "=\"" + value.substr(0, 64) + "\"", "its value does not read"); };
        using form = pc_xfdf_read_form;
        switch (row.form) {
        case form::text:
            put(annot, key, xfdf_objects::new_text(ctx, value));
            break;
        case form::name:
            put(annot, key, xfdf_objects::new_name(ctx, value));
            break;
        case form::integer:
            if (const auto i = pc_xfdf_integer(value))
                put(annot, key, xfdf_objects::new_int(ctx, *i));
            else
                malformed();
            break;
        case form::real:
            if (const auto r = pc_xfdf_real(value))
                put(annot, key, xfdf_objects::new_real(ctx, *r));
            else
                malformed();
            break;
        case form::boolean:
            if (const auto b = pc_xfdf_boolean(value))
                put(annot, key, xfdf_objects::new_bool(ctx, *b));
            else
                malformed();
            break;
        case form::number_list:
            if (const auto list = pc_xfdf_number_list(value))
                put(annot, key, numbers(*list));
            else
                malformed();
            break;
        case form::colour:
            // A colour that does not read leaves the key unset, and unlike the number forms it is
            // not logged.
            if (const auto rgb = pc_xfdf_colour_value(value))
                put(annot, key, numbers({(*rgb)[0], (*rgb)[1], (*rgb)[2]}));
            break;
        case form::flags:
            put(annot, key, xfdf_objects::new_int(ctx, pc_xfdf_flags_value(value)));
            break;
        case form::reply:
            // Finds annotations that were already added, so the target has to come earlier in the
            // file; otherwise the key is left out.
            if (const auto target = names.find(value); target != names.end())
                put(annot, key, reference(target->second));
            break;
        case form::reply_type:
            put(annot, key, xfdf_objects::new_name(ctx, pc_xfdf_reply_type_value(value)));
            break;
        case form::yes_bool:
            // The exact word "yes" gives true. Anything else, "true" and "1" included, gives
            // false.
            put(annot, key, xfdf_objects::new_bool(ctx, value == "yes"));
            break;
        case form::line_start:
        case form::line_end: {
            // A point needs a comma; a value without one is dropped with no log line.
            const std::size_t comma = value.find(',');
            if (comma == std::string::npos)
                break;
            // A third number is cut off. In "10,20,5" the commas are at 2 and 5, so y is read from
            // the 5 - 2 - 1 = 2 characters "20"; in "10,20" there is no second comma and y takes
            // the rest.
            const std::size_t next = value.find(',', comma + 1);
            const auto x = pc_xfdf_leading_number(std::string_view(value).substr(0, comma));
            const auto y = pc_xfdf_leading_number(std::string_view(value).substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
            if (!x || !y) {
                malformed();
                break;
            }
            // start and end may come in either order and share one array. An end of "30,40" read
            // first gives 0, 0, 30, 40, and a later start fills slots 0 and 1.
            pdf_obj* line = padded_array(annot, "L", 4, xfdf_objects::new_real(ctx, 0));
            const int at = row.form == form::line_start ? 0 : 2;
            set_at(line, at, xfdf_objects::new_real(ctx, *x));
            set_at(line, at + 1, xfdf_objects::new_real(ctx, *y));
            break;
        }
        case form::head:
        case form::tail:
            // A FreeText annotation takes its head as the single value of LE; for other subtypes
            // head and tail are two slots of one array.
            if (row.form == form::head && subtype_of(annot) == "FreeText") {
                put(annot, "LE", xfdf_objects::new_text(ctx, value));
            } else {
                // An ending that is not given stays None: a tail of OpenArrow without a head gives
                // None, OpenArrow.
                pdf_obj* endings = padded_array(annot, "LE", 2, xfdf_objects::new_name(ctx, "None"));
                set_at(endings, row.form == form::head ? 0 : 1, xfdf_objects::new_name(ctx, value));
            }
            break;
        case form::caption_h:
        case form::caption_v: {
            const auto r = pc_xfdf_real(value);
            if (!r) {
                malformed();
                break;
            }
            // With just a vertical offset of 5 the array becomes 0, 5, so the missing half counts
            // as no shift.
            pdf_obj* offset = padded_array(annot, "CO", 2, xfdf_objects::new_real(ctx, 0));
            set_at(offset, row.form == form::caption_h ? 0 : 1, xfdf_objects::new_real(ctx, *r));
            break;
        }
        case form::symbol:
            put(annot, key, xfdf_objects::new_name(ctx, pc_xfdf_symbol_value(value)));
            break;
        case form::justification:
            put(annot, key, xfdf_objects::new_int(ctx, pc_xfdf_justification_value(value)));
            break;
        case form::highlight:
            put(annot, key, xfdf_objects::new_name(ctx, pc_xfdf_highlight_value(value)));
            break;
        case form::sound:
            // Raises instead of skipping, so one annotation with a sound refuses the whole file.
            KV_PDF_RAISE("set_fdf_sound", kPdfErrorNotImplemented);
        // The border attributes sit directly on the annotation element but belong in dictionaries:
        // intensity and style go into BE, width and dashes into BS.
        case form::intensity:
            if (const auto r = pc_xfdf_real(value))
                put(ensured_dict(annot, "BE"), "I", xfdf_objects::new_real(ctx, *r));
            else
                malformed();
            break;
        case form::style:
            if (const auto s = pc_xfdf_style_value(value))
                put(ensured_dict(annot, "BE"), "S", xfdf_objects::new_name(ctx, *s));
            break;
        case form::width:
            if (const auto r = pc_xfdf_real(value))
                put(ensured_dict(annot, "BS"), "W", xfdf_objects::new_real(ctx, *r));
            else
                malformed();
            break;
        case form::dashes:
            if (const auto list = pc_xfdf_number_list(value))
                put(ensured_dict(annot, "BS"), "D", numbers(*list));
            else
                malformed();
            break;
        case form::appearance:
            appearance(value, annot);
            break;
        case form::rich_text:
            rich_text(node, annot);
            break;
        case form::ink_list: {
            // A gesture that does not read costs that stroke alone. The array is stored even when
            // no stroke is left.
            PdfObjPtr strokes = new_array();
            for (const auto& [tag, gesture] : node) {
                if (tag != "gesture")
                    continue;
                if (const auto list = pc_xfdf_number_list(gesture.data()))
                    push(strokes.get(), numbers(*list));
                else
                    import_skipped("a gesture", "its points do not read");
            }
            put(annot, key, strokes);
            break;
        }
        case form::popup: {
            // The nested popup goes through the same steps as any annotation, and popups inside it
            // are added to the same list ahead of it.
            PdfObjPtr popup = annot_element("popup", node, popups);
            // A popup without a page of its own takes that of its parent. The parent's Page must
            // have been read by now, so this relies on the attributes being walked before the
            // child elements.
            if (!xfdf_objects::get(ctx, popup.get(), "Page", kImportFunction))
                if (pdf_obj* page = xfdf_objects::get(ctx, annot, "Page", kImportFunction))
                    put(popup.get(), "Page", pdf_keep(page));
            // The popup is added before its parent, because the parent's entry needs the popup's
            // object number.
            const int num = add_annot(popup);
            put(annot, key, reference(num));
            popups.push_back(num);
            break;
        }
        }
    }

    // The dictionary of one annotation element; the popups it made (added
    // already) are listed in popups.
    PdfObjPtr annot_element(const std::string& tag, const pc_xml_tree& node, std::vector<int>& popups)
    {
        PdfObjPtr annot = new_dict();
        put(annot.get(), "Type", xfdf_objects::new_name(ctx, "Annot"));
        // Has to be set before the loop: the head of a line ending is stored differently depending
        // on the subtype.
        put(annot.get(), "Subtype", xfdf_objects::new_name(ctx, pc_xfdf_subtype_from_element_name(tag)));
        std::vector<int> nested;
        for (const auto& [name, child] : node) {
            // Attributes and child elements go through the same table, so a name is understood in
            // either place.
            if (name == "<xmlattr>") {
                for (const auto& [attr, value] : child)
                    entry(attr, value, annot.get(), nested);
            } else if (!pc_xfdf_is_special_key(name)) {
                entry(name, child, annot.get(), nested);
            }
        }
        popups.insert(popups.end(), nested.begin(), nested.end());
        return annot;
    }

    // Call this once the dictionary is complete, since NM is read here. The annotation is not in
    // names while its own entries are read, so it cannot become a reply to itself by name.
    int add_annot(const PdfObjPtr& annot)
    {
        const int num = add(annot);
        // emplace leaves an existing name alone, so of two annotations with the same NM the first
        // remains the target for replies.
        if (pdf_obj* nm = xfdf_objects::get(ctx, annot.get(), "NM", kImportFunction))
            names.emplace(xfdf_objects::utf8_text(ctx, nm, kImportFunction), num);
        return num;
    }

    // Copies the four parts that are present into fdf and leaves the key of a missing part unset.
    // An element that is there but empty still gives an empty Fields or Annots array.
    void build(const pc_xml_tree& tree, pdf_obj* fdf)
    {
        if (const auto f = tree.get_child_optional("xfdf.f")) {
            if (const auto href = attribute(*f, "href"))
                put(fdf, "F", xfdf_objects::new_text(ctx, *href));
            else
                import_skipped("f", "it has no href");
        }
        if (const auto ids = tree.get_child_optional("xfdf.ids")) {
            // The dash stands in for a missing attribute: it is no hexadecimal text, so one absent
            // identifier leads to the same log line as an unreadable one.
            const auto original = pc_xfdf_hex_bytes(attribute(*ids, "original").value_or("-"));
            const auto modified = pc_xfdf_hex_bytes(attribute(*ids, "modified").value_or("-"));
            if (original && modified) {
                PdfObjPtr array = new_array();
                push(array.get(), xfdf_objects::new_bytes(ctx, *original));
                push(array.get(), xfdf_objects::new_bytes(ctx, *modified));
                put(fdf, "ID", array);
            } else {
                import_skipped("ids", "original and modified are no hexadecimal bytes");
            }
        }
        if (const auto fields = tree.get_child_optional("xfdf.fields")) {
            PdfObjPtr list = new_array();
            for (const auto& [tag, field] : *fields) {
                if (pc_xfdf_is_special_key(tag))
                    continue;
                const auto name = attribute(field, "name");
                const auto value = field.get_child_optional("value");
                // An empty value element is accepted and stores an empty text; a field is skipped
                // when the element itself or the name is missing.
                if (!name || !value) {
                    import_skipped("field " + tag, "it has no name or no value");
                    continue;
                }
                PdfObjPtr dict = new_dict();
                put(dict.get(), "T", xfdf_objects::new_text(ctx, *name));
                put(dict.get(), "V", xfdf_objects::new_text(ctx, value->data()));
                // Fields go into the array as direct dictionaries, whereas annotations are added
                // as numbered objects because replies and popups refer to them.
                push(list.get(), dict);
            }
            put(fdf, "Fields", list);
        }
        if (const auto annots = tree.get_child_optional("xfdf.annots")) {
            PdfObjPtr list = new_array();
            for (const auto& [tag, node] : *annots) {
                if (pc_xfdf_is_special_key(tag)) {
                    if (tag == "<xmlcomment>")
                        import_skipped("a comment among the annotations", "it is no annotation");
                    continue;
                }
                // Collects the popups of this one annotation, so the Parent set below is that of
                // the annotation they came with.
                std::vector<int> popups;
                PdfObjPtr annot = annot_element(tag, node, popups);
                const int num = add_annot(annot);
                push(list.get(), reference(num));
                // Popups go into the list with their parent, so the import
                // puts them on the page where viewers find them.
                for (int popup : popups) {
                    fz_guard(ctx, kImportFunction, kPdfErrorUnknown, [&]() noexcept {
                        // Loads the stored popup, so the change reaches the object in the
                        // document. pdf_load_object returns an owned reference that must be
                        // dropped, while pdf_dict_put_drop takes over the new one. Parent can be
                        // set no earlier, because the annotation has a number only after
                        // add_annot.
                        pdf_obj* dict = pdf_load_object(ctx, doc, popup);
                        pdf_dict_put_drop(ctx, dict, PDF_NAME(Parent), pdf_new_indirect(ctx, doc, num, 0));
                        pdf_drop_obj(ctx, dict);
                    });
                    push(list.get(), reference(popup));
                }
            }
            put(fdf, "Annots", list);
        }
    }
};

} // namespace

// Parses the XML, creates an empty FDF document and lets a Reader fill it. The caller owns the
// result; if an error is raised on the way, the smart pointer releases the half-filled document.
PdfDocumentPtr xfdf_to_fdf(std::string_view bytes)
{
    pc_xml_tree tree;
    const pc_xfdf_read_result read = pc_xfdf_read(bytes, tree);
    // Refuses before a document is created, and logs the reason because the raised error is the
    // same for all four cases.
    if (read != pc_xfdf_read_result::ok) {
        ps_log(PsLogLevel::Warning, read == pc_xfdf_read_result::doctype    ? "XFDF refused: it declares a DOCTYPE"
                                    : read == pc_xfdf_read_result::too_large ? "XFDF refused: it is too large"
                                    : read == pc_xfdf_read_result::too_deep  ? "XFDF refused: it is nested too deep"
                                                                             : "XFDF refused: it is not well-formed XML");
        KV_PDF_RAISE(kImportFunction, kPdfErrorDataFormat);
    }
    PdfDocumentPtr fdf = CPdfFormData::new_fdf_document();
    fz_context* ctx = CPsFzContext::base();
    // dict is borrowed from the document's catalog, so it must not be dropped and is valid as long
    // as fdf lives.
    pdf_obj* dict = fz_guard(ctx, kImportFunction, kPdfErrorUnknown, [&]() noexcept {
        return pdf_dict_gets(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, fdf.get()), PDF_NAME(Root)), "FDF");
    });
    // names starts out empty, so replies are matched within this one file.
    Reader reader{ctx, fdf.get(), {}};
    reader.build(tree, dict);
    return fdf;
}
