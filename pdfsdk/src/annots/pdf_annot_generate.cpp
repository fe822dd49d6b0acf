// The engine's own generators (FreeText, Line, Polygon, PolyLine, Redact)
// and the dispatch over subtypes.
#include "annots/pdf_annot_generate.h"

#include "annots/pdf_annot_appearance.h"
#include "annots/pdf_annot_text_block.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Guards and raises in this file report their errors under this name.
constexpr const char* kFn = "generate_annot_appearance";

// Reads over the annotation dictionary; references are followed.
class DictReader {
public:
    // Both pointers are borrowed and no reference is taken, so the dictionary has to outlive the
    // reader.
    DictReader(fz_context* ctx, pdf_obj* dict) : _ctx(ctx), _dict(dict) {}

    // The result is borrowed from the dictionary, and null when the key is absent. The type tests
    // and readers below accept that null and treat it as a value of the wrong type.
    pdf_obj* get(const char* key) const
    {
        return fz_guard(_ctx, kFn, kPdfErrorUnknown,
                        [&]() noexcept { return pdf_resolve_indirect_chain(_ctx, pdf_dict_gets(_ctx, _dict, key)); });
    }
    // Static so that nested dictionaries (BS, BE) and the Parent chain can be read the same way as
    // the annotation itself.
    static pdf_obj* get_in(fz_context* ctx, pdf_obj* dict, const char* key)
    {
        return fz_guard(ctx, kFn, kPdfErrorUnknown,
                        [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key)); });
    }
    // Kinds are 0 array, 1 dictionary, 2 number, 3 name, and any other number tests for a string.
    // A null value is none of them.
    bool is(pdf_obj* value, int kind) const
    {
        return fz_guard(_ctx, kFn, kPdfErrorUnknown, [&]() noexcept -> bool {
            switch (kind) {
            case 0: return pdf_is_array(_ctx, value);
            case 1: return pdf_is_dict(_ctx, value);
            case 2: return pdf_is_number(_ctx, value);
            case 3: return pdf_is_name(_ctx, value);
            default: return pdf_is_string(_ctx, value);
            }
        });
    }
    float number(const char* key, float fallback) const
    {
        pdf_obj* value = get(key);
        return is(value, 2) ? pds_value_number(_ctx, value) : fallback;
    }
    // False for an absent key or a value that is not a boolean.
    bool boolean(const char* key) const
    {
        pdf_obj* value = get(key);
        return fz_guard(_ctx, kFn, kPdfErrorUnknown, [&]() noexcept -> bool { return pdf_to_bool(_ctx, value); });
    }
    // Empty for an absent key or a value that is not a name, which callers take as the cue to use
    // their default.
    std::string name(const char* key) const
    {
        pdf_obj* value = get(key);
        return is(value, 3) ? pds_name_bytes(_ctx, value) : std::string();
    }
    std::string string(const char* key) const { return pds_string_bytes(_ctx, get(key)); }
    // Anything but an array gives an empty vector. An item that is not a number becomes 0 and
    // keeps its place, so [1 /X 3] reads as 1, 0, 3 and later indices stay right.
    std::vector<float> numbers(pdf_obj* array) const
    {
        std::vector<float> out;
        if (!is(array, 0))
            return out;
        fz_guard(_ctx, kFn, kPdfErrorUnknown, [&]() noexcept {
            const int n = pdf_array_len(_ctx, array);
            out.reserve(static_cast<std::size_t>(std::max(n, 0)));
            for (int i = 0; i < n; ++i)
                out.push_back(pdf_array_get_real(_ctx, array, i));
        });
        return out;
    }
    // Items that are not names become empty strings instead of being dropped, because position
    // matters: in LE the first name belongs to the start of the line and the second to its end.
    std::vector<std::string> names(pdf_obj* array) const
    {
        std::vector<std::string> out;
        if (!is(array, 0))
            return out;
        const int n = fz_guard(_ctx, kFn, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(_ctx, array); });
        for (int i = 0; i < n; ++i) {
            pdf_obj* item = fz_guard(_ctx, kFn, kPdfErrorUnknown,
                                     [&]() noexcept { return pdf_resolve_indirect_chain(_ctx, pdf_array_get(_ctx, array, i)); });
            out.push_back(is(item, 3) ? pds_name_bytes(_ctx, item) : std::string());
        }
        return out;
    }
    ApColor color(const char* key) const { return read_color(_ctx, get(key)); }
    // Rect may give any two opposite corners, so they are sorted: [200 150 100 50] becomes left
    // 100, bottom 50, right 200, top 150. Fewer than four numbers give an all-zero rectangle.
    ApRect rect() const
    {
        const std::vector<float> v = numbers(get("Rect"));
        if (v.size() < 4)
            return {};
        return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    }
    // BS/W, else Border[2], else 1.
    float border_width() const
    {
        pdf_obj* bs = get("BS");
        if (is(bs, 1)) {
            pdf_obj* w = get_in(_ctx, bs, "W");
            if (is(w, 2))
                return pds_value_number(_ctx, w);
        }
        // A BS without a numeric W also ends up here. Border [0 0 2] gives 2, while a missing or
        // shorter array gives 1.
        const std::vector<float> border = numbers(get("Border"));
        return border.size() >= 3 ? border[2] : 1.0f;
    }
    // BS/D when BS/S is D, else Border[3] of a four-element Border.
    std::optional<std::vector<float>> dash() const
    {
        pdf_obj* bs = get("BS");
        if (is(bs, 1)) {
            pdf_obj* s = get_in(_ctx, bs, "S");
            // Style D settles the matter: when the D array is missing the result is an empty
            // pattern, not "no dash", and Border is not consulted.
            if (is(s, 3) && pds_name_bytes(_ctx, s) == "D")
                return numbers(get_in(_ctx, bs, "D"));
        }
        pdf_obj* border = get("Border");
        if (is(border, 0) && fz_guard(_ctx, kFn, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(_ctx, border); }) == 4) {
            pdf_obj* d = fz_guard(_ctx, kFn, kPdfErrorUnknown,
                                  [&]() noexcept { return pdf_resolve_indirect_chain(_ctx, pdf_array_get(_ctx, border, 3)); });
            if (is(d, 0))
                return numbers(d);
        }
        return std::nullopt;
    }
    fz_context* ctx() const noexcept { return _ctx; }
    pdf_obj* dict() const noexcept { return _dict; }

private:
    fz_context* _ctx;
    pdf_obj* _dict;
};

// What a DA string yields. The FreeText generator uses the colour for the border and callout as
// well as for the text, and the matrix stays the identity unless the string holds a readable Tm.
struct DefaultAppearance {
    std::string font;
    float size = 0;
    ApColor color;
    fz_matrix text_matrix = fz_identity;
};

// The six numbers before the last Tm of a default appearance string.
fz_matrix text_matrix_of(const std::string& da)
{
    // Tokens are split at white space only, so an operator is recognised only when it stands apart
    // from its neighbours.
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < da.size()) {
        while (i < da.size() && std::isspace(static_cast<unsigned char>(da[i])))
            ++i;
        const std::size_t start = i;
        while (i < da.size() && !std::isspace(static_cast<unsigned char>(da[i])))
            ++i;
        if (i > start)
            tokens.push_back(da.substr(start, i - start));
    }
    // The test compares t before the decrement, so the body sees indices from the last token down
    // to 6 and t - 6 cannot go below zero. "1 0 0 1 5 7 Tm" has seven tokens; Tm is at index 6 and
    // its operands at 0 to 5.
    for (std::size_t t = tokens.size(); t-- > 6;) {
        if (tokens[t] != "Tm")
            continue;
        float v[6];
        bool numbers = true;
        for (int k = 0; k < 6 && numbers; ++k) {
            const std::string& token = tokens[t - 6 + static_cast<std::size_t>(k)];
            // from_chars ignores the process locale, so a decimal point is read the same
            // everywhere.
            numbers = std::from_chars(token.data(), token.data() + token.size(), v[k]).ec == std::errc();
        }
        if (numbers)
            return fz_make_matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
        // Only the last Tm is considered. If its operands do not parse, an earlier one is not
        // tried and the identity is returned.
        break;
    }
    return fz_identity;
}

// DA of the annotation or, when absent, of its Parent chain.
std::optional<DefaultAppearance> find_default_appearance(const DictReader& reader)
{
    fz_context* ctx = reader.ctx();
    pdf_obj* node = reader.dict();
    // Parent links come from the file and may form a loop; the guard ends the walk at a node seen
    // before, and level bounds a long chain.
    CPsWalkGuard guard(32);
    std::string da;
    for (int level = 0; node && level <= 32 && guard.first_visit(node); ++level) {
        pdf_obj* value = DictReader::get_in(ctx, node, "DA");
        // The nearest string wins even when it is empty, in which case the result is nullopt and
        // no further Parent is asked.
        if (reader.is(value, 4)) {
            da = pds_string_bytes(ctx, value);
            break;
        }
        node = DictReader::get_in(ctx, node, "Parent");
        if (!reader.is(node, 1))
            node = nullptr;
    }
    if (da.empty())
        return std::nullopt;
    DefaultAppearance out;
    const char* font = nullptr;
    float size = 0, colour[4] = {0, 0, 0, 0};
    int n = 0;
    // fz_try works through setjmp, so font is marked to keep its value if the parser throws after
    // setting it.
    fz_var(font);
    fz_guard(ctx, kFn, kPdfErrorUnknown, [&]() noexcept {
        fz_try(ctx) { pdf_parse_default_appearance(ctx, da.c_str(), &font, &size, &n, colour); }
        // A failed parse is not an error here: n becomes 0, which turns into a transparent colour
        // below.
        fz_catch(ctx) { n = 0; }
    });
    if (font)
        out.font = font;
    out.size = size;
    out.text_matrix = text_matrix_of(da);
    // The component count becomes the ApColor kind, so 1 gives gray (1), 3 gives RGB (2) and 4
    // gives CMYK (3). Other counts give transparent.
    out.color.kind = n == 1 ? 1 : n == 3 ? 2 : n == 4 ? 3 : 0;
    for (int i = 0; i < 4; ++i)
        out.color.c[i] = colour[i];
    return out;
}

// Returns the gs operator for the annotation's opacity, or nothing when none is needed. Callers
// put it first, since it affects only what is painted after it.
std::string opacity_state(CPdfDoc& doc, CPdsStream& stream, const DictReader& reader, bool strict_below_one)
{
    const float ca_stroke = reader.number("CA", 1);
    // A missing ca follows CA, so CA 0.5 alone makes strokes and fills half transparent.
    const float ca_fill = reader.number("ca", ca_stroke);
    // The two modes differ only for values above 1: CA 1.5 writes a state in the loose mode and
    // none in the strict one.
    const bool write = strict_below_one ? (ca_stroke < 1 || ca_fill < 1) : (ca_stroke != 1 || ca_fill != 1);
    if (!write)
        return {};
    return "/" + appearance::add_ext_gstate_resource(doc, stream, ca_stroke, ca_fill) + " gs\n";
}

// The operator brings its own leading space and line end: {10, 2.5} with " m\n" gives "10 2.5 m"
// and a new line.
std::string fixed_point(ApPoint p, const char* op)
{
    return format_number(p.x, 6) + " " + format_number(p.y, 6) + op;
}

// The references are borrowed from the document's wrappers. The stream may be new and not yet
// referred to by AP; finish makes that link.
struct Target {
    CPdsDictionary& annot;
    CPdsDictionary& ap;
    CPdsStream& stream;
};

// Creates AP when it is missing, so generators check the entries they can check cheaply (L,
// Vertices) before calling this.
Target take_target(CPdfDoc& doc, pdf_obj* dict)
{
    CPdsDictionary* annot = doc.wrap_dict(dict);
    if (!annot)
        KV_PDF_RAISE(kFn, kPdfErrorInvalidAnnot);
    CPdsDictionary& ap = appearance::take_ap(doc, *annot);
    CPdsStream& stream = appearance::take_stream(doc, ap, "N");
    return {*annot, ap, stream};
}

// N is linked only once the stream is complete, so a generator that returns false or raises
// earlier does not leave N pointing at a new, empty stream.
bool finish(CPdfDoc& doc, Target& target, const std::string& content)
{
    appearance::finish_stream(doc, target.annot, target.stream, content);
    appearance::set_stream_ref(doc, target.ap, "N", target.stream);
    return true;
}

// Paints the box, then Contents inside it, then the callout line. Without a DA there is no font,
// size or border colour to work from, and the result is false before any content is written.
bool generate_free_text(CPdfDoc& doc, const DictReader& reader)
{
    Target target = take_target(doc, reader.dict());
    ApRect frame = reader.rect();
    const std::vector<float> rd = reader.numbers(reader.get("RD"));
    if (rd.size() >= 4)
        frame = {frame.left + rd[0], frame.bottom + rd[1], frame.right - rd[2], frame.top - rd[3]};
    const std::optional<DefaultAppearance> da = find_default_appearance(reader);
    if (!da)
        return false;
    const float width = reader.border_width();
    std::string content = opacity_state(doc, target.stream, reader, true);
    // For FreeText, C is the background and therefore the fill; the border takes the colour of DA.
    content += write_rect(frame, reader.color("C"), da->color, width);
    const std::u16string text = pdfdoc_text_to_utf16(reader.string("Contents"));
    if (!text.empty()) {
        AppearanceTextParams params;
        params.font_key = appearance::add_default_font_resource(doc, da->font, target.stream);
        // The text is kept clear of the border only when one is drawn: width 2 turns {100, 100,
        // 200, 150} into {102, 102, 198, 148}.
        if (da->color.present() && width > 0)
            frame = {frame.left + width, frame.bottom + width, frame.right - width, frame.top - width};
        params.text_matrix = da->text_matrix;
        // The text is laid out under text_matrix, so the page frame is taken back through its
        // inverse first. With a Tm of 2 0 0 2 0 0, a frame of {100, 100, 200, 150} becomes {50,
        // 50, 100, 75}, which the matrix scales up to the frame again.
        const fz_rect mapped = fz_transform_rect(fz_make_rect(frame.left, frame.bottom, frame.right, frame.top),
                                                 fz_invert_matrix(params.text_matrix));
        const ApRect box = {std::min(mapped.x0, mapped.x1), std::min(mapped.y0, mapped.y1),
                            std::max(mapped.x0, mapped.x1), std::max(mapped.y0, mapped.y1)};
        params.text_color = da->color;
        const bool has_ds = reader.get("DS") != nullptr, has_rc = reader.get("RC") != nullptr;
        // A style string overrides the colour of DA. DS takes precedence by being present, so RC
        // is not tried when DS has no colour; that case raises.
        if (has_ds || has_rc) {
            const std::optional<ApColor> colour = parse_style_color(reader.string(has_ds ? "DS" : "RC"));
            if (!colour)
                KV_PDF_RAISE(kFn, kPdfErrorUnknown);
            params.text_color = *colour;
        }
        params.quadding = static_cast<int>(reader.number("Q", 0));
        params.text_size = da->size;
        content += write_text_block(doc, target.stream, params, text, box);
    }
    if (reader.name("IT") == "FreeTextCallout") {
        // LE may be a name or an array. For an array name() returns an empty string, and the first
        // item is used instead.
        std::string ending = reader.name("LE");
        if (ending.empty()) {
            const std::vector<std::string> names = reader.names(reader.get("LE"));
            ending = names.empty() ? "None" : names[0];
        }
        // The q and Q pair keeps the line's colour and width from leaking out of the callout.
        content += "q\n" + write_callout_line(reader.numbers(reader.get("CL")), ending, da->color, width) + "Q\n";
    }
    return finish(doc, target, content);
}

// The defaults hold when neither DS nor RC is present: the annotation's C, size 10, and an empty
// font name that add_default_font_resource turns into "Helv".
struct CaptionStyle {
    ApColor color;
    std::string font;
    float size = 10;
};

// DS, else RC, gives the caption's colour (and DS its font); strict: a
// style string without a colour is an error.
CaptionStyle caption_style(const DictReader& reader, bool strict)
{
    CaptionStyle style;
    style.color = reader.color("C");
    const bool has_ds = reader.get("DS") != nullptr;
    if (!has_ds && reader.get("RC") == nullptr)
        return style;
    const std::string text = reader.string(has_ds ? "DS" : "RC");
    const std::optional<ApColor> colour = parse_style_color(text);
    if (colour)
        style.color = *colour;
    else if (strict)
        KV_PDF_RAISE(kFn, kPdfErrorUnknown);
    // parse_style_font resets size before it searches, so the default of 10 survives only when
    // there is no DS.
    if (has_ds)
        style.font = decode_name_escapes(parse_style_font(text, style.size).value_or(""));
    return style;
}

// Turns p counterclockwise about the origin by angle in radians: a quarter turn takes (10, 0) to
// (0, 10). A negative angle undoes it.
ApPoint rotate(float angle, ApPoint p)
{
    return {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)};
}

// The caption of a line; it may move the inner points of the two halves.
std::string line_caption(CPdfDoc& doc, CPdsStream& stream, const DictReader& reader, ApPoint& s, ApPoint& e, ApPoint mid,
                         float w, const std::vector<std::string>& endings, ApPoint& q1, ApPoint& q2)
{
    // The style is read before Cap is checked, so a DS or RC without a colour raises even when no
    // caption would be drawn.
    const CaptionStyle style = caption_style(reader, true);
    const std::u16string text = pdfdoc_text_to_utf16(reader.string("Contents"));
    if (!reader.boolean("Cap") || text.empty())
        return {};
    std::string cp = reader.name("CP");
    if (cp.empty())
        cp = "Inline";
    const std::vector<float> co_numbers = reader.numbers(reader.get("CO"));
    const ApPoint co = co_numbers.size() >= 2 ? ApPoint{co_numbers[0], co_numbers[1]} : ApPoint{};
    AppearanceTextParams params;
    params.font_key = appearance::add_default_font_resource(doc, style.font, stream);
    const ApRect b = measure_text_box(doc, stream, params.font_key, text, style.size);
    const float angle = angle_between({0, 0}, {10, 0}, s, e);
    // The room for an inline caption is the line's length less 12 border widths: a line of 200
    // with width 2 leaves 176.
    const float free = std::hypot(e.x - s.x, e.y - s.y) - 12 * w;
    const float width = b.right - b.left, cx = (b.left + b.right) / 2;
    // Finds the text origin that puts reference, a point of the unrotated text box, on the middle
    // of the line, then shifts it by CO, which is measured along and across the line. At angle 0
    // with reference (20, 5), mid (100, 50) and CO (0, 3) the result is (80, 48).
    auto place = [&](ApPoint reference) {
        const ApPoint r = rotate(angle, reference), c = rotate(angle, co);
        return ApPoint{mid.x - r.x + c.x, mid.y - r.y + c.y};
    };
    ApPoint position;
    if (cp == "Inline" && free >= width) {
        position = place({cx, (b.bottom + b.top) / 2});
        // The caption sits on the line, so the line is interrupted there. Each half ends where it
        // meets the upright box around the turned text; without a crossing its inner point stays
        // at mid. fz_rotate takes degrees, hence the conversion.
        fz_rect turned = fz_transform_rect(fz_make_rect(b.left, b.bottom, b.right, b.top), fz_rotate(angle * 180 / 3.14159265f));
        const ApRect box = {turned.x0 + position.x, turned.y0 + position.y, turned.x1 + position.x, turned.y1 + position.y};
        // A crossing found is used wherever it lies.
        if (const auto c1 = segment_box_crossing(s, mid, box))
            q1 = *c1;
        if (const auto c2 = segment_box_crossing(mid, e, box))
            q2 = *c2;
    } else if (cp == "Inline") {
        // The caption is too wide for the line, so its bottom is set 6 border widths off the line,
        // and the halves are replaced by short stubs outside the two ends.
        position = place({cx, b.bottom - 6 * w});
        auto stub = [&](ApPoint& end, ApPoint& inner, const std::string& name) {
            ApPoint out = {end.x - mid.x, end.y - mid.y};
            const float len = std::hypot(out.x, out.y);
            // On a line of almost no length the direction is left unscaled to avoid dividing by
            // zero.
            if (len >= 0.0001f)
                out = {out.x / len, out.y / len};
            if (name == "None") {
                // Without an ending the stub shrinks to a point.
                inner = end;
                return;
            }
            const bool arrow = name.find("Arrow") != std::string::npos;
            const float step = arrow ? w : w / 2, further = arrow ? 12 * w : 0.1f;
            // The end moves outward first and the inner point is measured from its new place, so
            // the ending points back at the line. With width 1, an arrow, end (0, 0) and mid (50,
            // 0), end becomes (-1, 0) and inner (-13, 0).
            end = {end.x + out.x * step, end.y + out.y * step};
            inner = {end.x + out.x * further, end.y + out.y * further};
        };
        stub(s, q1, endings[0]);
        stub(e, q2, endings[1]);
    } else {
        // Any CP other than Inline puts the caption's bottom on the line, or 3 border widths off
        // it when the text is too wide. The line itself stays whole.
        position = place({cx, free < width ? b.bottom - 3 * w : b.bottom});
    }
    params.quadding = 1;
    params.text_size = style.size;
    params.text_color = style.color;
    params.text_matrix = fz_rotate(angle * 180 / 3.14159265f);
    // The matrix only rotates, so the page position is turned back by the same angle to express it
    // in the text's own axes. For a quarter turn, (0, 10) becomes (10, 0), which the matrix
    // carries back to (0, 10).
    params.text_offset = rotate(-angle, position);
    return write_text_block(doc, stream, params, text, b);
}

// Draws two leader lines and the line itself as two halves, each running from an inner point out
// to its ending, so that a caption can open a gap between them. A short L returns false before the
// annotation is touched.
bool generate_line(CPdfDoc& doc, const DictReader& reader)
{
    const std::vector<float> l = reader.numbers(reader.get("L"));
    if (l.size() < 4)
        return false;
    Target target = take_target(doc, reader.dict());
    const float w = reader.border_width();
    std::string content = opacity_state(doc, target.stream, reader, false);
    content += color_operator(reader.color("IC"), false) + color_operator(reader.color("C"), true);
    content += format_number(w, 6) + " w ";

    const ApPoint p1 = {l[0], l[1]}, p2 = {l[2], l[3]};
    ApPoint d = {p2.x - p1.x, p2.y - p1.y};
    const float len = std::hypot(d.x, d.y);
    if (len >= 0.0001f)
        d = {d.x / len, d.y / len};
    // The unit normal is the line's direction turned a quarter counterclockwise; a line to the
    // right has its normal pointing up.
    const ApPoint m = {-d.y, d.x};
    const float ll = reader.number("LL", 0), lle = reader.number("LLE", 0), llo = reader.number("LLO", 0);
    // LLO and LLE take the sign of LL, so offset, leader and extension all go to the same side.
    // For a start at (0, 0), a line to the right, LL 20, LLE 5 and LLO 3, a1 is (0, 3), s is (0,
    // 23) and x1 is (0, 28); with LL -20 the three lie at -3, -23 and -28.
    const float sigma = ll < 0 ? -1.0f : 1.0f;
    auto along = [&](ApPoint p, float k) { return ApPoint{p.x + k * m.x, p.y + k * m.y}; };
    const ApPoint a1 = along(p1, sigma * llo), a2 = along(p2, sigma * llo);
    ApPoint s = along(a1, ll), e = along(a2, ll);
    const ApPoint x1 = along(s, sigma * lle), x2 = along(e, sigma * lle);
    // Taken before arrows or the caption move s and e, so the caption stays centred on the full
    // line.
    const ApPoint mid = {(s.x + e.x) / 2, (s.y + e.y) / 2};
    std::vector<std::string> endings = reader.names(reader.get("LE"));
    // Exactly two names are needed below: extra ones are dropped, and missing or empty ones become
    // "None".
    endings.resize(2);
    for (std::string& name : endings)
        if (name.empty())
            name = "None";
    auto toward = [](ApPoint from, ApPoint to, float k) {
        ApPoint v = {to.x - from.x, to.y - from.y};
        const float n = std::hypot(v.x, v.y);
        return n < 0.0001f ? from : ApPoint{from.x + v.x / n * k, from.y + v.y / n * k};
    };
    // The end is shortened toward the original start, not the moved one. With arrows at both ends
    // and width 2, a line from (0, 0) to (100, 0) runs from (1, 0) to (99, 0).
    const ApPoint s0 = s;
    if (endings[0].find("Arrow") != std::string::npos)
        s = toward(s, e, w / 2);
    if (endings[1].find("Arrow") != std::string::npos)
        e = toward(e, s0, w / 2);
    ApPoint q1 = mid, q2 = mid;
    // This has to run before the line's operators are written, because it may change s, e, q1 and
    // q2. With no caption both inner points stay at mid and the halves meet.
    content += line_caption(doc, target.stream, reader, s, e, mid, w, endings, q1, q2);
    content += fixed_point(a1, " m\n") + fixed_point(x1, " l\n");
    content += fixed_point(q1, " m\n") + write_line_ending(q1, s, endings[0], w);
    content += fixed_point(a2, " m\n") + fixed_point(x2, " l\n");
    content += fixed_point(q2, " m\n") + write_line_ending(q2, e, endings[1], w);
    return finish(doc, target, content);
}

// A polygon's or polyline's caption; outline becomes "q ... Q" first.
std::string poly_caption(CPdfDoc& doc, CPdsStream& stream, const DictReader& reader, const std::vector<float>& vertices,
                         std::string& outline)
{
    // Unlike for a line, a style string without a colour is accepted here and C stays in use.
    const CaptionStyle style = caption_style(reader, false);
    const std::u16string text = pdfdoc_text_to_utf16(reader.string("Contents"));
    if (!reader.boolean("Cap") || text.empty())
        return {};
    std::string cp = reader.name("CP");
    if (cp.empty())
        cp = "Inline";
    const std::vector<float> co_numbers = reader.numbers(reader.get("CO"));
    const ApPoint co = co_numbers.size() >= 2 ? ApPoint{co_numbers[0], co_numbers[1]} : ApPoint{};
    AppearanceTextParams params;
    params.font_key = appearance::add_default_font_resource(doc, style.font, stream);
    const ApRect b = measure_text_box(doc, stream, params.font_key, text, style.size);
    const ApRect rect = reader.rect();
    float angle = 0;
    ApPoint position;
    // An inline caption follows the first edge, with the bottom centre of the text on the edge's
    // midpoint. For an edge from (0, 0) to (100, 0) and a text box 40 wide starting at 0, the text
    // origin is (30, 0).
    if (cp == "Inline" && vertices.size() >= 4) {
        const ApPoint v0 = {vertices[0], vertices[1]}, v1 = {vertices[2], vertices[3]};
        angle = angle_between({0, 0}, {10, 0}, v0, v1);
        const ApPoint r = rotate(angle, {(b.left + b.right) / 2, b.bottom}), c = rotate(angle, co);
        position = {(v0.x + v1.x) / 2 - r.x + c.x, (v0.y + v1.y) / 2 - r.y + c.y};
    } else if (cp == "Top" || cp == "Bottom") {
        // Top and Bottom ignore the vertices: the text stays level, centred across Rect, and
        // touches its upper or lower side from within before CO is added.
        position.x = (rect.left + rect.right) / 2 - (b.left + b.right) / 2 + co.x;
        position.y = cp == "Top" ? rect.top - b.top + co.y : rect.bottom - b.bottom + co.y;
    }
    // The graphics state set by the outline ends at Q, so the caption starts without it. This
    // happens only when a caption is drawn.
    outline = "q\n" + outline + "Q\n";
    params.quadding = 1;
    params.text_size = style.size;
    params.text_color = style.color;
    params.text_matrix = fz_rotate(angle * 180 / 3.14159265f);
    params.text_offset = rotate(-angle, position);
    return write_text_block(doc, stream, params, text, b);
}

// Serves both Polygon (closed) and PolyLine. A Vertices entry that is not an array returns false
// before AP is touched.
bool generate_poly(CPdfDoc& doc, const DictReader& reader, bool closed)
{
    const std::vector<float> vertices = reader.numbers(reader.get("Vertices"));
    if (!reader.is(reader.get("Vertices"), 0))
        return false;
    const float w = reader.border_width();
    const ApColor stroke = reader.color("C");
    const std::optional<std::vector<float>> dash = reader.dash();
    Target target = take_target(doc, reader.dict());
    std::string content = opacity_state(doc, target.stream, reader, true);
    if (closed) {
        const ApColor fill = reader.color("IC");
        pdf_obj* be = reader.get("BE");
        pdf_obj* style = reader.is(be, 1) ? DictReader::get_in(reader.ctx(), be, "S") : nullptr;
        if (style && reader.is(style, 3) && pds_name_bytes(reader.ctx(), style) == "C") {
            pdf_obj* intensity = DictReader::get_in(reader.ctx(), be, "I");
            content += write_cloud_border(vertices, w, stroke, fill,
                                          reader.is(intensity, 2) ? pds_value_number(reader.ctx(), intensity) : 0);
        } else {
            content += write_polyline_path(vertices, w, stroke, dash ? &*dash : nullptr, fill, true);
        }
    } else {
        const std::vector<std::string> endings = reader.names(reader.get("LE"));
        // A null pointer tells the writer there is no LE array at all, as distinct from an array
        // that is empty.
        content += write_polyline_with_endings(vertices, w, stroke, dash ? &*dash : nullptr,
                                               reader.is(reader.get("LE"), 0) ? &endings : nullptr);
    }
    // The outline goes in by reference and may come back wrapped, so the caption is appended only
    // afterwards.
    const std::string caption = poly_caption(doc, target.stream, reader, vertices, content);
    content += caption;
    return finish(doc, target, content);
}

// Builds two streams: N shows the marked area before redaction, and the overlay shows what
// replaces it.
bool generate_redact(CPdfDoc& doc, const DictReader& reader)
{
    Target target = take_target(doc, reader.dict());
    const ApRect rect = reader.rect();
    const ApColor outline = reader.color("OC");
    // N is finished and linked at once, so it stays in place even if the overlay returns false
    // below for want of a DA. The 1.5 wide outline is drawn only when OC gives a colour.
    finish(doc, target, write_rect(rect, reader.color("AFC"), outline, outline.present() ? 1.5f : 0));
    CPdsStream& overlay = appearance::take_stream(doc, target.annot, "RO");
    std::string content = write_rect(rect, reader.color("IC"), ApColor{}, 0);
    const std::u16string overlay_text = pdfdoc_text_to_utf16(reader.string("OverlayText"));
    if (!overlay_text.empty()) {
        const std::optional<DefaultAppearance> da = find_default_appearance(reader);
        // A DA is required only when there is overlay text; a plain filled overlay does without
        // one.
        if (!da)
            return false;
        AppearanceTextParams params;
        params.font_key = appearance::add_default_font_resource(doc, da->font, overlay);
        params.quadding = static_cast<int>(reader.number("Q", 0));
        params.repeat = reader.boolean("Repeat");
        params.text_size = da->size;
        params.text_color = da->color;
        content += write_text_block(doc, overlay, params, overlay_text, rect);
    }
    appearance::finish_stream(doc, target.annot, overlay, content);
    // One overlay stream serves three entries, so pressing (D) or hovering over (R) the annotation
    // previews the redacted result.
    appearance::set_stream_ref(doc, target.annot, "RO", overlay);
    appearance::set_stream_ref(doc, target.ap, "D", overlay);
    appearance::set_stream_ref(doc, target.ap, "R", overlay);
    return true;
}

} // namespace

// False means no appearance was completed, either because the subtype has no generator or because
// an entry it depends on (L, Vertices, DA) is missing. Other failures are raised.
bool generate_annot_appearance(CPdfDoc& doc, pdf_obj* dict, PdfAnnotSubtype subtype)
{
    const DictReader reader(doc.ctx(), dict);
    switch (subtype) {
    case kAnnotFreeText:
        return generate_free_text(doc, reader);
    case kAnnotLine:
        return generate_line(doc, reader);
    case kAnnotPolygon:
        return generate_poly(doc, reader, true);
    case kAnnotPolyLine:
        return generate_poly(doc, reader, false);
    case kAnnotRedact:
        return generate_redact(doc, reader);
    // These subtypes do not use the generators above; the dictionary goes straight to
    // synthesize_annot_appearance, whose result is returned unchanged.
    case kAnnotText: case kAnnotSquare: case kAnnotCircle: case kAnnotHighlight: case kAnnotUnderline:
    case kAnnotSquiggly: case kAnnotStrikeOut: case kAnnotInk:
        return synthesize_annot_appearance(doc, dict);
    default:
        return false;
    }
}
