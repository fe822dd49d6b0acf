/*
 * Parses an XMP packet into a Boost property tree, lets callers read and change texts and
 * attributes in it by path, and turns the tree back into XML. Every edit stays in the tree until
 * one of the save methods serialises it, and a load replaces whatever the tree held. The free
 * functions at the end keep no state: one gives the tree path for an information key, the other
 * two convert date values between the PDF and the XMP form, so their results fit the path and
 * value arguments of the text methods.
 */
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include "document/ps_metadata.h"

#include "api/pdf_exception.h"
#include "sdk/ps_text_nesting.h"
#include "streams/ps_stream.h"

#include <boost/property_tree/xml_parser.hpp>

#include <array>
#include <sstream>
#include <utility>

namespace pt = boost::property_tree;

namespace {

// Has no full stop at its end, because each suffix in xmp_path_for_info starts with one.
constexpr const char* kDescription = "x:xmpmeta.rdf:RDF.rdf:Description";

// The full stop always splits, so an element name containing one cannot be reached; the colon of a
// namespace prefix stays part of the name.
pt::ptree::path_type tree_path(const std::string& path)
{
    return pt::ptree::path_type(path, '.');
}

} // namespace

void CPsMetadata::load(std::string_view xml)
{
    // This check has to come before the parse: Boost's XML reader recurses for each nested
    // element, so a very deep packet could exhaust the stack.
    if (!xml_nesting_within(xml))
        KV_PDF_RAISE("CPsMetadata::load", kPdfErrorReadData);
    std::istringstream in{std::string(xml)};
    try {
        // Parsing fills a local tree that is moved in only on success, so a failed load leaves the
        // previous tree as it was.
        pt::ptree tree;
        // Surrounding white space goes and runs of it collapse; comments stay.
        pt::read_xml(in, tree, pt::xml_parser::trim_whitespace);
        _tree = std::move(tree);
    } catch (const pt::ptree_error&) {
        KV_PDF_RAISE("CPsMetadata::load", kPdfErrorReadData);
    }
}

std::string CPsMetadata::save() const
{
    std::ostringstream out;
    pt::write_xml(out, _tree, pt::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
    // The metadata stream keeps the line ends XMP packets are written with.
    std::string text;
    for (const char c : out.str()) {
        // The writer ends lines with a bare LF, so each one gets its CR here; the loop runs over
        // the whole output, texts included.
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

std::string CPsMetadata::save_compact() const
{
    std::ostringstream out;
    // An indent count of 0 switches off the writer's pretty printing, so no white space is added
    // between elements.
    pt::write_xml(out, _tree, pt::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
    return out.str();
}

std::string CPsMetadata::get_text(const std::string& path) const
{
    // A missing element and an element without text both give an empty string. Where siblings
    // share a name, as rdf:li elements may, the path reaches one of them only.
    const auto node = _tree.get_child_optional(tree_path(path));
    return node ? node->data() : std::string();
}

void CPsMetadata::set_text(const std::string& path, const std::string& value)
{
    pt::ptree::path_type where = tree_path(path);
    // Replacing just the data keeps the node's children, and its attributes are among them
    // (xml:lang on an rdf:li, for example). put creates the missing elements along the path.
    if (auto node = _tree.get_child_optional(where))
        node->data() = value;
    else
        _tree.put(where, value);
}

std::string CPsMetadata::get_attr(const std::string& path, const std::string& name) const
{
    // Boost keeps attributes as children of a node called <xmlattr>, so xml:lang at "a.b" is read
    // from "a.b.<xmlattr>.xml:lang". A missing element or attribute gives an empty string.
    return _tree.get(tree_path(path + ".<xmlattr>." + name), std::string());
}

void CPsMetadata::set_attr(const std::string& path, const std::string& name, const std::string& value)
{
    _tree.put(tree_path(path + ".<xmlattr>." + name), value);
}

bool CPsMetadata::SaveToStream(PsStream* stream)
{
    if (!stream)
        KV_PDF_RAISE("CPsMetadata::SaveToStream", kPdfErrorMalformedInput);
    const std::string xml = save_compact();
    // At the stream's position: what follows it is written over.
    CPsStream* target = CPsStream::cast_to_basic(stream);
    return target->write_from(reinterpret_cast<const std::uint8_t*>(xml.data()), target->get_pos(),
                              static_cast<int>(xml.size()));
}

std::string xmp_path_for_info(std::string_view key)
{
    // Creator and description live in their RDF containers, as XMP readers
    // expect them.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> rows{{
        {"Title", ".dc:title.rdf:Alt.rdf:li"},
        {"Author", ".dc:creator.rdf:Seq.rdf:li"},
        {"Subject", ".dc:description.rdf:Alt.rdf:li"},
        {"Keywords", ".pdf:Keywords"},
        {"Creator", ".xmp:CreatorTool"},
        {"Producer", ".pdf:Producer"},
        {"CreationDate", ".xmp:CreateDate"},
        {"ModDate", ".xmp:ModifyDate"},
        {"Trapped", ".pdf:Trapped"},
    }};
    // Keys match exactly, including case: "Keywords" gives
    // "x:xmpmeta.rdf:RDF.rdf:Description.pdf:Keywords", while "keywords" falls through to the
    // empty result.
    for (const auto& [name, suffix] : rows)
        if (name == key)
            return std::string(kDescription) + std::string(suffix);
    return {};
}

// Works by fixed positions after the optional prefix: D:20010203040506+07'08' becomes
// 2001-02-03T04:05:06+07:08. Values of other keys, and dates without a four-digit year, come back
// unchanged.
std::string info_value_to_xmp(std::string_view key, const std::string& value)
{
    if (key != "CreationDate" && key != "ModDate")
        return value;
    // D:YYYYMMDDHHmmSSOHH'mm' -> YYYY-MM-DDTHH:mm:SS+HH:mm, as far as given.
    std::string_view d = value;
    if (d.starts_with("D:"))
        d.remove_prefix(2);
    // The length test comes first, so a short value answers false instead of being read past its
    // end.
    auto digits = [&](std::size_t at, std::size_t n) {
        if (d.size() < at + n)
            return false;
        for (std::size_t i = at; i < at + n; ++i)
            if (d[i] < '0' || d[i] > '9')
                return false;
        return true;
    };
    if (!digits(0, 4))
        return value;
    std::string out(d.substr(0, 4));
    if (digits(4, 2))
        out += "-" + std::string(d.substr(4, 2));
    if (digits(6, 2))
        out += "-" + std::string(d.substr(6, 2));
    // An hour is written only together with its minutes: 2001020304 gives just 2001-02-03.
    if (digits(8, 2) && digits(10, 2)) {
        out += "T" + std::string(d.substr(8, 2)) + ":" + std::string(d.substr(10, 2));
        if (digits(12, 2))
            out += ":" + std::string(d.substr(12, 2));
        // The zone follows the seconds at 14, or the minutes at 12 when there are no seconds:
        // 200102030405Z gives 2001-02-03T04:05Z.
        const std::size_t zone = digits(12, 2) ? 14 : 12;
        if (d.size() > zone && d[zone] == 'Z') {
            out += "Z";
        } else if (d.size() > zone && (d[zone] == '+' || d[zone] == '-') && digits(zone + 1, 2)) {
            out += std::string(1, d[zone]) + std::string(d.substr(zone + 1, 2)) + ":";
            // The apostrophe after the zone's hours is optional, so +07'08 and +0708 both give
            // +07:08; +07 alone gives +07:00.
            const std::size_t minutes = d.size() > zone + 3 && d[zone + 3] == '\'' ? zone + 4 : zone + 3;
            out += digits(minutes, 2) ? std::string(d.substr(minutes, 2)) : "00";
        }
    }
    return out;
}

// Stricter than info_value_to_xmp: the whole value must fit the pattern, or it is returned
// unchanged instead of being converted in part. A value already starting with "D:" is kept too.
std::string xmp_value_to_info(std::string_view key, const std::string& value)
{
    if ((key != "CreationDate" && key != "ModDate") || value.starts_with("D:"))
        return value;
    // YYYY-MM-DDTHH:mm:SS+HH:mm -> D:YYYYMMDDHHmmSS+HH'mm', as far as given.
    const std::string_view x = value;
    auto digits = [&](std::size_t at, std::size_t n) {
        if (x.size() < at + n)
            return false;
        for (std::size_t i = at; i < at + n; ++i)
            if (x[i] < '0' || x[i] > '9')
                return false;
        return true;
    };
    auto after = [&](std::size_t at, char mark, std::size_t n) { return x.size() > at && x[at] == mark && digits(at + 1, n); };
    if (!digits(0, 4))
        return value;
    std::string out = "D:" + std::string(x.substr(0, 4));
    std::size_t at = 4;
    for (const char mark : {'-', '-'}) {
        // A date may end after the year or the month: 2001-02 gives D:200102. Anything left over
        // that does not fit, as in 2001-2, returns the original.
        if (!after(at, mark, 2))
            return at == x.size() ? out : value;
        out += x.substr(at + 1, 2);
        at += 3;
    }
    if (at == x.size())
        return out;
    // Here at is 10, so the hour's digits sit at 11 and the minutes' at 14, after the colon at 13.
    if (!after(at, 'T', 2) || !after(at + 3, ':', 2))
        return value;
    out += std::string(x.substr(at + 1, 2)) + std::string(x.substr(at + 4, 2));
    at += 6;
    if (after(at, ':', 2)) {
        out += x.substr(at + 1, 2);
        at += 3;
    }
    if (at == x.size())
        return out;
    if (x[at] == 'Z' && at + 1 == x.size())
        return out + "Z";
    // The offset must be exactly the last six characters: +07:08 becomes +07'08'. Fractional
    // seconds match neither zone form, so such a value comes back unchanged.
    if ((x[at] == '+' || x[at] == '-') && digits(at + 1, 2) && after(at + 3, ':', 2) && at + 6 == x.size())
        return out + std::string(1, x[at]) + std::string(x.substr(at + 1, 2)) + "'" + std::string(x.substr(at + 4, 2)) + "'";
    return value;
}

#undef BOOST_BIND_GLOBAL_PLACEHOLDERS
