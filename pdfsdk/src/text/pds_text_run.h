// CPdsTextRun: consecutive visible characters of one text object that
// share a character class and have no wide gap between them; the piece
// words are joined from. Character indices count the object's characters,
// not its kerning entries.
#ifndef KESTROVA_PDFSDK_PDS_TEXT_RUN_H
#define KESTROVA_PDFSDK_PDS_TEXT_RUN_H

#include "api/pdf_interface_defaults.h"
#include "text/pds_element.h"

#include <memory>
#include <string>
#include <vector>

class CPdfFont;
class CPdsText;

class CPdsTextRun final : public CPdsTextRunBase, public CPdsElement {
public:
    static constexpr int kElementType = 4;
    static constexpr float kNoOrigin = -2147483648.0f;

    // A run without characters yet.
    CPdsTextRun(CPdfPage* page, CPdsText& text, const fz_matrix& extraction, const PdfTextState& state,
                float font_size, float angle);

    CPdsText& text_object() const noexcept { return *_text; }
    const fz_matrix& extraction_matrix() const noexcept { return _extraction; }
    fz_point origin() const noexcept { return _origin; }
    float font_size() const noexcept { return _font_size; }
    int first() const noexcept { return _first; }
    int end() const noexcept { return _end; }
    int num_chars() const noexcept { return _end - _first; }
    bool empty() const noexcept { return _end == _first; }
    const PdfTextState& text_state() const noexcept { return _state; }
    int flags() const noexcept { return _state.flags; }
    const std::u16string& text() const noexcept { return _text_units; }
    bool owns_char(int index) const noexcept { return index >= _first && index < _end; }

    // The cutting's additions.
    void add_char(int index, fz_point origin, const fz_rect& box, const std::u16string& text, int flags);

    // Text space of the text object to page space.
    fz_matrix char_matrix() const;
    // The object's font, or the document's standard font; null when neither.
    CPdfFont* font() const;
    int get_char_code(int index) const;
    std::u16string get_char_text(int index) const;
    bool get_char_origin(int index, fz_point& out) const;
    // The character's width along the line in page space.
    float char_advance(int index) const;
    // The glyph box in text space, placed at the character's position.
    bool get_glyph_box(int index, fz_rect& out) const;
    bool get_char_bbox(int index, fz_rect& out) const;
    // -1 for one character.
    float min_char_gap() const;
    float space_width() const;
    // The tail from index on; null unless first < index < end.
    std::unique_ptr<CPdsTextRun> split(int index);
    void update_box();
    void update_text();

    bool is_small() const noexcept override { return CPdsElement::is_small(); }
    int first_content_index() const noexcept override;

    PdsText* GetTextObject() override;
    int GetFirstCharIndex() override { return _first; }
    int GetLastCharIndex() override { return _end; }

private:
    CPdsText* _text;
    fz_matrix _extraction;
    fz_point _origin{kNoOrigin, 0};
    float _font_size;
    int _first = 0;
    int _end = 0;
    PdfTextState _state;
    std::u16string _text_units;
};

// Cuts a text object into runs. extraction maps the object's containing
// content into page space; clip is the clip in force there (page space).
std::vector<std::unique_ptr<CPdsTextRun>> cut_text_object(CPdfPage* page, CPdsText& text,
                                                          const fz_matrix& extraction, fz_rect clip,
                                                          const PdsExtractionParams& params);

// The bounding box of the object's clip paths in its content's space, or
// false without a path.
bool clip_box(const CPdsPageObject& object, fz_rect& out);

// Advance of a glyph in thousandths, for the gap thresholds: its width, or
// its box's width when the font reports none.
float glyph_advance_1000(const CPdfFont& font, unsigned code);

#endif // KESTROVA_PDFSDK_PDS_TEXT_RUN_H
