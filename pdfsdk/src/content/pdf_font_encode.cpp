// The font's way back from Unicode to codes: every code the font's
// encoding defines, read through the same Unicode map the text getters
// use, so a code set from a character reads back as that character.
#include "content/pdf_font.h"

#include <algorithm>

namespace {

// Codes looked at per font at most: a composite font may define 2^32.
constexpr unsigned kMaxCodes = 1u << 17;
constexpr int kMaxUseCmapDepth = 8;

template <class Visit>
void visit_codes(const pdf_cmap* cmap, unsigned& budget, int depth, const Visit& visit)
{
    if (!cmap || depth > kMaxUseCmapDepth)
        return;
    auto range = [&](unsigned low, unsigned high) {
        for (unsigned code = low; budget > 0; ++code) {
            --budget;
            visit(code);
            if (code == high)
                break;
        }
    };
    for (int i = 0; i < cmap->rlen && budget > 0; ++i)
        range(cmap->ranges[i].low, cmap->ranges[i].high);
    for (int i = 0; i < cmap->xlen && budget > 0; ++i)
        range(cmap->xranges[i].low, cmap->xranges[i].high);
    for (int i = 0; i < cmap->mlen && budget > 0; ++i)
        range(cmap->mranges[i].low, cmap->mranges[i].low);
    visit_codes(cmap->usecmap, budget, depth + 1, visit);
}

char32_t single_code_point(const std::u16string& text)
{
    if (text.size() == 1 && (text[0] < 0xD800 || text[0] > 0xDFFF))
        return text[0];
    if (text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
    return 0;
}

} // namespace

bool CPdfFont::encode(char32_t ucs, unsigned& code) const
{
    if (!_reverse) {
        auto reverse = std::make_unique<std::unordered_map<char32_t, unsigned>>();
        auto add = [&](unsigned c) {
            if (const char32_t u = single_code_point(unicode(c))) {
                auto [slot, added] = reverse->try_emplace(u, c);
                if (!added)
                    slot->second = std::min(slot->second, c);
            }
        };
        if (_type == kFontCIDFont) {
            unsigned budget = kMaxCodes;
            visit_codes(_desc->encoding, budget, 0, add);
        } else {
            // Simple fonts: one byte per code.
            for (unsigned c = 0; c < 256; ++c)
                add(c);
        }
        _reverse = std::move(reverse);
    }
    const auto found = _reverse->find(ucs);
    if (found == _reverse->end())
        return false;
    code = found->second;
    return true;
}
