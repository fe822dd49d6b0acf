// The XFDF text of form data: the declaration, the xfdf element and, from
// the FDF dictionary, the source file (f), the identifiers (ids) and the
// fields. Byte strings are copied as bytes, as the engine's XFDF reader
// takes them back.
#include "forms/pdf_form_data.h"

#include "forms/pdf_form_objects.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <utility>
#include <vector>

namespace fo = form_objects;

namespace {

constexpr const char* kNamespace = "http://ns.adobe.com/xfdf/";

// One element of the tree the writer lays out.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;
};

std::string escape(const std::string& value)
{
    std::string out;
    // A value made only of spaces keeps them through readers that trim.
    const bool spaces = !value.empty() && value.find_first_not_of(' ') == std::string::npos;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (spaces && i == 0) {
            out += "&#32;";
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

void write_element(const XmlElement& element, int level, std::string& out)
{
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    out += "<" + element.name;
    for (const auto& [key, value] : element.attributes)
        out += " " + key + "=\"" + escape(value) + "\"";
    if (element.children.empty()) {
        if (element.text.empty())
            out += "/>\n";
        else
            out += ">" + escape(element.text) + "</" + element.name + ">\n";
        return;
    }
    out += ">";
    out += escape(element.text);
    out += "\n";
    for (const XmlElement& child : element.children)
        write_element(child, level + 1, out);
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    out += "</" + element.name + ">\n";
}

// The text form of a value: a string's bytes, a name's; else empty.
std::string text_form(fz_context* ctx, pdf_obj* value)
{
    if (fo::is_string(ctx, value))
        return pds_string_bytes(ctx, value);
    if (fo::is_name(ctx, value))
        return pds_name_bytes(ctx, value);
    return {};
}

std::string hex_upper(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

std::string xfdf_text(pdf_document* fdf, pdf_obj* root)
{
    kv_unused(fdf);
    fz_context* ctx = CPsFzContext::base();
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    pdf_obj* dict = fo::get(ctx, root, "FDF");
    if (!fo::is_dict(ctx, dict))
        return out;
    XmlElement xfdf{"xfdf", {{"xmlns", kNamespace}, {"xml:space", "preserve"}}, {}, {}};
    if (const std::string href = text_form(ctx, fo::get(ctx, dict, "F")); !href.empty())
        xfdf.children.push_back(XmlElement{"f", {{"href", href}}, {}, {}});
    pdf_obj* ids = fo::get(ctx, dict, "ID");
    if (fo::is_array(ctx, ids) && fo::length(ctx, ids) >= 2) {
        xfdf.children.push_back(XmlElement{"ids",
                                           {{"original", hex_upper(text_form(ctx, fo::at(ctx, ids, 0)))},
                                            {"modified", hex_upper(text_form(ctx, fo::at(ctx, ids, 1)))}},
                                           {},
                                           {}});
    }
    pdf_obj* fields = fo::get(ctx, dict, "Fields");
    if (fo::is_array(ctx, fields)) {
        XmlElement list{"fields", {}, {}, {}};
        for (int i = 0; i < fo::length(ctx, fields); ++i) {
            pdf_obj* entry = fo::raw_at(ctx, fields, i);
            const bool direct = fz_guard(ctx, "CPdfXMLFormData::write_data", kPdfErrorUnknown,
                                         [&]() noexcept { return pdf_is_dict(ctx, entry) && !pdf_is_indirect(ctx, entry); });
            if (!direct)
                continue;
            XmlElement value{"value", {}, text_form(ctx, fo::get(ctx, entry, "V")), {}};
            list.children.push_back(XmlElement{"field", {{"name", text_form(ctx, fo::get(ctx, entry, "T"))}}, {}, {value}});
        }
        xfdf.children.push_back(std::move(list));
    }
    write_element(xfdf, 0, out);
    return out;
}
