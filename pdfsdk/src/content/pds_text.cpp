/*
 * Measures a run of text and answers queries about its characters: codes, Unicode text, boxes,
 * quads, advances and flags. Public calls that take an index pass it through item_of first, which
 * raises on a bad index. Glyph geometry is worked out in the run's own space by char_box, then
 * mapped outward by char_matrix. The run is shared and const, so transform replaces it with a
 * changed copy.
 */
#include "content/pds_text.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "sdk/pdf_geometry.h"
#include "document/pdf_page.h"
#include "sdk/pdf_text.h"
#include "content/pds_form.h"

#include <cmath>

// Returns the pen position after the last item. Glyph items carry their own position, so pos is
// set afresh at each glyph, not summed; a kerning item shifts it, which affects the result only
// when no glyph follows. With size 12, a glyph of width 500 at position 20 and character spacing 1
// ends at 27, and a trailing kerning of -2 makes that 25. An empty run gives 0.
float text_run_advance(const PdsTextRunData& run)
{
    const PdsTextParams& params = run.params;
    const CPdfFont* font = params.font;
    const bool vertical = font && font->is_vertical();
    std::string bytes;
    float pos = 0;
    for (const PdsTextRunData::Item& item : run.items) {
        if (item.code == PdsTextRunData::kKerning) {
            pos += item.position;
            continue;
        }
        float width = 0;
        std::size_t used = 1;
        if (font) {
            if (vertical) {
                float ox = 0;
                float oy = 0;
                font->vertical_metrics(item.code, ox, oy, width);
            } else {
                width = font->glyph_width(item.code);
            }
            bytes.clear();
            font->append_code(bytes, item.code);
            used = bytes.size();
        }
        float advance = width * params.font_size / 1000.0f + params.char_spacing;
        // Word spacing applies only when code 32 is encoded as a single byte, so a two-byte code
        // 32 in a composite font gets none.
        if (item.code == 32 && used == 1)
            advance += params.word_spacing;
        pos = item.position + advance;
    }
    return pos;
}

CPdsText::CPdsText(CPdfDoc& doc, std::shared_ptr<const PdsTextRunData> run)
    : CPdsPageObjectOf(kPdsPageText, doc)
    , _run(std::move(run))
{
}

// Empty when the run has no font, as only the font can map codes to Unicode. A code's mapping is a
// string, so offsets in the result need not equal character indexes.
std::u16string CPdsText::text() const
{
    std::u16string out;
    if (!_run->params.font)
        return out;
    for (int i = 0; i < num_chars(); ++i)
        out += _run->params.font->unicode(_run->char_item(i).code);
    return out;
}

// Glyph boxes are in thousandths of the font size. At size 12, left 50 and right 550 with the
// character at 20 give x from 20.6 to 26.6. Returns false without a font and leaves box unset, and
// expects an index that has already been checked.
bool CPdsText::char_box(int index, fz_rect& box) const
{
    const CPdfFont* font = _run->params.font;
    if (!font)
        return false;
    const std::uint32_t code = _run->char_item(index).code;
    const float offset = _run->char_item(index).position;
    const float scale = _run->params.font_size / 1000.0f;
    PdfRect g = font->glyph_box(code);
    if (font->is_vertical()) {
        float ox = 0;
        float oy = 0;
        float advance = 0;
        font->vertical_metrics(code, ox, oy, advance);
        // Vertical glyphs are placed by their vertical origin, so the box is shifted by it first,
        // and the position then runs along y instead of x.
        g.left -= ox;
        g.right -= ox;
        g.top -= oy;
        g.bottom -= oy;
        box = fz_rect{g.left * scale, g.bottom * scale + offset, g.right * scale, g.top * scale + offset};
    } else {
        box = fz_rect{g.left * scale + offset, g.bottom * scale, g.right * scale + offset, g.top * scale};
    }
    // A negative font size flips the box, so the sides are put back in order for the rectangle
    // code that uses it.
    if (box.x0 > box.x1)
        std::swap(box.x0, box.x1);
    if (box.y0 > box.y1)
        std::swap(box.y0, box.y1);
    return true;
}

fz_rect CPdsText::local_box() const
{
    fz_rect all = fz_empty_rect;
    for (int i = 0; i < num_chars(); ++i) {
        fz_rect box;
        if (char_box(i, box))
            all = fz_union_rect(all, box);
    }
    // Without a font every char_box call fails, and the result is a plain zero rectangle.
    return fz_is_empty_rect(all) ? fz_rect{0, 0, 0, 0} : all;
}

void CPdsText::transform(const fz_matrix& m)
{
    // Other holders of the run must not move with this object, so the matrix is changed in a copy.
    // Items are unchanged, so flags stored per index still line up.
    auto changed = std::make_shared<PdsTextRunData>(*_run);
    changed->matrix = fz_concat(changed->matrix, m);
    _run = std::move(changed);
}

void CPdsText::get_gstate(PdfGraphicState& out) const
{
    CPdsPageObject::get_gstate(out);
}

// The caller's name is passed in so that the error reports the public call. The reference points
// into the current run and must not be kept across a transform.
const PdsTextRunData::Item& CPdsText::item_of(int index, const char* function) const
{
    if (index < 0 || index >= num_chars())
        KV_PDF_RAISE(function, kPdfErrorIndexOutOfBounds);
    return _run->char_item(index);
}

// A parent form takes precedence over the page. With neither, results stay in the space the run's
// matrix maps to.
fz_matrix CPdsText::char_matrix() const
{
    if (parent_form())
        return fz_concat(_run->matrix, parent_form()->form_matrix());
    if (page())
        return fz_concat(_run->matrix, page()->page_matrix());
    return _run->matrix;
}

int CPdsText::GetText(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(text(), buffer, len);
}

bool CPdsText::GetTextState(PdfTextState* text_state)
{
    if (!text_state)
        KV_PDF_RAISE("CPdsText::GetTextState", kPdfErrorMalformedInput);
    const PdsTextParams& p = _run->params;
    // The caller gets the document's standard font when the run has none, so the font checks below
    // need no null test.
    CPdfFont* font = p.font ? p.font : &doc().font_map().standard_font();
    const fz_matrix& m = _run->matrix;
    PdfTextState& out = *text_state;
    out.font = font;
    // The size is scaled by the length of the matrix's vertical axis: size 12 with b 0 and d 2
    // reports 24. Taking the absolute value hides a negative size.
    out.font_size = std::fabs(std::sqrt(m.b * m.b + m.d * m.d) * p.font_size);
    out.flags = (font->font_type() == kFontType3 && !font->has_to_unicode()) ? kTextFlagNoUnicode : 0;
    // Spacing within 0.001 of zero is reported as exactly zero.
    out.char_spacing = std::fabs(p.char_spacing) <= 0.001f ? 0.0f : p.char_spacing;
    out.word_spacing = std::fabs(p.word_spacing) <= 0.001f ? 0.0f : p.word_spacing;
    bool fill = false;
    bool stroke = false;
    const bool outlines = font->has_outlines();
    // Modes 4 to 6 paint like 0 to 2. A font without outlines cannot be stroked, so modes 1 and 5
    // fall back to filling; other modes report no paint at all.
    switch (p.render_mode) {
    case 0:
    case 4:
        fill = true;
        break;
    case 1:
    case 5:
        (outlines ? stroke : fill) = true;
        break;
    case 2:
    case 6:
        fill = true;
        stroke = outlines;
        break;
    default:
        break;
    }
    PdfColorState& colors = out.color_state;
    colors.fill_type = kFillTypeNone;
    colors.stroke_type = kFillTypeNone;
    colors.fill_color = nullptr;
    colors.stroke_color = nullptr;
    const PdsGraphicState defaults;
    const PdsGraphicState& g = gstate() ? *gstate() : defaults;
    if (fill)
        color_part(g.fill, colors.fill_type, colors.fill_color);
    if (stroke)
        color_part(g.stroke, colors.stroke_type, colors.stroke_color);
    colors.fill_opacity = opacity(g.fill_alpha);
    colors.stroke_opacity = opacity(g.stroke_alpha);
    return true;
}

bool CPdsText::GetTextMatrix(PdfMatrix* matrix)
{
    if (!matrix)
        KV_PDF_RAISE("CPdsText::GetTextMatrix", kPdfErrorMalformedInput);
    *matrix = to_pdf_matrix(_run->matrix);
    return true;
}

int CPdsText::GetCharCode(int index)
{
    return static_cast<int>(item_of(index, "CPdsText::GetCharCode").code);
}

int CPdsText::GetCharText(int index, char16_t* buffer, int len)
{
    const std::uint32_t code = item_of(index, "CPdsText::GetCharText").code;
    if (!_run->params.font)
        return copy_wstring_to_buffer(u"", buffer, len);
    return copy_wstring_to_buffer(_run->params.font->unicode(code), buffer, len);
}

bool CPdsText::GetCharBBox(int index, PdfRect* bbox)
{
    // Called only for its range check, so a bad index is reported ahead of a null bbox.
    item_of(index, "CPdsText::GetCharBBox");
    if (!bbox)
        KV_PDF_RAISE("CPdsText::GetCharBBox", kPdfErrorMalformedInput);
    fz_rect box;
    if (!char_box(index, box)) {
        *bbox = PdfRect{};
        return false;
    }
    *bbox = to_pdf_rect(fz_transform_rect(box, char_matrix()));
    return true;
}

// Maps the four corners one by one, so rotated text keeps its slant, whereas GetCharBBox returns
// the upright rectangle around it. Corners are ordered top left, top right, bottom left, bottom
// right in text space.
bool CPdsText::GetCharQuad(int index, PdfQuad* quad)
{
    item_of(index, "CPdsText::GetCharQuad");
    if (!quad)
        KV_PDF_RAISE("CPdsText::GetCharQuad", kPdfErrorMalformedInput);
    fz_rect box;
    if (!char_box(index, box)) {
        *quad = PdfQuad{};
        return false;
    }
    const fz_matrix m = char_matrix();
    auto map = [&](float x, float y) {
        const fz_point p = fz_transform_point(fz_point{x, y}, m);
        return PdfPoint{p.x, p.y};
    };
    *quad = PdfQuad{map(box.x0, box.y1), map(box.x1, box.y1), map(box.x0, box.y0), map(box.x1, box.y0)};
    return true;
}

float CPdsText::GetCharAdvanceWidth(int index)
{
    const std::uint32_t code = item_of(index, "CPdsText::GetCharAdvanceWidth").code;
    const CPdfFont* font = _run->params.font;
    if (!font)
        return 0.0f;
    float width = font->glyph_width(code);
    if (font->is_vertical()) {
        float ox = 0;
        float oy = 0;
        font->vertical_metrics(code, ox, oy, width);
    }
    const fz_matrix& m = _run->matrix;
    // Averages the lengths of the two matrix axes: scales of 2 and 4 give 3, so a width of 500 at
    // size 12 returns 18. Character and word spacing are not included.
    const float scale = (std::sqrt(m.a * m.a + m.b * m.b) + std::sqrt(m.c * m.c + m.d * m.d)) / 2.0f;
    return width * _run->params.font_size / 1000.0f * scale;
}

int CPdsText::GetCharStateFlags(int index)
{
    item_of(index, "CPdsText::GetCharStateFlags");
    return _char_flags.empty() ? 0 : _char_flags[static_cast<size_t>(index)];
}

bool CPdsText::SetCharStateFlags(int index, int flags)
{
    item_of(index, "CPdsText::SetCharStateFlags");
    // Flags get storage on the first write only; until then GetCharStateFlags reads the empty
    // vector as 0 for each character.
    if (_char_flags.empty())
        _char_flags.resize(static_cast<size_t>(num_chars()), 0);
    _char_flags[static_cast<size_t>(index)] = flags;
    return true;
}
