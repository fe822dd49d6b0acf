// The fonts variable text is set in: CPdfVtFontMap holds them under their
// resource names (its indexes are the layout's font indexes);
// CPdfFontProvider measures characters in them and picks, for a character
// none of them has, a fallback font of the document ("ZiTi" names), placed
// after the map's own fonts.
#ifndef KESTROVA_PDFSDK_PDF_VT_FONT_MAP_H
#define KESTROVA_PDFSDK_PDF_VT_FONT_MAP_H

#include <mupdf/pdf.h>

#include <string>
#include <utility>
#include <vector>

class CPdfDoc;
class CPdfFallbackFont;
class CPdfFont;
class CPdfFontProvider;

class CPdfVtFontMap {
public:
    // resources: the dictionary whose /Font receives the names (may be
    // null); font null for an empty map.
    CPdfVtFontMap(CPdfDoc& doc, pdf_obj* resources, CPdfFont* font, const std::string& alias);

    CPdfDoc& doc() const noexcept { return _doc; }
    // An empty alias gets a "ZiTi" name the resources do not use yet.
    int add_font(CPdfFont* font, std::string alias);
    CPdfFont* font(int index) const noexcept;
    std::string alias(int index) const;
    int size() const noexcept { return static_cast<int>(_entries.size()); }
    // Makes (or remakes with every character so far) the PDF fonts of the
    // provider's fallback entries and adds them after the map's fonts.
    void add_used_chars(CPdfFontProvider& provider);

private:
    bool name_used(const std::string& name) const;

    CPdfDoc& _doc;
    pdf_obj* _resources;
    std::vector<std::pair<CPdfFont*, std::string>> _entries;
};

class CPdfFontProvider {
public:
    explicit CPdfFontProvider(CPdfVtFontMap& map) : _map(map), _own_fonts(map.size()) {}

    CPdfVtFontMap& map() const noexcept { return _map; }
    // The index of the first font that has ucs, else of a fallback; -1 when
    // no font has it.
    int font_index_for(char32_t ucs);
    // 1/1000 em; 0 for a character the font cannot show.
    float char_width(int index, char32_t ucs);
    float ascent(int index);
    float descent(int index);
    const std::vector<CPdfFallbackFont*>& fallbacks() const noexcept { return _fallbacks; }

private:
    CPdfVtFontMap& _map;
    int _own_fonts;
    std::vector<CPdfFallbackFont*> _fallbacks;
};

#endif // KESTROVA_PDFSDK_PDF_VT_FONT_MAP_H
