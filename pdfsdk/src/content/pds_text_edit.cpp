// The edits of a text object: new text, a new text state, splitting and
// copying. Each builds the new run aside and replaces the shared one only
// when complete, between the object's change events.
#include "content/pds_text.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "content/pds_content.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Places the characters again after a change of font, size or spacing;
// adjustments keep their amount in thousandths of the size.
void lay_out(PdsTextRunData& run, float old_size)
{
    const CPdfFont* font = run.params.font;
    const bool vertical = font && font->is_vertical();
    const float size = run.params.font_size;
    float pos = 0;
    std::string bytes;
    for (PdsTextRunData::Item& item : run.items) {
        if (item.code == PdsTextRunData::kKerning) {
            if (old_size != 0.0f)
                item.position *= size / old_size;
            pos += item.position;
            continue;
        }
        item.position = pos;
        float width = 0;
        bytes.clear();
        if (font) {
            if (vertical) {
                float ox = 0;
                float oy = 0;
                font->vertical_metrics(item.code, ox, oy, width);
            } else {
                width = font->glyph_width(item.code);
            }
            font->append_code(bytes, item.code);
        }
        pos += width * size / 1000.0f + run.params.char_spacing;
        if (item.code == 32 && bytes.size() <= 1)
            pos += run.params.word_spacing;
    }
}

void index_chars(PdsTextRunData& run)
{
    run.char_items.clear();
    run.has_adjustments = false;
    for (const PdsTextRunData::Item& item : run.items)
        run.has_adjustments = run.has_adjustments || item.code == PdsTextRunData::kKerning;
    if (!run.has_adjustments)
        return;
    for (size_t i = 0; i < run.items.size(); ++i)
        if (run.items[i].code != PdsTextRunData::kKerning)
            run.char_items.push_back(static_cast<int>(i));
}

// The code points of UTF-16 text; false for an unpaired surrogate.
bool decode_utf16(const char16_t* text, std::u32string& out)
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

// Where the pen stands after the character at position: its width, the
// character spacing and, for a single-byte space, the word spacing.
float advance_end(const PdsTextParams& params, const PdsTextRunData::Item& item)
{
    const CPdfFont* font = params.font;
    float width = 0;
    std::size_t used = 1;
    if (font) {
        if (font->is_vertical()) {
            float ox = 0;
            float oy = 0;
            font->vertical_metrics(item.code, ox, oy, width);
        } else {
            width = font->glyph_width(item.code);
        }
        std::string bytes;
        font->append_code(bytes, item.code);
        used = bytes.size();
    }
    float end = item.position + width * params.font_size / 1000.0f + params.char_spacing;
    if (item.code == 32 && used == 1)
        end += params.word_spacing;
    return end;
}

} // namespace

bool CPdsText::keep_chars(const std::vector<bool>& keep)
{
    const PdsTextRunData& run = *_run;
    auto kept = std::make_shared<PdsTextRunData>(run);
    kept->items.clear();
    std::vector<int> flags;
    bool any = false;
    bool dropped = false;
    float base = 0;
    float last_end = 0;
    int index = 0;
    for (const PdsTextRunData::Item& item : run.items) {
        if (item.code == PdsTextRunData::kKerning) {
            dropped = true;
            continue;
        }
        const int c = index++;
        if (c >= static_cast<int>(keep.size()) || !keep[static_cast<size_t>(c)]) {
            dropped = true;
            continue;
        }
        if (!any) {
            base = item.position;
            any = true;
        } else if (dropped) {
            kept->items.push_back(PdsTextRunData::Item{PdsTextRunData::kKerning, item.position - last_end});
        }
        dropped = false;
        kept->items.push_back(PdsTextRunData::Item{item.code, item.position - base});
        last_end = advance_end(run.params, item);
        if (!_char_flags.empty())
            flags.push_back(_char_flags[static_cast<size_t>(c)]);
    }
    if (!any)
        return false;
    if (base != 0.0f || kept->items.size() != run.items.size()) {
        const bool vertical = run.params.font && run.params.font->is_vertical();
        kept->matrix = vertical ? fz_pre_translate(run.matrix, 0, base) : fz_pre_translate(run.matrix, base, 0);
        kept->follows_previous = kept->follows_previous && base == 0.0f;
    }
    index_chars(*kept);
    replace_run(std::move(kept), std::move(flags));
    return true;
}

std::unique_ptr<CPdsText> CPdsText::copy() const
{
    auto made = std::make_unique<CPdsText>(doc(), _run);
    made->_char_flags = _char_flags;
    return made;
}

std::unique_ptr<CPdsText> CPdsText::copy_into(CPdfDoc& target) const
{
    auto run = std::make_shared<PdsTextRunData>(*_run);
    if (run->params.font && &run->params.font->doc() != &target)
        run->params.font = &adopt_font(target, *run->params.font, "CPdsPageObject::CopyToContent");
    auto made = std::make_unique<CPdsText>(target, std::move(run));
    made->_char_flags = _char_flags;
    return made;
}

CPdfFont& CPdsText::adopt_font(CPdfDoc& target, const CPdfFont& font, const char* function)
{
    if (!font.dict())
        KV_PDF_RAISE(function, kPdfErrorInvalidFont);
    PdfObjPtr copy = target.copy_object(font.dict(), font.doc(), {});
    fz_context* ctx = target.ctx();
    pdf_obj* held = copy.get();
    pdf_obj* dict = fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
    return target.font_map().get_or_load(dict, nullptr);
}

void CPdsText::replace_run(std::shared_ptr<const PdsTextRunData> run, std::vector<int> char_flags)
{
    emit(kEventWillChange);
    _run = std::move(run);
    _char_flags = std::move(char_flags);
    update_box();
    set_dirty();
    emit(kEventDidChange);
}

void CPdsText::SetText(const char16_t* buffer)
{
    constexpr const char* kFunction = "CPdsText::SetText";
    if (!buffer)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    std::u32string chars;
    if (!decode_utf16(buffer, chars))
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Without a font the text is shown in the Helvetica the state reports.
    CPdfFont* font = _run->params.font ? _run->params.font : &doc().font_map().standard_font();
    auto run = std::make_shared<PdsTextRunData>(*_run);
    run->params.font = font;
    run->items.clear();
    run->items.reserve(chars.size());
    for (const char32_t ch : chars) {
        unsigned code = 0;
        // A character the font cannot show fails: its bytes would show others.
        if (!font->encode(ch, code))
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
        run->items.push_back(PdsTextRunData::Item{code, 0.0f});
    }
    index_chars(*run);
    lay_out(*run, run->params.font_size);
    std::vector<int> flags = _char_flags;
    if (!flags.empty())
        flags.resize(chars.size(), 0);
    replace_run(std::move(run), std::move(flags));
}

void CPdsText::SetTextState(const PdfTextState* text_state)
{
    constexpr const char* kFunction = "CPdsText::SetTextState";
    if (!text_state)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const PdfTextState& in = *text_state;
    CPdfFont* font = nullptr;
    if (in.font) {
        font = dynamic_cast<CPdfFont*>(in.font);
        if (!font)
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
        // A font of another document is copied into this one, with its
        // descriptor and program: the text never refers into the other
        // file, and does not outlive it.
        if (&font->doc() != &doc())
            font = &adopt_font(doc(), *font, kFunction);
    }
    auto run = std::make_shared<PdsTextRunData>(*_run);
    PdsTextParams& p = run->params;
    const float old_size = p.font_size;
    p.font = font;
    const fz_matrix& m = run->matrix;
    const float scale = std::sqrt(m.b * m.b + m.d * m.d);
    p.font_size = std::fabs(scale > 0.0f ? in.font_size / scale : in.font_size);
    p.char_spacing = in.char_spacing;
    p.word_spacing = in.word_spacing;
    const PdfColorState& colors = in.color_state;
    const bool fill = colors.fill_type != kFillTypeNone;
    const bool stroke = colors.stroke_type != kFillTypeNone;
    // Neither part keeps the text invisible, and a clipping run keeps
    // clipping: the objects after it are clipped by it.
    int mode = fill && stroke ? 2 : fill ? 0 : stroke ? 1 : 3;
    if (p.render_mode >= 4 && p.render_mode <= 7)
        mode += 4;
    p.render_mode = mode;
    lay_out(*run, old_size);

    const PdsGraphicState defaults;
    const PdsGraphicState& current = gstate() ? *gstate() : defaults;
    auto g = std::make_shared<PdsGraphicState>(current);
    apply_color(g->fill, colors.fill_type, colors.fill_color, &current.fill.color);
    apply_color(g->stroke, colors.stroke_type, colors.stroke_color, &current.stroke.color);
    g->fill_alpha = std::clamp(colors.fill_opacity / 255.0f, 0.0f, 1.0f);
    g->stroke_alpha = std::clamp(colors.stroke_opacity / 255.0f, 0.0f, 1.0f);

    emit(kEventWillChange);
    replace_gstate(std::move(g));
    _run = std::move(run);
    update_box();
    set_dirty();
    emit(kEventDidChange);
}

std::shared_ptr<PdsTextRunData> CPdsText::kept_chars(int first, int last) const
{
    const PdsTextRunData& run = *_run;
    auto item_index = [&](int c) { return run.has_adjustments ? run.char_items[static_cast<size_t>(c)] : c; };
    const int begin = item_index(first);
    const int end = item_index(last) + 1;
    auto kept = std::make_shared<PdsTextRunData>(run);
    kept->items.assign(run.items.begin() + begin, run.items.begin() + end);
    const float base = run.items[static_cast<size_t>(begin)].position;
    if (begin > 0) {
        for (PdsTextRunData::Item& item : kept->items)
            if (item.code != PdsTextRunData::kKerning)
                item.position -= base;
        const bool vertical = run.params.font && run.params.font->is_vertical();
        kept->matrix = vertical ? fz_pre_translate(run.matrix, 0, base) : fz_pre_translate(run.matrix, base, 0);
    }
    index_chars(*kept);
    return kept;
}

PdsText* CPdsText::SplitAtChar(int index)
{
    constexpr const char* kFunction = "CPdsText::SplitAtChar";
    CPdsContent* holder = content();
    if (!holder)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    // The last character would leave the new object without any.
    if (index < 0 || index >= num_chars() - 1)
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    const int count = num_chars();
    std::shared_ptr<PdsTextRunData> head = kept_chars(0, index);
    std::shared_ptr<PdsTextRunData> tail = kept_chars(index + 1, count - 1);
    std::vector<int> head_flags;
    std::vector<int> tail_flags;
    if (!_char_flags.empty()) {
        head_flags.assign(_char_flags.begin(), _char_flags.begin() + index + 1);
        tail_flags.assign(_char_flags.begin() + index + 1, _char_flags.end());
    }
    auto second = std::make_unique<CPdsText>(doc(), std::move(tail));
    second->_char_flags = std::move(tail_flags);
    // Both halves stay in the marked-content sequence they were in.
    second->copy_state_from(*this, true);
    second->link_to(*holder);
    second->update_box();
    replace_run(std::move(head), std::move(head_flags));
    CPdsPageObject& inserted = holder->insert_at(holder->index_of(this) + 1, std::move(second));
    return static_cast<CPdsText*>(&inserted);
}
