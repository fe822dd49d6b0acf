// What a font says of itself: its face, state and embedded program (the
// system font standing in for it is the fonts layer's).
#include "content/pdf_font.h"
#include "content/pdf_font_face.h"

#include "document/pdf_doc.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_stream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstring>

std::string CPdfFont::plain_name() const
{
    // Everything up to the first plus sign is cut: "ABCDEF+Arial" gives "Arial".
    const auto plus = _base_font.find('+');
    return plus == std::string::npos ? _base_font : _base_font.substr(plus + 1);
}

int CPdfFont::code_bytes() const noexcept
{
    if (_type != kFontCIDFont)
        return 1;
    const pdf_cmap* cmap = _desc->encoding;
    // Composite fonts start from two bytes, so one-byte codespace ranges alone still give 2; a
    // longer range raises the result, up to 4.
    int n = 2;
    for (int i = 0; cmap && i < cmap->codespace_len; ++i)
        n = std::max(n, static_cast<int>(cmap->codespace[i].n));
    return std::min(n, 4);
}

std::string CPdfFont::face_name() const
{
    // The family and style are joined with a space, so "Arial" with style "Bold" gives "Arial
    // Bold".
    if (FT_Face face = pdf_font_face::face_of(_ctx, _desc); face && face->family_name) {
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
    // Checked first so that a font equals itself even when it has no substitute.
    if (other == this)
        return true;
    if (!other || _desc->italic_angle != other->_desc->italic_angle)
        return false;
    const CPdfFontSubstitute* a = substitute();
    const CPdfFontSubstitute* b = other->substitute();
    // Two different fonts are compared by their substitutes, not by their dictionaries or
    // programs; if either has no substitute they are unequal.
    return a && b && a->family == b->family && a->charset == b->charset && a->weight == b->weight &&
           a->italic == b->italic;
}

int CPdfFont::GetFaceName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(utf8_to_utf16(face_name()), buffer, len);
}

void CPdfFont::GetFontState(PdfFontState* state)
{
    // The state is written through the pointer, so null is refused before anything is read.
    if (!state)
        KV_PDF_RAISE("CPdfFont::GetFontState", kPdfErrorMalformedInput);
    FT_Face face = pdf_font_face::face_of(_ctx, _desc);
    *state = PdfFontState{};
    state->type = _type;
    state->flags = _desc->flags;
    fz_rect box = _desc->font ? fz_font_bbox(_ctx, _desc->font) : fz_empty_rect;
    // An infinite or empty box becomes all zeros here, before the corners are scaled and cast to
    // int. Those casts cut toward zero: -0.2105 em becomes -210. The corners are stored as left,
    // top, right, bottom.
    if (fz_is_infinite_rect(box) || fz_is_empty_rect(box))
        box = fz_rect{0, 0, 0, 0};
    // MuPDF keeps the box in em units; the state gives glyph space.
    state->bbox = PdfRect{static_cast<float>(static_cast<int>(box.x0 * 1000)),
                          static_cast<float>(static_cast<int>(box.y1 * 1000)),
                          static_cast<float>(static_cast<int>(box.x1 * 1000)),
                          static_cast<float>(static_cast<int>(box.y0 * 1000))};
    state->ascent = static_cast<int>(_desc->ascent);
    state->descent = static_cast<int>(_desc->descent);
    // This looks only at the descriptor's angle, not at the face's style flags or name, so it can
    // differ from face_italic.
    state->italic = _desc->italic_angle != 0 ? 1 : 0;
    // Either sign is enough: the face's bold flag, or "bold" in BaseFont in any letter case.
    state->bold = pdf_font_face::face_bold(face) || pdf_font_face::lower(_base_font).find("bold") != std::string::npos ? 1 : 0;
    state->fixed_width = face && FT_IS_FIXED_WIDTH(face) ? 1 : 0;
    state->vertical = is_vertical() ? 1 : 0;
    state->embedded = GetEmbedded() ? 1 : 0;
    // Font units are scaled to 1/1000 em in whole numbers: a height of 2400 at 2048 units per em
    // gives 1171. A face with no units per em keeps its raw height, which also avoids dividing by
    // zero.
    if (face)
        state->height = face->units_per_EM ? face->height * 1000 / face->units_per_EM : face->height;
}

int CPdfFont::GetSystemFontName(char16_t* buffer, int len)
{
    const CPdfFontSubstitute* record = substitute();
    // Without a substitute the caller gets an empty name, not an error.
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
    // Weight 400 and the unknown weight 0 both answer false; 700 answers true.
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
    // The bytes come straight from the loaded program, so the font must be an embedded TrueType
    // font whose data MuPDF holds in a buffer.
    if (!_desc->is_embedded || _type != kFontTrueType || !_desc->font || !_desc->font->buffer)
        KV_PDF_RAISE("CPdfFont::save_to_stream", kPdfErrorInvalidFont);
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(_ctx, _desc->font->buffer, &data);
    // The stream takes an int length, so the size is checked before the cast. Writing starts at
    // the stream's current position, and a failed write raises, so the method returns only on
    // success.
    if (size > static_cast<std::size_t>(INT32_MAX) || !target->write_from(data, target->get_pos(), static_cast<int>(size)))
        KV_PDF_RAISE("CPdfFont::save_to_stream", kPdfErrorWriteFont);
    return true;
}
