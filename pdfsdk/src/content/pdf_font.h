// CPdfFont: the engine's font of one font dictionary, over MuPDF's loaded
// font. The document's font map makes exactly one per dictionary; page
// objects point at it and never own it.
//
// Codes are what the content's strings hold; glyph metrics are in 1/1000
// of text space, as the font's widths are.
#ifndef KESTROVA_PDFSDK_PDF_FONT_H
#define KESTROVA_PDFSDK_PDF_FONT_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CPdfDoc;

// The system font that stands in for a font, by the font's name.
struct CPdfFontSubstitute {
    std::string family;
    int charset = 0;
    int weight = 0; // 400 regular, 700 bold, 0 unknown
    bool italic = false;
};

class CPdfFont final : public CPdfFontBase {
public:
    // Keeps desc and dict (dict may be null: a font the content named but
    // the resources lack).
    CPdfFont(CPdfDoc& doc, pdf_obj* dict, pdf_font_desc* desc);
    ~CPdfFont();
    CPdfFont(const CPdfFont&) = delete;
    CPdfFont& operator=(const CPdfFont&) = delete;

    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* dict() const noexcept { return _dict; }
    pdf_font_desc* desc() const noexcept { return _desc; }
    PdfFontType font_type() const noexcept { return _type; }
    const std::string& base_font() const noexcept { return _base_font; }
    bool has_to_unicode() const noexcept { return _has_to_unicode; }
    // A loaded face with glyph outlines (not a Type 3 font).
    bool has_outlines() const noexcept;
    bool is_vertical() const noexcept { return _desc->wmode != 0; }

    // The next code of a string: its byte length (at least 1 while bytes
    // remain, 0 at the end).
    int next_code(const unsigned char* s, const unsigned char* end, unsigned& code) const noexcept;
    int cid(unsigned code) const noexcept;
    int gid(unsigned code) const noexcept;
    // The Unicode text of a code; empty when the font maps it to nothing.
    std::u16string unicode(unsigned code) const;
    float glyph_width(unsigned code) const noexcept;
    // The glyph's box in glyph space (1/1000), top above bottom.
    PdfRect glyph_box(unsigned code) const noexcept;
    // Vertical writing: the glyph's vertical origin and advance (1/1000).
    void vertical_metrics(unsigned code, float& origin_x, float& origin_y, float& advance) const noexcept;
    // Appends the bytes the content uses for code.
    void append_code(std::string& bytes, unsigned code) const;
    // The lowest code the font shows ucs with, through its Unicode map
    // (pdf_font_encode.cpp); false when it has none.
    bool encode(char32_t ucs, unsigned& code) const;

    // What the document's font embedding and Unicode repair collect.
    void add_used_code(int code);
    void add_unicode_entry(int code);
    const std::vector<int>& used_codes() const noexcept { return _used_codes; }
    const std::map<int, std::u16string>& code_to_unicode() const noexcept { return _code_to_unicode; }
    // True when a code of the code-to-Unicode map has no Unicode value,
    // neither in the map nor from the font itself.
    bool has_missing_unicode() const;

    bool is_type1() const noexcept { return _type == kFontType1; }
    bool is_true_type() const noexcept { return _type == kFontTrueType; }
    bool is_type3() const noexcept { return _type == kFontType3; }
    bool is_cid() const noexcept { return _type == kFontCIDFont; }
    // BaseFont without a subset prefix.
    std::string plain_name() const;
    // The FreeType face's family and style ("Regular" left out); the
    // substitute's family without a face.
    std::string face_name() const;
    // Made on first use and kept; null when no name gives one.
    const CPdfFontSubstitute* substitute() const;
    bool equals(const CPdfFont* other) const;
    // Bytes per code of the font's strings (1 for simple fonts).
    int code_bytes() const noexcept;

    // The ToUnicode map as a code-to-text table, loaded from the font's
    // ToUnicode CMap on first use; false when the font has none.
    bool load_to_unicode();
    // Records the gathered texts (codes the content uses) and writes the
    // whole map as a new ToUnicode stream; raises 240 when the font has no
    // dictionary.
    void add_missing_unicode_now();
    // Embeds the subset of the font's program holding the used codes'
    // glyphs under the tag; false, the font unchanged, for a Type 3 font,
    // a code without a glyph or no program to embed (fonts/).
    bool subset_now(const std::string& tag);
    // Loads the dictionary again after it was rewritten.
    void reload();

    int GetFontName(char16_t* buffer, int len) override;
    int GetFaceName(char16_t* buffer, int len) override;
    void GetFontState(PdfFontState* font_state) override;
    int GetSystemFontName(char16_t* buffer, int len) override;
    PdfFontCharset GetSystemFontCharset() override;
    bool GetSystemFontBold() override;
    bool GetSystemFontItalic() override;
    bool SaveToStream(PsStream* stream, PdfFontFormat format) override;
    bool GetEmbedded() override { return _type == kFontType3 || _desc->is_embedded != 0; }
    int GetUnicodeFromCharcode(int charcode, char16_t* buffer, int len) override;
    bool SetUnicodeForCharcode(int charcode, const char16_t* buffer) override;
    PdsDictionary* GetObject() override;

private:
    // subset_now for a composite font: the substitute's TrueType glyphs
    // reached through a CID-to-glyph map; false, the font unchanged, when a
    // used code has no glyph there.
    bool subset_cid_now(const std::string& tag);
    void read_dict();

    CPdfDoc& _doc;
    fz_context* _ctx;
    pdf_obj* _dict;
    pdf_font_desc* _desc;
    PdfFontType _type = kFontUnknownType;
    std::string _base_font;
    bool _has_to_unicode = false;
    // This font's program was embedded by subset_now: a later embedding
    // subsets it again from its substitute under a new tag.
    bool _subset_here = false;
    std::vector<int> _used_codes;
    std::unordered_set<int> _used_set;
    std::map<int, std::u16string> _code_to_unicode;
    // Unicode to code, built on the first encode.
    mutable std::unique_ptr<std::unordered_map<char32_t, unsigned>> _reverse;
    // The ToUnicode map once loaded; it answers before MuPDF's.
    std::map<unsigned, std::u16string> _to_unicode;
    bool _to_unicode_loaded = false;
    mutable std::unique_ptr<CPdfFontSubstitute> _substitute;
    mutable bool _substitute_made = false;
    // Widths and boxes of the one-byte codes, read from the font once:
    // text shows few glyphs many times. Emptied when the font reloads.
    struct ByteMetrics {
        std::array<float, 256> widths{};
        std::array<PdfRect, 256> boxes{};
        std::bitset<256> width_known;
        std::bitset<256> box_known;
    };
    mutable std::unique_ptr<ByteMetrics> _byte_metrics;
    ByteMetrics& byte_metrics() const;
    float read_glyph_width(unsigned code) const noexcept;
    PdfRect read_glyph_box(unsigned code) const noexcept;
};

#endif // KESTROVA_PDFSDK_PDF_FONT_H
