// CPdsText: one text-showing operator's run of characters in one font,
// size and text state. Horizontal scaling and rise are already in its
// matrix and origin.
#ifndef KESTROVA_PDFSDK_PDS_TEXT_H
#define KESTROVA_PDFSDK_PDS_TEXT_H

#include "content/pds_page_object.h"

#include <cstdint>
#include <memory>
#include <vector>

// The run's data, shared with clips made from it.
struct PdsTextRunData {
    static constexpr std::uint32_t kKerning = 0xFFFFFFFFu;

    struct Item {
        // The code, kKerning for an adjustment.
        std::uint32_t code;
        // A character's offset from the origin along the writing
        // direction, or an adjustment's amount (text space).
        float position;
    };
    std::vector<Item> items;
    // Item index of each character, kept only when some item is an
    // adjustment (otherwise item i is character i).
    bool has_adjustments = false;
    std::vector<int> char_items;

    int num_chars() const noexcept
    {
        return static_cast<int>(has_adjustments ? char_items.size() : items.size());
    }
    const Item& char_item(int index) const noexcept
    {
        return items[static_cast<size_t>(has_adjustments ? char_items[static_cast<size_t>(index)] : index)];
    }
    PdsTextParams params;
    // Text space to the containing content; e, f is the origin.
    fz_matrix matrix = fz_identity;
    // The content placed it where the run before it left the pen, with no
    // positioning operator between.
    bool follows_previous = false;
    // How many of its marked sequences the content began before its text
    // object; the rest began inside it.
    std::size_t outer_marks = SIZE_MAX;
};

// How far the pen moves along the writing direction when run is shown
// (text space, before horizontal scaling): the reader's own arithmetic.
float text_run_advance(const PdsTextRunData& run);

class CPdsText final : public CPdsPageObjectOf<CPdsTextBase> {
public:
    CPdsText(CPdfDoc& doc, std::shared_ptr<const PdsTextRunData> run);

    const PdsTextRunData& run() const noexcept { return *_run; }
    const std::shared_ptr<const PdsTextRunData>& shared_run() const noexcept { return _run; }
    std::u16string text() const;
    int num_chars() const noexcept { return _run->num_chars(); }
    // The character's box in text space; false without a font.
    bool char_box(int index, fz_rect& box) const;

    fz_rect local_box() const override;
    fz_matrix object_matrix() const override { return _run->matrix; }
    void transform(const fz_matrix& m) override;
    void get_gstate(PdfGraphicState& out) const override;

    int GetText(char16_t* buffer, int len) override;
    bool GetTextState(PdfTextState* text_state) override;
    bool GetTextMatrix(PdfMatrix* matrix) override;
    int GetNumChars() override { return num_chars(); }
    int GetCharCode(int index) override;
    int GetCharText(int index, char16_t* buffer, int len) override;
    bool GetCharBBox(int index, PdfRect* bbox) override;
    bool GetCharQuad(int index, PdfQuad* quad) override;
    float GetCharAdvanceWidth(int index) override;
    int GetCharStateFlags(int index) override;
    bool SetCharStateFlags(int index, int flags) override;

    // Edits (pds_text_edit.cpp).
    std::unique_ptr<CPdsText> copy() const;
    // A copy belonging to target, its font copied into target.
    std::unique_ptr<CPdsText> copy_into(CPdfDoc& target) const;
    // The font of target that stands for font, a font of another document:
    // its dictionary copied into target, with descriptor and program.
    static CPdfFont& adopt_font(CPdfDoc& target, const CPdfFont& font, const char* function);
    void SetText(const char16_t* buffer) override;
    void SetTextState(const PdfTextState* text_state) override;
    PdsText* SplitAtChar(int index) override;
    // Keeps only the characters keep marks (one flag per character), each
    // where it was shown: the run starts at the first kept one and an
    // adjustment before each later one closes the gap dropped items left.
    // False, the object unchanged, when none is kept.
    bool keep_chars(const std::vector<bool>& keep);

private:
    // The item of character index; raises 9 outside the characters.
    const PdsTextRunData::Item& item_of(int index, const char* function) const;
    // Text space to the placement the character queries answer in.
    fz_matrix char_matrix() const;
    // Characters first..last of the run (adjustments between them kept),
    // the origin moved to the first.
    std::shared_ptr<PdsTextRunData> kept_chars(int first, int last) const;
    // Replaces the run between the object's change events.
    void replace_run(std::shared_ptr<const PdsTextRunData> run, std::vector<int> char_flags);

    std::shared_ptr<const PdsTextRunData> _run;
    // Per character; empty while every flag is 0.
    std::vector<int> _char_flags;
};

#endif // KESTROVA_PDFSDK_PDS_TEXT_H
