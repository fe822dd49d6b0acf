#include "sdk/ps_text_nesting.h"

#include <algorithm>
#include <cstddef>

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
