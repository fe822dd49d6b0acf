/*
 * Lays out text in a box and writes it as PDF text operators. layout_variable_text splits the text
 * into paragraphs and measures each character once at size 1000; the place step then breaks and
 * positions lines for a given size, so auto sizing can repeat it without measuring again.
 * write_variable_text turns the result into a BT to ET block. It looks fonts up in the map, so the
 * provider's fallbacks must have been added there first.
 */
#include "fonts/pdf_vt_layout.h"

#include "content/pdf_font.h"
#include "fonts/pdf_vt_font_map.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Auto size for multiline text goes from the maximum down in these steps; a single line uses only
// the minimum.
constexpr float kMinAutoSize = 4;
constexpr float kMaxAutoSize = 12;
constexpr float kAutoStep = 0.5f;

bool is_hard_break(char32_t c)
{
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

std::vector<std::u32string> paragraphs(const std::u32string& text)
{
    // Starting with one paragraph means empty text still yields one, and a closing line break
    // yields an empty last one.
    std::vector<std::u32string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_hard_break(text[i])) {
            out.back().push_back(text[i]);
            continue;
        }
        // CR LF counts as a single break.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out.emplace_back();
    }
    return out;
}

// Offsets (in characters) where ICU allows a line to end, the end included.
std::vector<std::size_t> break_points(const std::u32string& text)
{
    std::u16string units;
    // Maps each UTF-16 offset back to a character index. A character outside the BMP takes two
    // units and so two entries: for a, U+1F600, b the map is 0, 1, 1, 2, 3, the last being the end
    // offset ICU also reports.
    std::vector<std::size_t> char_of_unit;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i] > 0x10FFFF ? 0xFFFD : text[i];
        if (c >= 0x10000) {
            units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            char_of_unit.push_back(i);
            units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
        char_of_unit.push_back(i);
    }
    char_of_unit.push_back(text.size());
    std::vector<std::size_t> points;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_LINE, "", reinterpret_cast<const UChar*>(units.data()),
                                   static_cast<int32_t>(units.size()), &status);
    // Without a break iterator the whole paragraph counts as one word, which break_lines can still
    // cut between characters.
    if (U_FAILURE(status) || !it) {
        points.push_back(text.size());
        return points;
    }
    // Starting with the boundary after 0 keeps 0 itself out of the list.
    for (int32_t p = ubrk_following(it, 0); p != UBRK_DONE; p = ubrk_next(it))
        points.push_back(char_of_unit[static_cast<std::size_t>(p)]);
    ubrk_close(it);
    // break_lines relies on the last point being the end of the text.
    if (points.empty() || points.back() != text.size())
        points.push_back(text.size());
    return points;
}

struct Measured {
    std::vector<int> fonts;
    std::vector<float> widths; // at size 1000
};

Measured measure(const std::u32string& text, CPdfFontProvider& provider, int preferred)
{
    Measured m;
    unsigned code = 0;
    for (const char32_t c : text) {
        int font = preferred;
        CPdfFont* own = provider.map().font(preferred);
        // The preferred font wins whenever it can encode the character. Otherwise the provider
        // chooses, and -1 marks a character that no font has, with width 0.
        if (!own || !own->encode(c, code))
            font = provider.font_index_for(c);
        m.fonts.push_back(font);
        m.widths.push_back(font < 0 ? 0 : provider.char_width(font, c));
    }
    return m;
}

bool is_layout_space(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Lines of [begin, end) character ranges of one paragraph.
std::vector<std::pair<std::size_t, std::size_t>> break_lines(const std::u32string& text, const Measured& m,
                                                             float size, float spacing, float width, bool multiline)
{
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    auto advance = [&](std::size_t i) { return m.widths[i] * size / 1000.0f + spacing; };
    auto span_width = [&](std::size_t b, std::size_t e) {
        while (e > b && is_layout_space(text[e - 1]))
            --e; // trailing blanks hang past the edge
        float w = 0;
        for (std::size_t i = b; i < e; ++i)
            w += advance(i);
        return w;
    };
    // A single-line field is never broken, whatever its width, and an empty paragraph still takes
    // up one line.
    if (!multiline || text.empty()) {
        lines.emplace_back(0, text.size());
        return lines;
    }
    std::size_t begin = 0, last_fit = 0;
    for (const std::size_t point : break_points(text)) {
        if (span_width(begin, point) <= width || last_fit == begin) {
            if (span_width(begin, point) <= width) {
                last_fit = point;
                continue;
            }
            // A word alone wider than the box: cut it between characters.
            std::size_t e = begin;
            float w = 0;
            while (e < point) {
                // The e > begin test puts at least one character on each line, so the loop
                // advances even in a box narrower than a character. Eight characters of 10 in a
                // width of 30 give 0 to 3 and 3 to 6, leaving 6 to 8 open.
                if (e > begin && w + advance(e) > width) {
                    lines.emplace_back(begin, e);
                    begin = e;
                    w = 0;
                }
                w += advance(e);
                ++e;
            }
            last_fit = point;
            continue;
        }
        lines.emplace_back(begin, last_fit);
        begin = last_fit;
        // The word that overflowed opens the new line. If it does not fit there either, last_fit
        // stays at begin and the word is cut below.
        last_fit = span_width(begin, point) <= width ? point : begin;
        if (last_fit == begin) {
            std::size_t e = begin;
            float w = 0;
            while (e < point) {
                if (e > begin && w + advance(e) > width) {
                    lines.emplace_back(begin, e);
                    begin = e;
                    w = 0;
                }
                w += advance(e);
                ++e;
            }
            last_fit = point;
        }
    }
    if (begin < text.size() || lines.empty())
        lines.emplace_back(begin, text.size());
    return lines;
}

void append_hex_string(std::string& out, const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out.push_back('<');
    // Reading bytes as unsigned keeps the digit index in range: 0x4A is written as 4A.
    for (const unsigned char b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    out.push_back('>');
}

std::string number(float value)
{
    // Content numbers take a point whatever the user's locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 3);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // Drops what the three fixed decimals do not need: 12.500 becomes 12.5 and 3.000 becomes 3. A
    // tiny negative value ends as -0 and is written as 0.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

PdfVtLayout layout_variable_text(const std::u32string& text, CPdfFontProvider& provider, const PdfVtParams& params)
{
    const std::vector<std::u32string> paras = params.multiline ? paragraphs(text) : std::vector<std::u32string>{text};
    std::vector<Measured> measured;
    for (const auto& p : paras)
        measured.push_back(measure(p, provider, params.font_index));
    float ascent = provider.ascent(params.font_index);
    float descent = provider.descent(params.font_index);
    // With no usable metrics, these values make the line height equal to the font size.
    if (ascent - descent <= 0) {
        ascent = 800;
        descent = -200;
    }
    auto place = [&](float size) {
        PdfVtLayout layout;
        layout.font_size = size;
        const float line_height = (ascent - descent) * size / 1000.0f;
        for (std::size_t p = 0; p < paras.size(); ++p) {
            for (const auto& [b, e] :
                 break_lines(paras[p], measured[p], size, params.char_spacing, params.width, params.multiline)) {
                PdfVtLine line;
                std::size_t end = e;
                // Trailing blanks stay in the pieces but are left out of the width, so they do not
                // shift centred or right-aligned lines.
                while (end > b && is_layout_space(paras[p][end - 1]))
                    --end;
                for (std::size_t i = b; i < e; ++i) {
                    const int font = measured[p].fonts[i];
                    if (font < 0)
                        continue;
                    // Neighbouring characters in the same font share a piece; a change of font
                    // starts a new one. Characters without a font are dropped.
                    if (line.pieces.empty() || line.pieces.back().font != font)
                        line.pieces.push_back({font, {}});
                    line.pieces.back().text.push_back(paras[p][i]);
                    if (i < end)
                        line.width += measured[p].widths[i] * size / 1000.0f + params.char_spacing;
                }
                layout.lines.push_back(std::move(line));
            }
        }
        const float total = line_height * static_cast<float>(layout.lines.size());
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            PdfVtLine& line = layout.lines[i];
            if (params.alignment == 1)
                line.x = (params.width - line.width) / 2;
            else if (params.alignment == 2)
                line.x = params.width - line.width;
            // Multiline text hangs from the top and a single line is centred in the height. With
            // metrics 800 and -200 at size 10, a box 100 high puts baselines at 92 and 82; a
            // single line in a box 20 high sits at (20 - 10) / 2 + 2 = 7.
            if (params.multiline)
                line.baseline = params.height - ascent * size / 1000.0f - line_height * static_cast<float>(i);
            else
                line.baseline = (params.height - total) / 2 - descent * size / 1000.0f;
        }
        return std::make_pair(layout, total);
    };
    if (params.font_size > 0)
        return place(params.font_size).first;
    // Auto size: the largest that keeps the text inside the box.
    if (!params.multiline) {
        // The height sets the first limit: 20 high with metrics 800 and -200 gives size 20. Widths
        // adding up to 5000 in a box 60 wide then lower it to 12. Character spacing does not scale
        // with the size, so it is taken off the box first.
        float size = params.height * 1000.0f / (ascent - descent);
        float width = 0;
        for (const float w : measured[0].widths)
            width += w;
        if (width > 0) {
            const float spacing = params.char_spacing * static_cast<float>(measured[0].widths.size());
            size = std::min(size, (params.width - spacing) * 1000.0f / width);
        }
        // The minimum wins over the fit, so long text may run past the box.
        return place(std::max(size, kMinAutoSize)).first;
    }
    for (float size = kMaxAutoSize; size > kMinAutoSize; size -= kAutoStep) {
        auto [layout, total] = place(size);
        // Both directions are checked, since a single character can be wider than the box even
        // after breaking.
        bool fits = total <= params.height;
        for (const auto& line : layout.lines)
            fits = fits && line.width <= params.width;
        if (fits)
            return layout;
    }
    // The smallest size is used without a check, so the text may still overflow here.
    return place(kMinAutoSize).first;
}

std::string write_variable_text(const PdfVtLayout& layout, const CPdfVtFontMap& map, float x, float y,
                                float char_spacing)
{
    std::string out = "BT\n";
    if (char_spacing != 0)
        out += number(char_spacing) + " Tc\n";
    int current = -1;
    float pen_x = 0, pen_y = 0;
    for (const PdfVtLine& line : layout.lines) {
        // Td moves relative to the start of the previous line, so the last absolute position is
        // subtracted. Lines at (2, 92) and (2, 82) are written as 2 92 Td and 0 -10 Td.
        out += number(x + line.x - pen_x) + " " + number(y + line.baseline - pen_y) + " Td\n";
        pen_x = x + line.x;
        pen_y = y + line.baseline;
        for (const PdfVtPiece& piece : line.pieces) {
            CPdfFont* font = map.font(piece.font);
            if (!font)
                continue;
            // The chosen font carries over from line to line, so Tf is written only when it
            // changes.
            if (piece.font != current) {
                out += "/" + map.alias(piece.font) + " " + number(layout.font_size) + " Tf\n";
                current = piece.font;
            }
            std::string bytes;
            for (const char32_t c : piece.text) {
                unsigned code = 0;
                // A character the font cannot encode is left out of the string.
                if (font->encode(c, code))
                    font->append_code(bytes, code);
            }
            append_hex_string(out, bytes);
            out += " Tj\n";
        }
    }
    out += "ET\n";
    return out;
}
