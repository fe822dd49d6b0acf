// CPdsWord: text runs on one baseline joined left to right, with the white
// space that followed them. A word owns its runs; its characters are the
// runs' characters numbered from 0 across them.
#ifndef KESTROVA_PDFSDK_PDS_WORD_H
#define KESTROVA_PDFSDK_PDS_WORD_H

#include "api/pdf_interface_defaults.h"
#include "text/pds_element.h"
#include "text/pds_text_run.h"

#include <memory>
#include <string>
#include <vector>


// Compares the members the mask selects: 1 font, 2 font size, 4 character
// spacing, 8 word spacing, 16 flags, 32 colours; 255 all.
bool equal_text_state(const PdfTextState& a, const PdfTextState& b, int mask) noexcept;

class CPdsWord final : public CPdsWordBase, public CPdsElement {
public:
    explicit CPdsWord(std::unique_ptr<CPdsTextRun> run);
    // An empty word on page, for a split's tail.
    explicit CPdsWord(CPdfPage* page);

    const std::vector<std::unique_ptr<CPdsTextRun>>& runs() const noexcept { return _runs; }
    const CPdsTextRun& last_run() const noexcept { return *_runs.back(); }
    const std::u16string& text() const noexcept { return _text; }
    fz_point origin() const noexcept { return _origin; }
    int flags() const noexcept { return _flags; }
    int list_position() const noexcept { return _list_position; }
    void set_list_position(int position) noexcept { _list_position = position; }
    fz_point frame_origin() const noexcept { return _frame_origin; }
    const fz_rect& frame_box() const noexcept { return _frame_box; }
    float font_size() const noexcept { return _font_size; }
    size_t num_trailing_spaces() const noexcept { return _trailing.size(); }

    // Joins run at the end (the caller found it close enough).
    void join(std::unique_ptr<CPdsTextRun> run);
    void add_trailing_space(std::unique_ptr<CPdsTextRun> run) { _trailing.push_back(std::move(run)); }
    void update();
    void update_font_size();
    std::unique_ptr<CPdsWord> split(int position);
    int get_num_chars() const noexcept;
    // The run holding character index and the index inside its object.
    const CPdsTextRun* run_of_char(int index, int& object_index) const noexcept;
    bool get_char_text_state(int index, PdfTextState& out) const noexcept;
    void get_text_state(PdfTextState& out) const noexcept;
    bool has_uniform_text_state(int mask) const noexcept;
    fz_point get_start_point() const noexcept;
    float advance_width() const;

    int first_content_index() const noexcept override;

    void GetBBox(PdfRect* bbox) override;
    void GetQuad(PdfQuad* quad) override;
    int GetText(char16_t* buffer, int len) override;
    int GetNumChars() override { return get_num_chars(); }
    int GetCharCode(int index) override;
    int GetCharText(int index, char16_t* buffer, int len) override;
    void GetCharTextState(int index, PdfTextState* text_state) override;
    void GetCharBBox(int index, PdfRect* bbox) override;
    int GetNumTextRuns() override;
    PdsTextRun* GetTextRun(int index) override;

private:
    void update_frame() noexcept;

    std::vector<std::unique_ptr<CPdsTextRun>> _runs;
    std::u16string _text;
    fz_point _origin{0, 0};
    int _flags = 0;
    int _list_position = 0;
    std::vector<std::unique_ptr<CPdsTextRun>> _trailing;
    fz_point _frame_origin{0, 0};
    fz_rect _frame_box{0, 0, 0, 0};
    float _font_size = 10.0f;
};

// The element operations the public box functions share.
void element_bbox(const CPdsElement& element, PdfRect* bbox, const char* function);
void element_quad(const CPdsElement& element, PdfQuad* quad, const char* function);

#endif // KESTROVA_PDFSDK_PDS_WORD_H
