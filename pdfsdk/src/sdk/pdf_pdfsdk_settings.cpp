#include "sdk/pdf_pdfsdk_settings.h"

#include "api/pdf_exception.h"
#include "sdk/ps_text_nesting.h"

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

pt::ptree parse(std::string_view text, PsDataFormat format)
{
    if (format != kDataFormatJson && format != kDataFormatXml)
        KV_PDF_RAISE(kLoadSettings, kPdfErrorDataFormat);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const bool json = format == kDataFormatJson;
    if (!(json ? json_nesting_within(text) : xml_nesting_within(text)))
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
