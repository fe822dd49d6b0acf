/*
 * Answers what text code asks of one loaded PDF font. Bytes of a string go through next_code to
 * become a code, cid turns the code into a CID, and glyph numbers, widths, vertical metrics and
 * MuPDF's Unicode tables are all looked up by that CID. The object holds its own references to the
 * dictionary and the descriptor from construction to destruction. Widths and boxes of codes below
 * 256 are kept in a table made on first use, and unicode prefers the font's own code-to-text table
 * once load_to_unicode has filled it.
 */
#include "content/pdf_font.h"

#include "document/pdf_doc.h"
#include "sdk/pdf_text.h"
#include "objects/pds_dictionary.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// MMType1 counts as Type 1. A missing or different Subtype matches no branch and gives the unknown
// type.
PdfFontType type_of(fz_context* ctx, pdf_obj* dict)
{
    pdf_obj* subtype = pdf_dict_get(ctx, dict, PDF_NAME(Subtype));
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Type1)) || pdf_name_eq(ctx, subtype, PDF_NAME(MMType1)))
        return kFontType1;
    if (pdf_name_eq(ctx, subtype, PDF_NAME(TrueType)))
        return kFontTrueType;
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Type3)))
        return kFontType3;
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Type0)))
        return kFontCIDFont;
    return kFontUnknownType;
}

void append_font_utf16(std::u16string& text, int ucs)
{
    // Zero, negative values and values past the last Unicode code point add nothing, so the caller
    // may end up with empty text.
    if (ucs <= 0 || ucs > 0x10FFFF)
        return;
    if (ucs < 0x10000) {
        text.push_back(static_cast<char16_t>(ucs));
        return;
    }
    // Above the BMP a surrogate pair is needed: U+1F600 leaves 0xF600, whose top bits 0x3D give
    // 0xD83D and whose low ten bits 0x200 give 0xDE00.
    ucs -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (ucs >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (ucs & 0x3FF)));
}

} // namespace

// The initializers run in the order the fields are declared, so _ctx must stay declared before
// _dict and _desc, whose keep calls use it.
CPdfFont::CPdfFont(CPdfDoc& doc, pdf_obj* dict, pdf_font_desc* desc)
    : _doc(doc)
    , _ctx(doc.ctx())
    , _dict(pdf_keep_obj(_ctx, pdf_resolve_indirect(_ctx, dict)))
    , _desc(pdf_keep_font(_ctx, desc))
{
    read_dict();
}

void CPdfFont::read_dict()
{
    // Plain dictionary reads: MuPDF already loaded this font from them.
    if (_dict) {
        _type = type_of(_ctx, _dict);
        _base_font = pdf_to_name(_ctx, pdf_dict_get(_ctx, _dict, PDF_NAME(BaseFont)));
        _has_to_unicode = pdf_dict_get(_ctx, _dict, PDF_NAME(ToUnicode)) != nullptr;
    } else if (_desc->font) {
        // With no dictionary the type stays unknown and only a name can be taken from the loaded
        // font.
        _base_font = fz_font_name(_ctx, _desc->font);
    }
}

CPdfFont::~CPdfFont()
{
    // Both drops go through the document's context, so the font has to be destroyed while that
    // context still exists.
    pdf_drop_font(_ctx, _desc);
    pdf_drop_obj(_ctx, _dict);
}

bool CPdfFont::has_outlines() const noexcept
{
    return _desc->font && fz_font_ft_face(_ctx, _desc->font) != nullptr;
}

int CPdfFont::next_code(const unsigned char* s, const unsigned char* end, unsigned& code) const noexcept
{
    if (s >= end)
        return 0;
    // The clamp makes a loop over the string move on by at least one byte and never past the end:
    // a length of 2 with one byte left becomes 1. The check above ensures that the upper bound is
    // at least 1.
    const int n = pdf_decode_cmap(_desc->encoding, const_cast<unsigned char*>(s), const_cast<unsigned char*>(end), &code);
    return std::clamp(n, 1, static_cast<int>(end - s));
}

int CPdfFont::cid(unsigned code) const noexcept
{
    const int found = pdf_lookup_cmap(_desc->encoding, code);
    // A code the encoding does not map becomes CID 0, so the lookups that follow never see a
    // negative CID.
    return found < 0 ? 0 : found;
}

int CPdfFont::gid(unsigned code) const noexcept
{
    return pdf_font_cid_to_gid(_ctx, _desc, cid(code));
}

std::u16string CPdfFont::unicode(unsigned code) const
{
    if (_to_unicode_loaded) {
        // An empty entry does not count as an answer and falls through to MuPDF's tables;
        // add_missing_unicode_now relies on this to fill its empty entries.
        if (const auto found = _to_unicode.find(code); found != _to_unicode.end() && !found->second.empty())
            return found->second;
    }
    const int id = cid(code);
    std::u16string text;
    int ucs[256];
    int n = 0;
    if (_desc->to_unicode)
        n = pdf_lookup_cmap_full(_desc->to_unicode, static_cast<unsigned>(id), ucs);
    // The plain one-value table is asked only when the ToUnicode map gave nothing, and its length
    // is checked because a CID can lie beyond it.
    if (n == 0 && static_cast<size_t>(id) < _desc->cid_to_ucs_len) {
        ucs[0] = _desc->cid_to_ucs[id];
        n = 1;
    }
    // MuPDF fills its tables with U+FFFD where the file gives nothing.
    if (n == 1 && ucs[0] == 0xFFFD)
        return text;
    for (int i = 0; i < std::min(n, 256); ++i)
        append_font_utf16(text, ucs[i]);
    return text;
}

CPdfFont::ByteMetrics& CPdfFont::byte_metrics() const
{
    if (!_byte_metrics)
        _byte_metrics = std::make_unique<ByteMetrics>();
    return *_byte_metrics;
}

float CPdfFont::glyph_width(unsigned code) const noexcept
{
    if (code >= 256)
        return read_glyph_width(code);
    // Making the table may throw, which must not leave a noexcept method, so when memory runs out
    // the width is read directly and not kept.
    try {
        ByteMetrics& known = byte_metrics();
        // A separate flag marks what has been read, since 0 is a valid width and cannot mean "not
        // read yet".
        if (!known.width_known[code]) {
            known.widths[code] = read_glyph_width(code);
            known.width_known[code] = true;
        }
        return known.widths[code];
    } catch (const std::bad_alloc&) {
        return read_glyph_width(code);
    }
}

PdfRect CPdfFont::glyph_box(unsigned code) const noexcept
{
    if (code >= 256)
        return read_glyph_box(code);
    // Works as glyph_width does: the table is filled one code at a time, and an allocation failure
    // falls back to a direct read.
    try {
        ByteMetrics& known = byte_metrics();
        if (!known.box_known[code]) {
            known.boxes[code] = read_glyph_box(code);
            known.box_known[code] = true;
        }
        return known.boxes[code];
    } catch (const std::bad_alloc&) {
        return read_glyph_box(code);
    }
}

float CPdfFont::read_glyph_width(unsigned code) const noexcept
{
    return static_cast<float>(pdf_lookup_hmtx(_ctx, _desc, cid(code)).w);
}

PdfRect CPdfFont::read_glyph_box(unsigned code) const noexcept
{
    fz_rect box = fz_empty_rect;
    if (_desc->font) {
        if (has_outlines()) {
            const int glyph = gid(code);
            // fz_bound_glyph only warns on FreeType failures.
            box = fz_bound_glyph(_ctx, _desc->font, glyph, fz_identity);
        } else {
            // Type 3 glyph bounds would need the glyph procedures run;
            // the font's box stands for every glyph.
            box = fz_font_bbox(_ctx, _desc->font);
        }
    }
    // With no usable box, one as wide as the advance and one em high is used: a width of 500 gives
    // 0 to 0.5 by 0 to 1, returned as left 0, top 1000, right 500, bottom 0.
    if (fz_is_empty_rect(box) || fz_is_infinite_rect(box))
        box = fz_rect{0, 0, read_glyph_width(code) / 1000.0f, 1.0f};
    return PdfRect{box.x0 * 1000.0f, box.y1 * 1000.0f, box.x1 * 1000.0f, box.y0 * 1000.0f};
}

void CPdfFont::vertical_metrics(unsigned code, float& origin_x, float& origin_y, float& advance) const noexcept
{
    const pdf_vmtx v = pdf_lookup_vmtx(_ctx, _desc, cid(code));
    origin_x = v.x;
    origin_y = v.y;
    advance = v.w;
}

void CPdfFont::append_code(std::string& bytes, unsigned code) const
{
    int n = 1;
    const pdf_cmap* cmap = _desc->encoding;
    // The first codespace range holding the value decides the byte count; a code in none of them
    // is written as one byte.
    for (int i = 0; cmap && i < cmap->codespace_len; ++i) {
        if (code >= cmap->codespace[i].low && code <= cmap->codespace[i].high) {
            n = cmap->codespace[i].n;
            break;
        }
    }
    // The high byte goes first: code 0x1234 with n = 2 appends 0x12, then 0x34.
    for (int i = n - 1; i >= 0; --i)
        bytes.push_back(static_cast<char>((code >> (8 * i)) & 0xFF));
}

void CPdfFont::add_used_code(int code)
{
    // The set rejects repeats while the vector keeps the codes in the order they were first used.
    if (_used_set.insert(code).second)
        _used_codes.push_back(code);
}

void CPdfFont::add_unicode_entry(int code)
{
    // A new code starts with empty text, meaning "not known yet"; an existing entry keeps its
    // text.
    _code_to_unicode.try_emplace(code);
}

bool CPdfFont::has_missing_unicode() const
{
    for (const auto& [code, text] : _code_to_unicode)
        if (text.empty() && unicode(static_cast<unsigned>(code)).empty())
            return true;
    return false;
}

int CPdfFont::GetFontName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(utf8_to_utf16(_base_font), buffer, len);
}

int CPdfFont::GetUnicodeFromCharcode(int charcode, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(unicode(static_cast<unsigned>(charcode)), buffer, len);
}

PdsDictionary* CPdfFont::GetObject()
{
    // A font made without a dictionary has no object to hand out.
    if (!_dict)
        KV_PDF_RAISE("CPdfFont::GetObject", kPdfErrorInvalidFont);
    return _doc.wrap_dict(_dict);
}
