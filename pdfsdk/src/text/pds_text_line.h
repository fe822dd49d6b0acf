// CPdsTextLine: words of a word list that share one baseline, ordered along
// it. The line refers to its words; the word list's extractor owns them.
#ifndef KESTROVA_PDFSDK_PDS_TEXT_LINE_H
#define KESTROVA_PDFSDK_PDS_TEXT_LINE_H

#include "api/pdf_interface_defaults.h"
#include "text/pds_element.h"

#include <memory>
#include <string>
#include <vector>

class CPdsWord;

class CPdsTextLine final : public CPdsTextLineBase, public CPdsElement {
public:
    explicit CPdsTextLine(CPdfPage* page);

    const std::vector<CPdsWord*>& words() const noexcept { return _words; }
    fz_point origin() const noexcept { return _origin; }
    float font_size() const noexcept { return _font_size; }
    fz_point frame_origin() const noexcept { return _frame_origin; }
    const fz_rect& frame_box() const noexcept { return _frame_box; }

    // Inserts after the words whose frame origin x is at most the word's.
    void add_word(CPdsWord* word, bool recompute);
    void update();
    // Moves the words from index on into a new line.
    std::unique_ptr<CPdsTextLine> split(size_t index);
    float gap_before(int index) const;
    bool has_common_text_state(int mask) const noexcept;
    std::u16string text() const;

    bool is_near(const CPdsElement& other, float margin) const noexcept override { return near_rule(other, margin); }
    bool is_small() const noexcept override;
    int first_content_index() const noexcept override;

    void GetBBox(PdfRect* bbox) override;
    void GetQuad(PdfQuad* quad) override;
    int GetText(char16_t* buffer, int len) override;
    bool HasTextState() override { return has_common_text_state(255); }
    void GetTextState(PdfTextState* text_state) override;
    int GetNumWords() override;
    PdsWord* GetWord(int index) override;
    int GetTextLineFlags() override { return _flags; }

private:
    void update_font_size();

    std::vector<CPdsWord*> _words;
    fz_point _origin{0, 0};
    float _font_size = 10.0f;
    int _flags = 0;
    fz_point _frame_origin{0, 0};
    fz_rect _frame_box{0, 0, 0, 0};
};

#endif // KESTROVA_PDFSDK_PDS_TEXT_LINE_H
