/*
 * Finds system fonts by handing fontconfig a pattern and copying its answer into a PsSysFontMatch.
 * One configuration and one set of added folders serve the whole process; the two searches and the
 * folder call take the same mutex, then load the configuration if there is none yet. A search sees
 * just what the configuration holds at that moment, so folders must be added before the search
 * that needs them. The charset table stands apart and touches no shared state.
 */
#include "fonts/ps_sys_font_directory.h"

#include "sdk/ps_log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include "kestrovapdfsdk_types.h"

namespace {

// Guards g_config and g_folders. The functions ending in _locked expect the caller to hold it and
// must not take it again, since std::mutex is not recursive.
std::mutex g_mutex;
FcConfig* g_config = nullptr;
std::set<std::string> g_folders;

FcConfig* config_locked()
{
    // This configuration is not made fontconfig's current one, so it has to be passed to each call
    // that takes one. If loading fails the pointer stays null and the next call tries again.
    if (!g_config)
        g_config = FcInitLoadConfigAndFonts();
    return g_config;
}

// Each file on its own: FreeType must open it before fontconfig lists it.
void add_folder_locked(FcConfig* config, const std::string& folder)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // A missing or unreadable folder sets error in the constructor, so the loop never starts. An
    // error from is_regular_file skips that entry only, because increment sets error anew; an
    // error from increment ends the walk.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string path = it->path().string();
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            ps_log(PsLogLevel::Warning, "font file skipped, FreeType cannot open it: " + path);
            continue;
        }
        // The face was opened only as a test, and only face 0 of the file; fontconfig reads the
        // file again by its path.
        FT_Done_Face(face);
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str())))
            ps_log(PsLogLevel::Warning, "font file skipped, fontconfig cannot read it: " + path);
    }
    FT_Done_FreeType(library);
}

// Reduces a family name to a form that ignores case, spaces, hyphens and underscores: "DejaVu
// Sans" and "dejavu-sans" both give "dejavusans". The loop takes unsigned char because isspace and
// tolower are undefined for negative values.
std::string squeeze(const std::string& name)
{
    std::string out;
    for (const unsigned char c : name)
        if (!std::isspace(c) && c != '-' && c != '_')
            out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// Takes the first value of the key, or an empty string if there is none. The value belongs to the
// pattern, so it is copied here and outlives the pattern's destruction.
std::string get_string(FcPattern* pattern, const char* key)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, key, 0, &value) == FcResultMatch && value ? reinterpret_cast<char*>(value)
                                                                                  : std::string();
}

} // namespace

void ps_sys_font_add_folders(const std::vector<std::string>& folders)
{
    std::lock_guard lock(g_mutex);
    FcConfig* config = config_locked();
    if (!config)
        return;
    for (const std::string& folder : folders) {
        // Normalizing makes "fonts/./a" and "fonts/a" one key. The key is recorded before the
        // folder is read, so a folder is walked once and files put there later are not picked up.
        const std::string key = std::filesystem::path(folder).lexically_normal().string();
        if (g_folders.insert(key).second)
            add_folder_locked(config, key);
    }
}

// Asks for the closest face, which fontconfig may take from quite another family. The result is
// built in a local, so match is left as it was whenever this returns false.
bool ps_find_sys_font(const PsSysFontQuery& query, PsSysFontMatch& match)
{
    std::lock_guard lock(g_mutex);
    FcConfig* config = config_locked();
    if (!config || query.family.empty())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, query.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (!query.lang.empty()) {
        if (FcLangSet* langs = FcLangSetCreate()) {
            FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(query.lang.c_str()));
            FcPatternAddLangSet(pattern, FC_LANG, langs);
            FcLangSetDestroy(langs);
        }
    }
    // FcFontMatch expects both substitutions to have been applied: the first brings in the
    // configuration's rules, such as family aliases, and the second fills in the properties still
    // unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return false;
    PsSysFontMatch made;
    made.path = get_string(found, FC_FILE);
    made.family = get_string(found, FC_FAMILY);
    made.style = get_string(found, FC_STYLE);
    // These starting values stand when the found pattern lacks the property: face 0, regular,
    // upright.
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    made.index = index;
    // A demibold face counts as bold and a medium one does not; below, an oblique face counts as
    // italic.
    made.bold = weight >= FC_WEIGHT_DEMIBOLD;
    made.italic = slant != FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    if (made.path.empty())
        return false;
    // With exact_family, "DejaVuSans" accepts "DejaVu Sans", while a substitute such as
    // "Liberation Sans" for "Arial" is refused.
    if (query.exact_family && squeeze(made.family) != squeeze(query.family))
        return false;
    match = std::move(made);
    return true;
}

std::string ps_charset_lang(int charset)
{
    switch (charset) {
    case kFontShiftJISCharset:
        return "ja";
    case kFontHangeulCharset:
    case kFontKoreanCharset:
        return "ko";
    case kFontGB2312Charset:
        return "zh-cn";
    case kFontCHineseBig5Charset:
        return "zh-tw";
    case kFontGreekCharset:
        return "el";
    case kFontTurkishCharset:
        return "tr";
    case kFontVietnameseCharset:
        return "vi";
    case kFontHebrewCharset:
    case kFontHebrewUCharset:
        return "he";
    case kFontArabicCharset:
    case kFontArabicTCharset:
    case kFontArabicUCharset:
        return "ar";
    case kFontBalticCharset:
        return "lt";
    case kFontRussianCharset:
        return "ru";
    case kFontThaiCharset:
        return "th";
    case kFontEastEuropeCharset:
        return "pl";
    // The empty string leaves the language out of the pattern when it is passed on as
    // PsSysFontQuery::lang.
    default:
        return {};
    }
}

bool ps_find_sys_font_for_char(char32_t ucs, PsSysFontMatch& match)
{
    std::lock_guard lock(g_mutex);
    FcConfig* config = config_locked();
    if (!config || ucs == 0)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    // Either object may have failed to be made, so whichever exists is released before leaving.
    if (!pattern || !wanted) {
        if (pattern)
            FcPatternDestroy(pattern);
        if (wanted)
            FcCharSetDestroy(wanted);
        return false;
    }
    FcCharSetAddChar(wanted, ucs);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The list comes sorted by closeness to the pattern. It is not trimmed, so fonts whose
    // characters are covered by earlier ones stay in it.
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    bool found = false;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* has = nullptr;
        // Closeness does not promise the character, so each font's own set is checked. That set
        // belongs to the font pattern and is not freed here.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, ucs))
            continue;
        match.path = get_string(font, FC_FILE);
        match.family = get_string(font, FC_FAMILY);
        match.style = get_string(font, FC_STYLE);
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        match.index = index;
        // A font without a file path does not end the search; the loop goes on to the next one.
        found = !match.path.empty();
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}
