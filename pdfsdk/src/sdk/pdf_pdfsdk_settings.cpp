#include "sdk/pdf_pdfsdk_settings.h"

#include "api/pdf_exception.h"

// Boost's JSON reader pulls in its old bind header, which otherwise asks
// for this at every include.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <optional>
#include <sstream>

namespace pt = boost::property_tree;

namespace {

constexpr const char* kLoadSettings = "CPdfSDK::load_settings_from_stream";

// Both readers recurse once per level; deeper text is refused before it can
// exhaust the stack.
constexpr int kMaxNesting = 256;

constexpr std::string_view kDefaults = R"({
  "@user<desc>": "user settings",
  "user": {
    "@retain_pdf_ua<type>": "bool",
    "retain_pdf_ua": true,
    "@font_search_paths<type>": "array_param",
    "font_search_paths": []
  },

  "@developer<desc>": "developer settings",
  "developer": {
    "@profiler_path<type>": "string",
    "profiler_path": "~/profiler.txt"
  }
})";

bool json_nesting_within(std::string_view text, int limit)
{
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

bool xml_nesting_within(std::string_view text, int limit)
{
    int depth = 0;
    std::size_t i = 0;
    const auto skip_past = [&](std::string_view end) {
        const std::size_t at = text.find(end, i);
        i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            i += 4;
            skip_past("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i += 9;
            skip_past("]]>");
        } else if (rest.starts_with("<?")) {
            i += 2;
            skip_past("?>");
        } else if (rest.starts_with("<!")) {
            i += 2;
            skip_past(">");
        } else if (rest.starts_with("</")) {
            --depth;
            i += 2;
            skip_past(">");
        } else {
            // A start tag ends at the first '>' outside quoted attribute values.
            char quote = 0;
            std::size_t end = i + 1;
            for (; end < text.size(); ++end) {
                const char c = text[end];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool empty_element = end < text.size() && text[end - 1] == '/';
            if (!empty_element && ++depth > limit)
                return false;
            i = std::min(end + 1, text.size());
        }
    }
    return true;
}

pt::ptree parse(std::string_view text, PsDataFormat format)
{
    if (format != kDataFormatJson && format != kDataFormatXml)
        KV_PDF_RAISE(kLoadSettings, kPdfErrorDataFormat);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const bool json = format == kDataFormatJson;
    if (!(json ? json_nesting_within(text, kMaxNesting) : xml_nesting_within(text, kMaxNesting)))
        KV_PDF_RAISE(kLoadSettings, kPdfErrorReadData);
    pt::ptree tree;
    std::istringstream input{std::string(text)};
    try {
        if (json)
            pt::read_json(input, tree);
        else
            pt::read_xml(input, tree, pt::xml_parser::trim_whitespace | pt::xml_parser::no_comments);
    } catch (const pt::ptree_error&) {
        KV_PDF_RAISE(kLoadSettings, kPdfErrorReadData);
    }
    return tree;
}

std::optional<bool> read_truth(const pt::ptree& tree, const char* path)
{
    const auto node = tree.get_child_optional(path);
    if (!node || !node->empty())
        return std::nullopt;
    const std::string& text = node->data();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace

std::string_view CPdfSDKSettings::defaults() noexcept
{
    return kDefaults;
}

std::vector<std::string> CPdfSDKSettings::load(std::string_view text, PsDataFormat format)
{
    const pt::ptree tree = parse(text, format);

    if (const std::optional<bool> retain = read_truth(tree, "user.retain_pdfua"))
        _retain_pdfua = *retain;
    if (const auto path = tree.get_optional<std::string>("developer.profiler_path"))
        _profiler_path = *path;

    std::vector<std::string> added;
    if (const auto folders = tree.get_child_optional("user.font_search_paths")) {
        for (const auto& [key, folder] : *folders) {
            const std::string& path = folder.data();
            if (path.empty() || std::find(_font_search_paths.begin(), _font_search_paths.end(), path) !=
                                    _font_search_paths.end())
                continue;
            _font_search_paths.push_back(path);
            added.push_back(path);
        }
    }
    return added;
}

#undef BOOST_BIND_GLOBAL_PLACEHOLDERS
