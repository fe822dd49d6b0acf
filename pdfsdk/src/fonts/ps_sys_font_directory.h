// The system fonts, through fontconfig: its configuration is loaded on first
// use, the root's font folders added as application fonts. Files of those
// folders are untrusted: one FreeType cannot open is skipped and logged.
#ifndef KESTROVA_PDFSDK_PS_SYS_FONT_DIRECTORY_H
#define KESTROVA_PDFSDK_PS_SYS_FONT_DIRECTORY_H

#include <string>
#include <vector>

struct PsSysFontMatch {
    std::string path;
    int index = 0;
    std::string family;
    std::string style;
    bool bold = false;
    bool italic = false;
};

struct PsSysFontQuery {
    std::string family;
    bool bold = false;
    bool italic = false;
    // A fontconfig language ("ru", "ja"), empty for any.
    std::string lang;
    // Only a face whose family is the one asked for.
    bool exact_family = false;
};

// The best face; false when fontconfig gives none (or, with
// exact_family, none of that family).
bool ps_find_sys_font(const PsSysFontQuery& query, PsSysFontMatch& match);
// Adds the folders not added before (the root calls it with its list).
void ps_sys_font_add_folders(const std::vector<std::string>& folders);
// A scalable system font that has the character (sans-serif first);
// false for none.
bool ps_find_sys_font_for_char(char32_t ucs, PsSysFontMatch& match);
// The fontconfig language of a font charset; empty for none.
std::string ps_charset_lang(int charset);

#endif // KESTROVA_PDFSDK_PS_SYS_FONT_DIRECTORY_H
