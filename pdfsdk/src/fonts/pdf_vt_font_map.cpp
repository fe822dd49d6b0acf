/*
 * Keeps the fonts of variable text under resource names and chooses a font for each character. A
 * provider takes the map's size when it is built: lower indexes are the map's own fonts, higher
 * ones its fallbacks in the order found. Once layout has chosen the fallbacks, add_used_chars
 * appends them to the map in that same order, which makes the provider's indexes valid in the map
 * too. No other font may be added to the map in between.
 */
#include "fonts/pdf_vt_font_map.h"

#include "content/pdf_font.h"
#include "document/pdf_doc.h"
#include "fonts/pdf_fallback_fonts.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>

CPdfVtFontMap::CPdfVtFontMap(CPdfDoc& doc, pdf_obj* resources, CPdfFont* font, const std::string& alias)
    : _doc(doc)
    , _resources(resources)
{
    if (font)
        add_font(font, alias);
}

bool CPdfVtFontMap::name_used(const std::string& name) const
{
    // The map's own entries are checked as well as the resources, because an entry is not written
    // to the resources when there is no /Font dictionary.
    for (const auto& entry : _entries)
        if (entry.second == name)
            return true;
    fz_context* ctx = _doc.ctx();
    pdf_obj* fonts = _resources ? pdf_dict_get(ctx, _resources, PDF_NAME(Font)) : nullptr;
    return fonts && pdf_dict_gets(ctx, fonts, name.c_str());
}

int CPdfVtFontMap::add_font(CPdfFont* font, std::string alias)
{
    if (alias.empty()) {
        // The first pass tries ZiTi, and later ones ZiTi1, ZiTi2 and so on until a name is free in
        // both places.
        for (int n = 0; alias.empty() || name_used(alias); ++n)
            alias = "ZiTi" + (n ? std::to_string(n) : std::string());
    }
    _entries.emplace_back(font, alias);
    fz_context* ctx = _doc.ctx();
    pdf_obj* fonts = _resources ? pdf_dict_get(ctx, _resources, PDF_NAME(Font)) : nullptr;
    // An existing resource of this name is left alone, and a missing /Font dictionary is not
    // created. The entry is in the map either way.
    if (pdf_is_dict(ctx, fonts) && font && font->dict() && !pdf_dict_gets(ctx, fonts, alias.c_str())) {
        // The font dictionary is indirect once made by the engine.
        const int num = pdf_obj_parent_num(ctx, font->dict());
        fz_guard(ctx, "CPdfVtFontMap::add_font", kPdfErrorWriteFont, [&]() noexcept {
            if (num > 0)
                pdf_dict_puts_drop(ctx, fonts, alias.c_str(), pdf_new_indirect(ctx, _doc.doc(), num, 0));
            else
                pdf_dict_puts(ctx, fonts, alias.c_str(), font->dict());
        });
    }
    return size() - 1;
}

CPdfFont* CPdfVtFontMap::font(int index) const noexcept
{
    // A fallback index gives null here until add_used_chars has run.
    return index >= 0 && index < size() ? _entries[static_cast<std::size_t>(index)].first : nullptr;
}

std::string CPdfVtFontMap::alias(int index) const
{
    return index >= 0 && index < size() ? _entries[static_cast<std::size_t>(index)].second : std::string();
}

void CPdfVtFontMap::add_used_chars(CPdfFontProvider& provider)
{
    for (CPdfFallbackFont* entry : provider.fallbacks()) {
        // An entry without a PDF font gets one; a pending one is made again, passing along its
        // present dictionary. Entries already up to date are only added to the map.
        if (!entry->font || entry->pending)
            entry->font = &_doc.add_font_with_unicode(entry->sys_font(), entry->font ? entry->font->dict() : nullptr,
                                                      entry->chars());
        entry->pending = false;
        // Every call appends all fallbacks again under new names, so call this once per provider.
        add_font(entry->font, std::string());
    }
}

int CPdfFontProvider::font_index_for(char32_t ucs)
{
    unsigned code = 0;
    for (int n = 0; n < _own_fonts; ++n)
        if (CPdfFont* font = _map.font(n); font && font->encode(ucs, code))
            return n;
    // Fallbacks already in use come before a wider search, which keeps the number of fonts low.
    for (std::size_t p = 0; p < _fallbacks.size(); ++p)
        if (_fallbacks[p]->has_char(ucs))
            return _own_fonts + static_cast<int>(p);
    CPdfFallbackFont* entry = _map.doc().fallback_fonts().find_for(ucs);
    if (!entry)
        return -1;
    // The document may return an entry that is already listed. Reusing its position avoids a
    // duplicate and keeps indexes in step with the map.
    const auto known = std::find(_fallbacks.begin(), _fallbacks.end(), entry);
    if (known != _fallbacks.end())
        return _own_fonts + static_cast<int>(known - _fallbacks.begin());
    _fallbacks.push_back(entry);
    return _own_fonts + static_cast<int>(_fallbacks.size()) - 1;
}

float CPdfFontProvider::char_width(int index, char32_t ucs)
{
    if (index >= _own_fonts) {
        const auto p = static_cast<std::size_t>(index - _own_fonts);
        return p < _fallbacks.size() ? _fallbacks[p]->char_width(ucs) : 0;
    }
    // A negative index ends up here, gets a null font from the map and measures 0.
    CPdfFont* font = _map.font(index);
    unsigned code = 0;
    return font && font->encode(ucs, code) ? font->glyph_width(code) : 0;
}

float CPdfFontProvider::ascent(int index)
{
    if (index >= _own_fonts) {
        const auto p = static_cast<std::size_t>(index - _own_fonts);
        return p < _fallbacks.size() ? _fallbacks[p]->ascent() : 0;
    }
    CPdfFont* font = _map.font(index);
    if (!font || !font->desc()->font)
        return 0;
    // MuPDF gives the ascender as a fraction of the em, so 0.9 becomes 900, the same scale as the
    // widths.
    return fz_font_ascender(font->doc().ctx(), font->desc()->font) * 1000.0f;
}

float CPdfFontProvider::descent(int index)
{
    if (index >= _own_fonts) {
        const auto p = static_cast<std::size_t>(index - _own_fonts);
        return p < _fallbacks.size() ? _fallbacks[p]->descent() : 0;
    }
    CPdfFont* font = _map.font(index);
    if (!font || !font->desc()->font)
        return 0;
    return fz_font_descender(font->doc().ctx(), font->desc()->font) * 1000.0f;
}
