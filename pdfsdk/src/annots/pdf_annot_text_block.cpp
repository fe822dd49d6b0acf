/*
 * Measures a string in one font of an appearance stream's resources, or turns it into the
 * operators that draw it inside a box. Both paths look the font up by its key, load it through the
 * document's font map and wrap it in a provider that supplies widths, ascent and descent. The font
 * must therefore be in the stream's Resources beforehand; a key that leads to no loadable font
 * gives an empty result instead of an error. Measuring adds up character widths, while writing
 * runs the variable-text layout.
 */
#include "annots/pdf_annot_text_block.h"

#include "api/pdf_exception.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "document/pdf_doc.h"
#include "fonts/pdf_vt_font_map.h"
#include "fonts/pdf_vt_layout.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

#include <cmath>

namespace {

// Joins surrogate pairs into single code points: D83D DE00 becomes 1F600. A surrogate without its
// partner passes through unchanged.
std::u32string to_u32(const std::u16string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out += c;
    }
    return out;
}

// The resources and font dictionary of the key, or nulls.
std::pair<pdf_obj*, pdf_obj*> font_of(CPdfDoc& doc, CPdsStream& stream, const std::string& key)
{
    fz_context* ctx = doc.ctx();
    pdf_obj* dict = stream.obj();
    pdf_obj* resources = nullptr;
    pdf_obj* font = fz_guard(ctx, "write_text_block", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        resources = pdf_dict_get(ctx, dict, PDF_NAME(Resources));
        pdf_obj* value = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Font)), key.c_str());
        return pdf_is_dict(ctx, value) ? pdf_resolve_indirect_chain(ctx, value) : nullptr;
    });
    return {pdf_resolve_indirect_chain(ctx, resources), font};
}

// A PdfException from loading becomes null, which callers treat like a missing font.
CPdfFont* load_font(CPdfDoc& doc, pdf_obj* resources, pdf_obj* font)
{
    if (!font)
        return nullptr;
    try {
        return &doc.font_map().get_or_load(font, resources);
    } catch (const PdfException&) {
        return nullptr;
    }
}

std::string matrix_number(float v)
{
    return format_general(std::trunc(v * 1000 + 0.5f) / 1000);
}

// The laid-out height: from the top of the first line to the lowest
// descent.
float laid_out_depth(const PdfVtLayout& layout, CPdfFontProvider& provider)
{
    if (layout.lines.empty())
        return 0;
    // Baselines run downwards from the top as negative numbers, and the descent is in thousandths
    // of the font size. A last baseline of -40 with descent -200 at size 10 gives 40 + 2 = 42.
    return -layout.lines.back().baseline - provider.descent(0) * layout.font_size / 1000;
}

} // namespace

ApRect measure_text_box(CPdfDoc& doc, CPdsStream& stream, const std::string& font_key, const std::u16string& text,
                        float size)
{
    auto [resources, dict] = font_of(doc, stream, font_key);
    CPdfFont* font = load_font(doc, resources, dict);
    if (!font)
        return {};
    CPdfVtFontMap map(doc, nullptr, font, font_key);
    CPdfFontProvider provider(map);
    float width = 0;
    for (char32_t c : to_u32(text))
        width += provider.char_width(0, c);
    // The clamps keep the baseline inside the measured height. Ascent 750 and descent -250 at size
    // 12 give 12, plus a third of the size as padding, so 16.
    const float top = std::max(provider.ascent(0), 0.0f), bottom = std::min(provider.descent(0), 0.0f);
    return {0, 0, width * size / 1000 + size / 3, std::fabs(top - bottom) * size / 1000 + size / 3};
}

std::string write_text_block(CPdfDoc& doc, CPdsStream& stream, const AppearanceTextParams& params,
                             const std::u16string& text, const ApRect& box)
{
    auto [resources, dict] = font_of(doc, stream, params.font_key);
    CPdfFont* font = load_font(doc, resources, dict);
    if (!font || text.empty())
        return {};
    CPdfVtFontMap map(doc, resources, font, params.font_key);
    CPdfFontProvider provider(map);
    PdfVtParams vt;
    vt.width = box.right - box.left;
    vt.height = box.top - box.bottom;
    // A size within 0.0001 of zero becomes exactly 0, the value that asks for a fitted size.
    vt.font_size = std::fabs(params.text_size) < 0.0001f ? 0 : params.text_size;
    vt.alignment = params.quadding;
    vt.multiline = true;
    const std::u32string once = to_u32(text);
    PdfVtLayout layout = layout_variable_text(once, provider, vt);
    if (params.repeat) {
        // Adds one more copy of the text per round and keeps the last layout no deeper than the
        // box. If two copies reach 24 in a box 30 high and three reach 36, two remain. The first
        // copy stays even when it is too deep by itself.
        std::u32string fitting = once, longer = once;
        for (int i = 0; i < 1000; ++i) {
            longer += once;
            const PdfVtLayout more = layout_variable_text(longer, provider, vt);
            if (laid_out_depth(more, provider) > vt.height)
                break;
            fitting = longer;
            layout = more;
        }
    }
    map.add_used_chars(provider);
    std::string ops = write_variable_text(layout, map, box.left + params.text_offset.x, box.bottom + params.text_offset.y, 0);
    // The writer's own BT/ET give way to the block's, which set the matrix.
    if (ops.rfind("BT\n", 0) == 0)
        ops.erase(0, 3);
    if (ops.size() >= 3 && ops.compare(ops.size() - 3, 3, "ET\n") == 0)
        ops.erase(ops.size() - 3);
    // Without a show operator there is nothing visible, so the caller gets an empty string rather
    // than an empty marked block.
    if (ops.find(" Tj\n") == std::string::npos)
        return {};
    // BT resets the text matrix, so Tm has to follow the only BT and precede the writer's
    // operators. The q and Q pair keeps the colour from leaking into later content.
    const fz_matrix& m = params.text_matrix;
    return "/Tx BMC\nq\nBT\n" + color_operator(params.text_color, false) + matrix_number(m.a) + " " +
           matrix_number(m.b) + " " + matrix_number(m.c) + " " + matrix_number(m.d) + " " + matrix_number(m.e) + " " +
           matrix_number(m.f) + " Tm\n" + ops + "ET\nQ\nEMC\n";
}
