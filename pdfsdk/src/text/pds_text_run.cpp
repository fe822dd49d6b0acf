/*
 * Cuts a text object into runs of visible characters and answers questions about those characters.
 * The cutting walks the object's items once, carrying the gap since the last character, and starts
 * a new run after a hidden character, at a wide gap or when the character class changes. A run
 * stores only a half-open index range into the text object plus a cached box and text; origins,
 * advances and glyph boxes are worked out from the object on each call, so the object has to
 * outlive its runs. Changing the range means refreshing both caches, as split() does.
 */
#include "text/pds_text_run.h"

#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "content/pds_graphic_state.h"
#include "content/pds_path.h"
#include "content/pds_text.h"
#include "document/pdf_doc.h"
#include "sdk/pdf_text.h"

#include <cmath>

namespace {

float axis_length(float x, float y) noexcept
{
    return std::sqrt(x * x + y * y);
}

// PDFium's distance transform: the value times the mean axis length.
float map_distance(const fz_matrix& m, float value) noexcept
{
    // Direction plays no part, only scale: with axis lengths 2 and 4, a value of 3 becomes 9. The
    // sign of the value is kept.
    return value * (axis_length(m.a, m.b) + axis_length(m.c, m.d)) / 2.0f;
}

} // namespace

bool clip_box(const CPdsPageObject& object, fz_rect& out)
{
    const auto& clip = object.clip();
    if (!clip || clip->paths.empty())
        return false;
    // The infinite rectangle is the neutral start for intersecting: each path can only narrow the
    // result. A path's own box spans its points after its matrix is applied.
    fz_rect all = fz_infinite_rect;
    for (const PdsClipPath& path : clip->paths) {
        fz_rect box = fz_empty_rect;
        for (const PdsPathPointData& p : path.path->points)
            box = fz_include_point_in_rect(box, fz_transform_point(fz_point{p.x, p.y}, path.matrix));
        all = fz_intersect_rect(all, box);
    }
    out = all;
    return true;
}

namespace {

// Only the first UTF-16 unit decides whether the text counts as white space.
int char_class(const std::u16string& text) noexcept
{
    if (text.empty())
        return kTextFlagNoUnicode;
    return kTextFlagUnicode | (map_char_class(text[0]) ? kTextFlagWhiteSpace : 0);
}

} // namespace

float glyph_advance_1000(const CPdfFont& font, unsigned code)
{
    // The sign is dropped, so a width of -500 counts as 500 in the thresholds.
    float a = std::fabs(font.glyph_width(code));
    if (a == 0.0f) {
        const PdfRect g = font.glyph_box(code);
        a = std::fabs(g.right - g.left);
    }
    return a;
}

CPdsTextRun::CPdsTextRun(CPdfPage* page, CPdsText& text, const fz_matrix& extraction, const PdfTextState& state,
                         float font_size, float angle)
    : CPdsElement(kElementType)
    , _text(&text)
    , _extraction(extraction)
    , _font_size(font_size)
    , _state(state)
{
    set_page(page);
    set_source(&text);
    set_angle(angle);
}

// The first character fixes the run's origin, start and flags; later ones only extend the end,
// text and box, and their flags are ignored. Indices have to arrive without holes, since all
// between _first and _end count as owned.
void CPdsTextRun::add_char(int index, fz_point origin, const fz_rect& box, const std::u16string& text, int flags)
{
    if (empty()) {
        _origin = origin;
        _first = index;
        _end = index + 1;
        _text_units = text;
        set_box(box);
        _state.flags = flags;
        return;
    }
    _end = index + 1;
    _text_units += text;
    set_box(union_box(this->box(), box));
}

fz_matrix CPdsTextRun::char_matrix() const
{
    // The order matters: the object's own matrix applies first, then the map into page space.
    return fz_concat(_text->run().matrix, _extraction);
}

CPdfFont* CPdsTextRun::font() const
{
    if (CPdfFont* f = _text->run().params.font)
        return f;
    if (!page())
        return nullptr;
    return &_text->doc().font_map().standard_font();
}

int CPdsTextRun::get_char_code(int index) const
{
    // 0 may also be a real character code; owns_char() tells the two apart.
    if (!owns_char(index))
        return 0;
    return static_cast<int>(_text->run().char_item(index).code);
}

std::u16string CPdsTextRun::get_char_text(int index) const
{
    if (!owns_char(index))
        return {};
    const CPdfFont* f = font();
    if (!f)
        return {};
    return f->unicode(_text->run().char_item(index).code);
}

bool CPdsTextRun::get_char_origin(int index, fz_point& out) const
{
    if (!owns_char(index))
        return false;
    const float pos = _text->run().char_item(index).position;
    const CPdfFont* f = _text->run().params.font;
    // Vertical fonts advance along y, others along x. An object without a font of its own is taken
    // as horizontal.
    const fz_point local = (f && f->is_vertical()) ? fz_point{0, pos} : fz_point{pos, 0};
    out = fz_transform_point(local, char_matrix());
    return true;
}

float CPdsTextRun::char_advance(int index) const
{
    if (!owns_char(index))
        return 0.0f;
    const CPdfFont* f = font();
    if (!f)
        return 0.0f;
    const unsigned code = _text->run().char_item(index).code;
    float width = f->glyph_width(code);
    if (f->is_vertical()) {
        float ox = 0;
        float oy = 0;
        // For vertical fonts this replaces the horizontal width with the vertical advance; the two
        // offsets are not needed. A width of 500 at size 12 is 6 in text space before the matrix
        // scales it.
        f->vertical_metrics(code, ox, oy, width);
    }
    return map_distance(char_matrix(), width * _text->run().params.font_size / 1000.0f);
}

bool CPdsTextRun::get_glyph_box(int index, fz_rect& out) const
{
    if (!owns_char(index))
        return false;
    return _text->char_box(index, out);
}

bool CPdsTextRun::get_char_bbox(int index, fz_rect& out) const
{
    fz_rect glyph;
    if (!get_glyph_box(index, glyph))
        return false;
    out = fz_transform_rect(glyph, char_matrix());
    return true;
}

float CPdsTextRun::min_char_gap() const
{
    float m = -1.0f;
    fz_point p;
    if (!get_char_origin(_first, p))
        return m;
    // Turning by the negative angle lays the baseline along x, so that gaps are plain differences
    // of x. e is where the previous character ends.
    float e = turn_point(-angle(), p).x + char_advance(_first);
    for (int i = _first + 1; i < _end; ++i) {
        get_char_origin(i, p);
        const float x = turn_point(-angle(), p).x;
        const float d = x - e;
        if (float_equal(m, -1.0f))
            m = d;
        else
            m = std::max(0.0f, std::min(m, d));
        e = x + char_advance(i);
    }
    return m;
}

float CPdsTextRun::space_width() const
{
    const CPdfFont* f = _state.font ? static_cast<CPdfFont*>(_state.font) : font();
    const float size = _text->run().params.font_size;
    float w = 0.0f;
    if (f) {
        unsigned code = 0;
        if (f->encode(U' ', code)) {
            w = f->glyph_width(code) * size / 1000.0f;
        } else {
            const fz_rect bbox = f->desc()->font ? f->desc()->font->bbox : fz_rect{0, 0, 0, 0};
            // Without a space glyph, a quarter of the font's bounding box extent is used: size 12
            // and a box 1.2 em wide give 3.6.
            w = size / 4000.0f * (f->is_vertical() ? bbox.y1 - bbox.y0 : bbox.x1 - bbox.x0) * 1000.0f;
        }
    }
    w = map_distance(char_matrix(), w);
    // A zero width would void limits derived from it, so 0.6 of the font size replaces it, 7.2 at
    // size 12.
    return w == 0.0f ? size * 0.6f : w;
}

std::unique_ptr<CPdsTextRun> CPdsTextRun::split(int index)
{
    if (index <= _first || index >= _end)
        return nullptr;
    // The tail starts as a full copy and both ranges are then narrowed: cutting 2 to 9 at 5 leaves
    // 2 to 5 here and 5 to 9 in the tail, ends excluded. Box and text still cover the old range
    // until refreshed for both.
    auto tail = std::make_unique<CPdsTextRun>(*this);
    tail->_first = index;
    _end = index;
    for (CPdsTextRun* r : {this, tail.get()}) {
        r->update_box();
        r->update_text();
    }
    return tail;
}

void CPdsTextRun::update_box()
{
    fz_rect all = fz_empty_rect;
    for (int i = _first; i < _end; ++i) {
        fz_rect b;
        if (get_char_bbox(i, b))
            all = fz_union_rect(all, b);
    }
    // A run without a usable glyph box gets a zero rectangle rather than MuPDF's empty one. The
    // boxes are taken whole, without the clip used while cutting.
    set_box(fz_is_empty_rect(all) ? fz_rect{0, 0, 0, 0} : all);
}

void CPdsTextRun::update_text()
{
    // A character can yield no UTF-16 unit or several, so offsets into the text are not character
    // indices.
    _text_units.clear();
    for (int i = _first; i < _end; ++i)
        _text_units += get_char_text(i);
}

int CPdsTextRun::first_content_index() const noexcept
{
    // Runs cut from the same object all report the same index.
    return _text->seq();
}

PdsText* CPdsTextRun::GetTextObject()
{
    return _text;
}

// Returns no runs when none of the characters is visible. Gaps, spacings and boxes are compared in
// page space, so the thresholds hold whatever the object's scale.
std::vector<std::unique_ptr<CPdsTextRun>> cut_text_object(CPdfPage* page, CPdsText& text,
                                                          const fz_matrix& extraction, fz_rect clip,
                                                          const PdsExtractionParams& params)
{
    std::vector<std::unique_ptr<CPdsTextRun>> runs;
    const PdsTextRunData& data = text.run();
    const fz_matrix x = fz_concat(data.matrix, extraction);

    PdfTextState state{};
    text.GetTextState(&state);
    // Starts from the pattern flags alone; the character class is added for each character further
    // down.
    state.flags = 0;
    state.char_spacing = map_distance(x, state.char_spacing);
    state.word_spacing = map_distance(x, state.word_spacing);
    if (state.color_state.fill_type == kFillTypePattern)
        state.flags |= kTextFlagPatternFill;
    if (state.color_state.stroke_type == kFillTypePattern)
        state.flags |= kTextFlagPatternStroke;
    const int base_flags = state.flags;

    CPdfFont* font = data.params.font ? data.params.font : &text.doc().font_map().standard_font();
    const float size = data.params.font_size;
    const float fh = size * axis_length(x.a, x.b);
    const float fv = std::fabs(size * axis_length(x.c, x.d));
    const float angle = std::atan2(x.b, x.a);
    const float tc = data.params.char_spacing;
    const float min_visible = params[kParamMinVisibleFraction];

    fz_rect own_clip;
    // The object's clip is in its content's space and has to be mapped before it can meet the page
    // space clip.
    if (clip_box(text, own_clip))
        clip = fz_intersect_rect(clip, fz_transform_rect(own_clip, extraction));

    // The space glyph's width decides the break threshold when it is narrow.
    unsigned space_code = 0;
    const float space_w = font->encode(U' ', space_code) ? font->glyph_width(space_code) * fh / 1000.0f : 0.0f;

    std::unique_ptr<CPdsTextRun> current;
    // An empty current run is kept, so several break reasons at one character do not leave empty
    // runs behind.
    auto fresh = [&]() {
        if (current && current->empty())
            return;
        if (current)
            runs.push_back(std::move(current));
        current = std::make_unique<CPdsTextRun>(page, text, extraction, state, fv, angle);
    };
    fresh();
    float gap = 0.0f;
    int index = -1;
    bool skipped = false;
    for (size_t k = 0; k < data.items.size(); ++k) {
        const PdsTextRunData::Item& item = data.items[k];
        if (item.code == PdsTextRunData::kKerning) {
            // Kerning entries take no character index. The value waits here until the next
            // character has been handled.
            gap = item.position * axis_length(x.a, x.b);
            continue;
        }
        ++index;
        const std::u16string t = font->unicode(item.code);
        const fz_point p = fz_transform_point(font->is_vertical() ? fz_point{0, item.position}
                                                                  : fz_point{item.position, 0},
                                              x);
        fz_rect local{0, 0, 0, 0};
        text.char_box(index, local);
        const fz_rect b0 = fz_transform_rect(local, x);
        fz_rect b = b0;
        const float w0 = b0.x1 - b0.x0;
        const float h0 = b0.y1 - b0.y0;
        // Glyphs without area, as spaces often are, cannot be measured against the clip; they stay
        // unclipped and count as visible. Others need the minimum share inside on both axes: with
        // a minimum of 0.5, a glyph 10 wide with 4 inside is hidden.
        if (w0 != 0.0f && h0 != 0.0f)
            b = fz_intersect_rect(b0, clip);
        bool visible = w0 <= 0.0f || h0 <= 0.0f;
        if (!visible && !fz_is_empty_rect(b))
            visible = (b.x1 - b.x0) / w0 >= min_visible && (b.y1 - b.y0) / h0 >= min_visible;
        if (!visible) {
            skipped = true;
            continue;
        }
        // A hidden character has used up its index, so the run cannot go on past it without owning
        // it too.
        if (skipped) {
            fresh();
            skipped = false;
        }
        if (tc > 0.001f)
            gap += map_distance(x, tc);
        else if (tc < -0.001f)
            gap -= map_distance(x, std::fabs(tc));
        if (gap != 0.0f && k > 0) {
            float s = 0.0f;
            // Half a space is the limit if the space is at most a third of the font size: at 12, a
            // space of 3 gives 1.5. Otherwise the glyph's advance decides, and 600 gives 600 / 5 *
            // 12 / 1000 = 1.44.
            if (space_w <= fh / 3.0f && space_w * 0.5f != 0.0f) {
                s = space_w * 0.5f;
            } else {
                const float a = glyph_advance_1000(*font, item.code);
                const float divisor = a < 300 ? 2.0f : a < 500 ? 4.0f : a < 700 ? 5.0f : 6.0f;
                s = a / divisor * fh / 1000.0f;
            }
            // The absolute value makes a wide backward move break the run as well.
            if (s != 0.0f && std::fabs(gap) >= s)
                fresh();
        }
        gap = 0.0f;
        const int flags = base_flags | char_class(t);
        // An empty run has no class yet, so only a run with characters is compared. This puts
        // white space into runs of its own.
        if (!current->empty() && current->flags() != flags)
            fresh();
        current->add_char(index, p, b, t, flags);
    }
    // fresh() stores a run only when the next one starts, so the last is added here.
    if (current && !current->empty())
        runs.push_back(std::move(current));
    return runs;
}
