// The system font that stands in for a font: the installed family
// fontconfig picks for a font the document does not embed, the standard
// table's name for an embedded standard font.
#include "content/pdf_font.h"
#include "content/pdf_font_face.h"

#include "fonts/pdf_font_sys_query.h"

#include <memory>

namespace {

struct StandardEntry {
    const char* name;
    const char* family;
    int weight;
    bool italic;
};

constexpr StandardEntry kStandard14[] = {
    {"Courier", "Courier", 0, false},
    {"Courier-Bold", "Courier,Bold", 700, false},
    {"Courier-BoldOblique", "Courier,BoldItalic", 700, true},
    {"Courier-Oblique", "Courier,Italic", 0, true},
    {"Helvetica", "Arial", 0, false},
    {"Helvetica-Bold", "Arial,Bold", 700, false},
    {"Helvetica-BoldOblique", "Arial,BoldItalic", 700, true},
    {"Helvetica-Oblique", "Arial,Italic", 0, true},
    {"Times-Roman", "Times-Roman", 0, false},
    {"Times-Bold", "Times-Bold", 700, false},
    {"Times-BoldItalic", "Times-BoldItalic", 700, true},
    {"Times-Italic", "Times-Italic", 0, true},
    {"Symbol", "Symbol", 0, false},
    {"ZapfDingbats", "ZapfDingbats", 0, false},
};

constexpr int kFlagSymbolic = kFontSymbolic;
constexpr int kFlagForceBold = kFontForceBold;

} // namespace

const CPdfFontSubstitute* CPdfFont::substitute() const
{
    if (_substitute_made)
        return _substitute.get();
    _substitute_made = true;
    const std::string name = plain_name();
    FT_Face face = pdf_font_face::face_of(_ctx, _desc);
    auto record = std::make_unique<CPdfFontSubstitute>();
    bool found = false;
    // A font the document does not embed is drawn with a system font:
    // the record names the installed family fontconfig picks for it.
    // Embedded standard fonts keep their names of the table below.
    const bool embedded = _desc->is_embedded != 0;
    if ((_type == kFontType1 || _type == kFontUnknownType) && embedded) {
        for (const StandardEntry& entry : kStandard14) {
            if (name == entry.name) {
                record->family = entry.family;
                record->weight = entry.weight;
                record->italic = entry.italic;
                found = true;
                break;
            }
        }
    }
    if (!found && !name.empty()) {
        const int flags = _desc->flags;
        const PsSysFontQuery query = pdf_font_sys_query(name, flags, _desc->italic_angle);
        PsSysFontMatch match;
        if (ps_find_sys_font(query, match) && !match.family.empty()) {
            record->family = match.family;
            record->charset = (flags & kFlagSymbolic) ? kFontSymbolCharset : kFontAnsiCharset;
            record->weight = query.bold ? 700 : 0;
            record->italic = query.italic;
            found = true;
        }
    }
    if (!found && !name.empty()) {
        // No system fonts at all: the family is the name before its style
        // ("Arial,Bold", "Foo-Italic").
        const auto cut = name.find_first_of(",-");
        record->family = name.substr(0, cut);
        const std::string style = cut == std::string::npos ? std::string() : pdf_font_face::lower(name.substr(cut + 1));
        const int flags = _desc->flags;
        record->charset = (flags & kFlagSymbolic) ? kFontSymbolCharset : kFontAnsiCharset;
        if ((flags & kFlagForceBold) || style.find("bold") != std::string::npos)
            record->weight = 700;
        record->italic = _desc->italic_angle != 0 || style.find("italic") != std::string::npos ||
                         style.find("oblique") != std::string::npos;
        found = true;
    }
    if (!found)
        return nullptr;
    if (record->weight == 0 && pdf_font_face::face_bold(face))
        record->weight = 700;
    // A face the document embeds says how it slants; MuPDF's stand-in for
    // one it does not embed knows no more than the name, which said it.
    if (face && embedded && record->italic != pdf_font_face::face_italic(face))
        record->italic = pdf_font_face::face_italic(face);
    _substitute = std::move(record);
    return _substitute.get();
}
