/*
 * Turns a PDF base font name into a system font query. The name is cut at its first comma or
 * hyphen: the front part becomes a spaced family name, and the rest is searched for style words
 * that add to the descriptor's flags and angle. TimesNewRomanPS-BoldMT gives the family Times New
 * Roman with bold set.
 */
#include "fonts/pdf_font_sys_query.h"

#include "kestrovapdfsdk_types.h"

#include <cctype>
#include <string_view>

namespace {

constexpr int kSysQuerySerif = kFontSerif;
constexpr int kSysQueryFixedPitch = kFontFixedPitch;
constexpr int kSysQueryItalic = kFontItalic;
constexpr int kSysQueryForceBold = kFontForceBold;

std::string sys_query_lower(std::string_view text)
{
    std::string out;
    for (const unsigned char c : text)
        out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

bool sys_query_ends_with(std::string_view text, std::string_view end)
{
    // The strict comparison keeps a name that is nothing but the suffix, such as PS, from being
    // cut to nothing.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// "TimesNewRomanPS" -> "Times New Roman": the PostScript suffixes go and
// each capital after a small letter starts a word.
std::string sys_query_family(std::string family)
{
    // PSMT has to come before MT: otherwise TimesNewRomanPSMT would lose only MT and keep PS, as
    // one suffix at most is removed.
    for (const std::string_view suffix : {"PSMT", "MT", "PS"})
        if (sys_query_ends_with(family, suffix)) {
            family.resize(family.size() - suffix.size());
            break;
        }
    std::string out;
    for (std::size_t i = 0; i < family.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(family[i]);
        if (c == '_') {
            out.push_back(' ');
            continue;
        }
        // Runs of capitals stay together, so MSGothic is unchanged. The test looks at the original
        // previous character, so Foo_Bar gets one space, not two.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(family[i - 1])))
            out.push_back(' ');
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

PsSysFontQuery pdf_font_sys_query(const std::string& name, int flags, float italic_angle)
{
    const std::size_t cut = name.find_first_of(",-");
    const std::string style = cut == std::string::npos ? std::string() : sys_query_lower(name.substr(cut + 1));
    PsSysFontQuery query;
    query.family = sys_query_family(name.substr(0, cut));
    // Style words are matched anywhere in the lowered tail, so boldmt counts as bold.
    query.bold = (flags & kSysQueryForceBold) != 0 || style.find("bold") != std::string::npos ||
                 style.find("black") != std::string::npos || style.find("heavy") != std::string::npos;
    query.italic = italic_angle != 0 || (flags & kSysQueryItalic) != 0 || style.find("italic") != std::string::npos ||
                   style.find("oblique") != std::string::npos;
    // A name fontconfig knows nothing of still gets a face of its kind.
    if (query.family.empty())
        query.family = (flags & kSysQueryFixedPitch) ? "monospace" : (flags & kSysQuerySerif) ? "serif" : "sans-serif";
    return query;
}
