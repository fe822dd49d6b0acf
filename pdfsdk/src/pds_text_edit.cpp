// CPdsText's text replacement: Unicode goes through the font's reverse map
// to the codes the font draws, never byte for byte.
#include "pds_text.h"

#include "pdf_font.h"

#include <map>

namespace {

constexpr const char* kSetText = "CPdsText::SetText";

// Code points of UTF-16 text; false for an unpaired surrogate.
bool code_points(const char16_t* text, std::vector<char32_t>& out)
{
    for (const char16_t* p = text; *p; ++p) {
        const char32_t unit = *p;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const char32_t low = p[1];
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            ++p;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        } else {
            out.push_back(unit);
        }
    }
    return true;
}

char32_t single_code_point(const std::u16string& text)
{
    if (text.size() == 1 && (text[0] < 0xD800 || text[0] > 0xDFFF))
        return text[0];
    if (text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (text[1] - 0xDC00);
    return 0;
}

// Unicode to the lowest code the font maps to it alone.
std::map<char32_t, unsigned> reverse_map(const CPdfFont& font)
{
    std::map<char32_t, unsigned> map;
    const unsigned codes = font.font_type() == kFontCIDFont ? 0x10000u : 0x100u;
    for (unsigned code = 0; code < codes; ++code)
        if (const char32_t ucs = single_code_point(font.unicode(code)))
            map.emplace(ucs, code);
    return map;
}

} // namespace

void CPdsText::SetText(const char16_t* buffer)
{
    if (!buffer)
        KV_PDF_RAISE(kSetText, 3);
    std::vector<char32_t> text;
    if (!code_points(buffer, text))
        KV_PDF_RAISE(kSetText, 3);
    const CPdfFont* font = _run->params.font;
    std::vector<unsigned> codes;
    codes.reserve(text.size());
    if (font) {
        const std::map<char32_t, unsigned> map = reverse_map(*font);
        for (const char32_t ucs : text) {
            const auto found = map.find(ucs);
            // A character the font cannot draw is refused, not replaced.
            if (found == map.end())
                KV_PDF_RAISE(kSetText, 3);
            codes.push_back(found->second);
        }
    } else {
        for (const char32_t ucs : text) {
            if (ucs < 32 || ucs > 126)
                KV_PDF_RAISE(kSetText, 3);
            codes.push_back(ucs);
        }
    }

    auto run = std::make_shared<PdsTextRunData>();
    run->params = _run->params;
    run->matrix = _run->matrix;
    const PdsTextParams& ts = run->params;
    float pos = 0;
    for (const unsigned code : codes) {
        float width = 0;
        int length = 1;
        if (font) {
            std::string bytes;
            font->append_code(bytes, code);
            length = static_cast<int>(bytes.size());
            if (font->is_vertical()) {
                float ox = 0;
                float oy = 0;
                font->vertical_metrics(code, ox, oy, width);
            } else {
                width = font->glyph_width(code);
            }
        }
        run->items.push_back(PdsTextRunData::Item{code, pos});
        pos += width * ts.font_size / 1000.0f + ts.char_spacing;
        if (code == 32 && length == 1)
            pos += ts.word_spacing;
    }

    emit(kEventWillChange);
    _run = std::move(run);
    if (!_char_flags.empty())
        _char_flags.resize(static_cast<std::size_t>(num_chars()), 0);
    update_box();
    set_dirty();
    emit(kEventDidChange);
}
