// What a font says of itself: its face, state, the system font standing in
// for it, and its embedded program.
#include "content/pdf_font.h"

#include "document/pdf_doc.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_stream.h"
#include "fonts/pdf_font_sys_query.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstring>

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

constexpr int kFlagSymbolic = 0x4;
constexpr int kFlagForceBold = 0x40000;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

FT_Face face_of(fz_context* ctx, pdf_font_desc* desc)
{
    return desc->font ? static_cast<FT_Face>(fz_font_ft_face(ctx, desc->font)) : nullptr;
}

bool face_bold(FT_Face face)
{
    return face && (face->style_flags & FT_STYLE_FLAG_BOLD);
}

bool face_italic(FT_Face face)
{
    if (!face)
        return false;
    return (face->style_flags & FT_STYLE_FLAG_ITALIC) ||
           (face->style_name && lower(face->style_name).find("italic") != std::string::npos);
}

} // namespace

std::string CPdfFont::plain_name() const
{
    const auto plus = _base_font.find('+');
    return plus == std::string::npos ? _base_font : _base_font.substr(plus + 1);
}

int CPdfFont::code_bytes() const noexcept
{
    if (_type != kFontCIDFont)
        return 1;
    const pdf_cmap* cmap = _desc->encoding;
    int n = 2;
    for (int i = 0; cmap && i < cmap->codespace_len; ++i)
        n = std::max(n, static_cast<int>(cmap->codespace[i].n));
    return std::min(n, 4);
}

const CPdfFontSubstitute* CPdfFont::substitute() const
{
    if (_substitute_made)
        return _substitute.get();
    _substitute_made = true;
    const std::string name = plain_name();
    FT_Face face = face_of(_ctx, _desc);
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
        const std::string style = cut == std::string::npos ? std::string() : lower(name.substr(cut + 1));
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
    if (record->weight == 0 && face_bold(face))
        record->weight = 700;
    // A face the document embeds says how it slants; MuPDF's stand-in for
    // one it does not embed knows no more than the name, which said it.
    if (face && embedded && record->italic != face_italic(face))
        record->italic = face_italic(face);
    _substitute = std::move(record);
    return _substitute.get();
}

std::string CPdfFont::face_name() const
{
    if (FT_Face face = face_of(_ctx, _desc); face && face->family_name) {
        std::string name = face->family_name;
        if (face->style_name && *face->style_name && std::strcmp(face->style_name, "Regular") != 0)
            name += std::string(" ") + face->style_name;
        return name;
    }
    const CPdfFontSubstitute* record = substitute();
    return record ? record->family : std::string();
}

bool CPdfFont::equals(const CPdfFont* other) const
{
    if (other == this)
        return true;
    if (!other || _desc->italic_angle != other->_desc->italic_angle)
        return false;
    const CPdfFontSubstitute* a = substitute();
    const CPdfFontSubstitute* b = other->substitute();
    return a && b && a->family == b->family && a->charset == b->charset && a->weight == b->weight &&
           a->italic == b->italic;
}

int CPdfFont::GetFaceName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(utf8_to_utf16(face_name()), buffer, len);
}

void CPdfFont::GetFontState(PdfFontState* state)
{
    if (!state)
        KV_PDF_RAISE("CPdfFont::GetFontState", kPdfErrorMalformedInput);
    FT_Face face = face_of(_ctx, _desc);
    *state = PdfFontState{};
    state->type = _type;
    state->flags = _desc->flags;
    fz_rect box = _desc->font ? fz_font_bbox(_ctx, _desc->font) : fz_empty_rect;
    if (fz_is_infinite_rect(box) || fz_is_empty_rect(box))
        box = fz_rect{0, 0, 0, 0};
    // MuPDF keeps the box in em units; the state gives glyph space.
    state->bbox = PdfRect{static_cast<float>(static_cast<int>(box.x0 * 1000)),
                          static_cast<float>(static_cast<int>(box.y1 * 1000)),
                          static_cast<float>(static_cast<int>(box.x1 * 1000)),
                          static_cast<float>(static_cast<int>(box.y0 * 1000))};
    state->ascent = static_cast<int>(_desc->ascent);
    state->descent = static_cast<int>(_desc->descent);
    state->italic = _desc->italic_angle != 0 ? 1 : 0;
    state->bold = face_bold(face) || lower(_base_font).find("bold") != std::string::npos ? 1 : 0;
    state->fixed_width = face && FT_IS_FIXED_WIDTH(face) ? 1 : 0;
    state->vertical = is_vertical() ? 1 : 0;
    state->embedded = GetEmbedded() ? 1 : 0;
    if (face)
        state->height = face->units_per_EM ? face->height * 1000 / face->units_per_EM : face->height;
}

int CPdfFont::GetSystemFontName(char16_t* buffer, int len)
{
    const CPdfFontSubstitute* record = substitute();
    return copy_wstring_to_buffer(record ? utf8_to_utf16(record->family) : std::u16string(), buffer, len);
}

PdfFontCharset CPdfFont::GetSystemFontCharset()
{
    const CPdfFontSubstitute* record = substitute();
    return record ? record->charset : kFontUnknownCharset;
}

bool CPdfFont::GetSystemFontBold()
{
    const CPdfFontSubstitute* record = substitute();
    return record && record->weight > 400;
}

bool CPdfFont::GetSystemFontItalic()
{
    const CPdfFontSubstitute* record = substitute();
    return record && record->italic;
}

bool CPdfFont::SaveToStream(PsStream* stream, PdfFontFormat format)
{
    if (!stream)
        KV_PDF_RAISE("CPdfFont::SaveToStream", kPdfErrorMalformedInput);
    CPsStream* target = CPsStream::cast_to_basic(stream);
    // Only the stored program is written; no other format is made from it.
    if (format != kFontFormatTtf)
        KV_PDF_RAISE("CPdfFont::save_to_stream", kPdfErrorNotImplemented);
    if (!_desc->is_embedded || _type != kFontTrueType || !_desc->font || !_desc->font->buffer)
        KV_PDF_RAISE("CPdfFont::save_to_stream", kPdfErrorInvalidFont);
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(_ctx, _desc->font->buffer, &data);
    if (size > static_cast<std::size_t>(INT32_MAX) || !target->write_from(data, target->get_pos(), static_cast<int>(size)))
        KV_PDF_RAISE("CPdfFont::save_to_stream", kPdfErrorWriteFont);
    return true;
}
