/*
 * Finds and loads the bytes of a font program to use for a PDF font. find_substitute_program tries
 * three sources in order: the standard file for the font's own name, a system font matching its
 * substitute record, and the standard file for the face MuPDF has loaded. The first path found is
 * the one read; if reading it fails, no later source is tried.
 */
#include "fonts/pdf_font_program_source.h"

#include "content/pdf_font.h"
#include "document/pdf_doc.h"
#include "fonts/ps_sys_font_directory.h"
#include "sdk/pdf_pdfsdk.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr std::pair<const char*, const char*> kStandardFiles[] = {
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Symbol", "StandardSymbolsPS"},
    {"ZapfDingbats", "D050000L"},
};

constexpr const char* kUrwFolders[] = {
    "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/urw-base35",
};

} // namespace

std::string standard_font_file(const std::string& name)
{
    for (const auto& [standard, file] : kStandardFiles) {
        if (name != standard)
            continue;
        // The folders are tried in order and the first one holding the file wins. The error_code
        // overload makes an unreadable path count as absent instead of throwing.
        for (const char* folder : kUrwFolders) {
            std::error_code error;
            const std::filesystem::path path = std::filesystem::path(folder) / (std::string(file) + ".otf");
            if (std::filesystem::is_regular_file(path, error))
                return path.string();
        }
    }
    return {};
}

bool read_font_file(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so true means there are bytes to work with.
    return !bytes.empty();
}

bool find_substitute_program(const CPdfFont& font, PdfFontProgram& program)
{
    const std::string name = font.plain_name();
    std::string path = standard_font_file(name);
    if (path.empty() && !name.empty()) {
        // The folders are registered before font.substitute() runs, because that call may itself
        // search the system fonts and it caches its result.
        ps_sys_font_add_folders(CPdfSDK::instance().font_search_folders());
        PsSysFontQuery query;
        query.exact_family = true;
        if (const CPdfFontSubstitute* record = font.substitute()) {
            query.family = record->family;
            // A record weight of 700 asks for bold; 0, which stands for no stated weight, does
            // not.
            query.bold = record->weight > 400;
            query.italic = record->italic;
        }
        PsSysFontMatch match;
        if (!query.family.empty() && ps_find_sys_font(query, match)) {
            path = match.path;
            // Only this branch sets face_index, so the caller should pass a program whose index is
            // still 0.
            program.face_index = match.index;
        }
    }
    // MuPDF names the standard face it draws in a font's place.
    if (path.empty() && font.desc()->font)
        path = standard_font_file(fz_font_name(font.doc().ctx(), font.desc()->font));
    return !path.empty() && read_font_file(path, program.bytes);
}
