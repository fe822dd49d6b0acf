/*
 * Turns content streams into page objects while MuPDF's processor reads them. Each stream being
 * read has a Frame on a stack, holding its state, marks, path and text position; painting
 * operators build an object from these and pass it to add_object. A form calls run again with a
 * frame of its own. Graphics states and clips are shared with the objects made, so later changes
 * go through edit_gstate and edit_clip. If unknown operators turn up, parse reads everything a
 * second time and keeps their text between the objects.
 */
#include "content/pds_content_parser.h"

#include "api/pdf_api_frame.h"
#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "content/pds_content.h"
#include "content/pds_content_processor.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "content/pds_path.h"
#include "content/pds_shading.h"
#include "content/pds_text.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Content compressed with an image filter is no text MuPDF reads whole.
bool image_filter(fz_context* ctx, pdf_obj* name) noexcept
{
    static constexpr const char* kImageFilters[] = {"DCTDecode",     "DCT", "JPXDecode", "JBIG2Decode",
                                                    "CCITTFaxDecode", "CCF"};
    // MuPDF gives an empty string for anything that is not a name, so the comparison has valid
    // input and such a value matches no filter.
    const char* given = pdf_to_name(ctx, name);
    for (const char* filter : kImageFilters)
        if (std::strcmp(given, filter) == 0)
            return true;
    return false;
}

// One image filter anywhere in the chain is enough to refuse the stream. A MuPDF error counts as a
// refusal too, because the flag would then rest on a partial look.
bool usable_stream(fz_context* ctx, pdf_obj* stream) noexcept
{
    bool usable = true;
    const bool read = fz_attempt(ctx, [&]() noexcept {
        pdf_obj* filter = pdf_dict_get(ctx, stream, PDF_NAME(Filter));
        if (pdf_is_array(ctx, filter)) {
            for (int i = 0; i < pdf_array_len(ctx, filter); ++i)
                usable = usable && !image_filter(ctx, pdf_array_get(ctx, filter, i));
        } else if (filter) {
            usable = !image_filter(ctx, filter);
        }
    });
    return read && usable;
}

// Whether every stream of contents (a stream or an array of them) can be
// read as content text.
bool usable_streams(fz_context* ctx, pdf_obj* contents) noexcept
{
    bool usable = true;
    const bool read = fz_attempt(ctx, [&]() noexcept {
        if (pdf_is_array(ctx, contents)) {
            for (int i = 0; i < pdf_array_len(ctx, contents); ++i)
                usable = usable && usable_stream(ctx, pdf_array_get(ctx, contents, i));
        } else {
            usable = usable_stream(ctx, contents);
        }
    });
    return read && usable;
}

} // namespace

// Marks the innermost frame only: an error inside a form makes the form's content incomplete, not
// that of the page drawing it.
void CPdsContentParser::saw_read_error() noexcept
{
    if (!_frames.empty())
        _frames.back()->content->set_incomplete();
}

CPdsContentParser::CPdsContentParser(CPdfDoc& doc)
    : _doc(doc)
    , _ctx(doc.ctx())
    , _proc(pds_new_content_processor(_ctx, *this))
{
}

CPdsContentParser::~CPdsContentParser()
{
    pdf_drop_processor(_ctx, _proc);
}

void CPdsContentParser::parse(CPdsContent& content, pdf_obj* contents, pdf_obj* resources)
{
    State state;
    state.g = std::make_shared<PdsGraphicState>();
    // Black is the colour PDF content starts with, for filling and for stroking.
    const std::shared_ptr<CPdfColorSpace> gray = color_space("DeviceGray");
    state.g->fill.color = CPdfColor(gray, {0.0f});
    state.g->stroke.color = CPdfColor(gray, {0.0f});
    failure = nullptr;
    _scan = false;
    _saw_unknown = false;
    {
        // The hook covers the first pass only; the second finds the unknown operators by scanning
        // the streams.
        UnknownOperatorHook hook(_ctx, this);
        // Passed as a copy, since the second pass needs the same starting state. state.g then has
        // more than one holder, so edit_gstate copies it before the first change.
        run(content, contents, resources, state);
    }
    // Rethrown only after MuPDF's C code has returned, as a C++ exception must not cross it. The
    // exchange leaves failure empty for the next parse.
    if (failure)
        std::rethrow_exception(std::exchange(failure, nullptr));
    if (!_saw_unknown)
        return;
    // Rare: parse again, lexing each stream for what MuPDF dropped.
    content.clear();
    // Each run now lists the unknown operators of its own stream first, forms included, so that
    // count_operator can place them while the objects are made.
    _scan = true;
    run(content, contents, resources, std::move(state));
    if (failure)
        std::rethrow_exception(std::exchange(failure, nullptr));
}

void CPdsContentParser::run(CPdsContent& content, pdf_obj* contents, pdf_obj* resources, State state)
{
    // Held by pointer, so a Frame& taken for an outer stream stays good when a form pushes another
    // frame.
    auto made = std::make_unique<Frame>(_doc.objects());
    made->content = &content;
    made->resources = resources;
    made->state = std::move(state);
    if (_scan)
        made->unknown = scan_unknown_operators(_ctx, _doc.doc(), contents);
    _frames.push_back(std::move(made));
    fz_context* ctx = _ctx;
    pdf_processor* proc = _proc;
    pdf_document* doc = _doc.doc();
    // This only marks the content. The stream is still processed, for the objects that can be
    // read.
    if (!usable_streams(ctx, contents))
        content.set_incomplete();
    // A stream MuPDF cannot read keeps the objects read so far.
    if (!fz_attempt(ctx, [&]() noexcept { pdf_process_contents(ctx, proc, doc, resources, contents, nullptr); }))
        content.set_incomplete();
    Frame& f = frame();
    end_text();
    // Unknown operators after the last known one have had no count_operator call to bring them in.
    for (; f.next_unknown < f.unknown.size(); ++f.next_unknown)
        add_opaque(std::move(f.unknown[f.next_unknown].text));
    auto& trailing = content.trailing_ops();
    // No object follows that could take these as its leading operators, so the content keeps them
    // at its end.
    trailing.insert(trailing.end(), f.pending_ops.begin(), f.pending_ops.end());
    _frames.pop_back();
}

// Copy on write: objects hold the same pointer, so a state with other holders is copied first and
// objects already made keep the values they were drawn with.
PdsGraphicState& CPdsContentParser::edit_gstate()
{
    auto& g = frame().state.g;
    if (g.use_count() != 1)
        g = std::make_shared<PdsGraphicState>(*g);
    return *g;
}

PdsClip& CPdsContentParser::edit_clip()
{
    // Works like edit_gstate, except that a null clip means no clipping so far and the first edit
    // makes one.
    auto& clip = frame().state.clip;
    if (!clip)
        clip = std::make_shared<PdsClip>();
    else if (clip.use_count() != 1)
        clip = std::make_shared<PdsClip>(*clip);
    return *clip;
}

void CPdsContentParser::add_object(std::unique_ptr<CPdsPageObject> object)
{
    Frame& f = frame();
    object->set_states(f.state.g, f.state.clip, f.marks);
    object->update_box(); // a stroke widens the box
    // Opaque operators gathered since the last object travel with this one, which keeps their
    // place in the drawing order. The clear is needed because a moved-from vector has no promised
    // content.
    object->leading_ops() = std::move(f.pending_ops);
    f.pending_ops.clear();
    f.content->append(std::move(object));
}

void CPdsContentParser::count_operator()
{
    Frame& f = frame();
    // Calls made while in_gs is set must not raise the count, or later unknown operators would be
    // brought in too early.
    if (f.in_gs)
        return;
    // An unknown operator with after_known 2 waits while known is 0 and 1 and is added on the
    // third call, before the count goes to 3. Several at the same place keep their order.
    for (; f.next_unknown < f.unknown.size() && f.unknown[f.next_unknown].after_known <= f.known; ++f.next_unknown)
        add_opaque(std::move(f.unknown[f.next_unknown].text));
    ++f.known;
}

void CPdsContentParser::add_opaque(std::string text)
{
    frame().pending_ops.push_back(PdsOpaqueOp{std::move(text)});
}

void CPdsContentParser::mark_begin(const char* tag, pdf_obj* raw, pdf_obj* cooked)
{
    Frame& f = frame();
    // Past the limit a sequence is only counted. Objects inside it keep the marks of the last
    // accepted level, and the count lets mark_end pair the EMC operators.
    if (f.outer_marks.size() >= kMaxMarkDepth) {
        ++f.ignored_marks;
        f.content->set_incomplete();
        return;
    }
    std::string name = tag ? tag : "";
    CPdsContentMark inner = f.marks;
    // Neither object means BMC. A name in raw means the dictionary comes from cooked; otherwise
    // raw is the inline dictionary. A value that is not a dictionary is stored as null, but the
    // tag keeps its kind.
    if (!raw && !cooked)
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kNone, nullptr);
    else if (pdf_is_name(_ctx, raw))
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kPropertyResource,
                               pdf_is_dict(_ctx, cooked) ? cooked : nullptr);
    else
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kDirectDictionary,
                               pdf_is_dict(_ctx, raw) ? raw : nullptr);
    // inner was built from f.marks, so the enclosing list can be moved away only now.
    f.outer_marks.push_back(std::move(f.marks));
    f.marks = std::move(inner);
}

void CPdsContentParser::mark_end()
{
    Frame& f = frame();
    // Ignored sequences are the innermost, so they end first: with two ignored, two calls lower
    // the count and the third brings back an outer list.
    if (f.ignored_marks > 0) {
        --f.ignored_marks;
        return;
    }
    if (f.outer_marks.empty())
        return;
    f.marks = std::move(f.outer_marks.back());
    f.outer_marks.pop_back();
}

void CPdsContentParser::path_point(float x, float y, PdfPathPointType type)
{
    Frame& f = frame();
    // The path is made at its first point. paint_path takes it out of the frame, so the next path
    // starts with fresh data.
    if (!f.path) {
        f.path = std::make_shared<PdsPathData>();
        f.path->from_content = true;
    }
    // A segment without a start begins at its own first point.
    if (type != kPathMoveTo && f.path->points.empty())
        type = kPathMoveTo;
    f.path->points.push_back(PdsPathPointData{x, y, type, false});
    f.current = fz_point{x, y};
    if (type == kPathMoveTo)
        f.subpath_start = f.current;
}

void CPdsContentParser::path_close()
{
    Frame& f = frame();
    if (!f.path || f.path->points.empty())
        return;
    // Closing is a flag on the last point, not another point. The current point returns to where
    // the subpath began, as PDF requires.
    f.path->points.back().close = true;
    f.current = f.subpath_start;
}

void CPdsContentParser::path_rect(float x, float y, float w, float h)
{
    Frame& f = frame();
    // Read before the points are added, so that the entry in rects finds its first corner: after
    // an earlier rectangle it is 4. The operands 10 20 30 40 give (10,20), (40,20), (40,60) and
    // (10,60).
    const std::size_t first = f.path ? f.path->points.size() : 0;
    path_point(x, y, kPathMoveTo);
    path_point(x + w, y, kPathLineTo);
    path_point(x + w, y + h, kPathLineTo);
    path_point(x, y + h, kPathLineTo);
    path_close();
    f.path->rects.push_back(PdsPathData::Rect{first, w, h});
}

void CPdsContentParser::paint_path(bool close, bool stroke, PdfFillRule fill)
{
    if (close)
        path_close();
    Frame& f = frame();
    // Taken out of the frame first, so the path ends here whether it is painted or not. The object
    // and the clip may then share the same data.
    std::shared_ptr<PdsPathData> path = std::move(f.path);
    f.path.reset();
    // A negative fill means no painting at all, and stroke is then ignored. The path can still
    // become a clip below.
    const bool paints = fill >= 0;
    if (path && !path->points.empty() && paints)
        add_object(std::make_unique<CPdsPath>(_doc, path, f.state.ctm, stroke, fill));
    // Comes after add_object because a clipping path limits what follows, not the object painted
    // with that same path.
    if (f.pending_clip) {
        if (path)
            edit_clip().paths.push_back(PdsClipPath{path, f.state.ctm, f.clip_even_odd});
        f.pending_clip = false;
    }
}

void CPdsContentParser::set_font(const char* name, pdf_font_desc* desc, float size)
{
    TextState& text = frame().state.text;
    text.size = size;
    // The size is kept even when no font is found. Without a font, show_text takes each byte as
    // one code with no width.
    text.font = nullptr;
    if (!desc)
        return;
    pdf_obj* dict = pdf_resolve_indirect(_ctx, resource(PDF_NAME(Font), name));
    text.font = &_doc.font_map().get_or_create(pdf_is_dict(_ctx, dict) ? dict : nullptr, desc);
}

void CPdsContentParser::text_move(float tx, float ty)
{
    Frame& f = frame();
    // The move starts from the line matrix, not from where the last text ended, so the next run
    // does not count as following the previous one.
    f.tlm = fz_pre_translate(f.tlm, tx, ty);
    f.tm = f.tlm;
    f.pen_after_show = false;
}

void CPdsContentParser::show_text(pdf_obj* array, const unsigned char* bytes, size_t len)
{
    Frame& f = frame();
    const TextState& ts = f.state.text;
    auto run = std::make_shared<PdsTextRunData>();
    run->params = PdsTextParams{ts.font, ts.size, ts.char_spacing, ts.word_spacing, ts.render};
    const CPdfFont* font = ts.font;
    const bool vertical = font && font->is_vertical();
    // Measured from the start of the run, before horizontal scaling, which is applied through the
    // matrix and the final move.
    float pos = 0;
    bool kerned = false;
    auto add_string = [&](const unsigned char* s, size_t n) {
        const unsigned char* end = s + n;
        run->items.reserve(run->items.size() + n);
        while (s < end) {
            unsigned code = *s;
            // At least one byte must be used each time, or the loop would not end.
            const int used = font ? font->next_code(s, end, code) : 1;
            float width = 0;
            if (font) {
                if (vertical) {
                    float ox = 0;
                    float oy = 0;
                    font->vertical_metrics(code, ox, oy, width);
                } else {
                    width = font->glyph_width(code);
                }
            }
            run->items.push_back(PdsTextRunData::Item{code, pos});
            // At size 10 with character spacing 1, a width of 500 advances by 6. For a vertical
            // font, width holds the vertical advance.
            float advance = width * ts.size / 1000.0f + ts.char_spacing;
            // Word spacing belongs to the single-byte code 32 only; a longer code with the value
            // 32 gets none.
            if (code == 32 && used == 1)
                advance += ts.word_spacing;
            pos += advance;
            s += used;
        }
    };
    if (array) {
        const int n = pdf_array_len(_ctx, array);
        for (int i = 0; i < n; ++i) {
            pdf_obj* item = pdf_array_get(_ctx, array, i);
            if (pdf_is_string(_ctx, item)) {
                add_string(reinterpret_cast<const unsigned char*>(pdf_to_str_buf(_ctx, item)), pdf_to_str_len(_ctx, item));
            } else if (pdf_is_number(_ctx, item)) {
                // Positive numbers move back: 120 at size 10 gives -1.2. A kerning item stores
                // this shift, where a character item stores its position.
                const float adjust = -pdf_to_real(_ctx, item) * ts.size / 1000.0f;
                run->items.push_back(PdsTextRunData::Item{PdsTextRunData::kKerning, adjust});
                kerned = true;
                pos += adjust;
            }
        }
    } else {
        add_string(bytes, len);
    }
    run->has_adjustments = kerned;
    // Maps the number of a character to its item: for A, B, a number and C the list is 0, 1, 3.
    // Without numbers the two agree and the list stays empty.
    if (kerned) {
        for (size_t i = 0; i < run->items.size(); ++i)
            if (run->items[i].code != PdsTextRunData::kKerning)
                run->char_items.push_back(static_cast<int>(i));
    }
    // Scale and rise apply first, then the text matrix, then the ctm. f.tm may advance only after
    // this, since the matrix must describe the start of the run.
    const fz_matrix placement = fz_concat(fz_make_matrix(ts.scale, 0, 0, 1, 0, ts.rise), f.tm);
    run->matrix = fz_concat(placement, f.state.ctm);
    run->follows_previous = f.pen_after_show;
    // A sequence begun before the text object may have ended inside it: with two at the start and
    // one left, only one still encloses the run.
    run->outer_marks = std::min(f.marks_at_text_begin, f.marks.count());
    // The horizontal move includes the scale, so 20 units at scale 0.5 move 10; the vertical move
    // does not.
    f.tm = vertical ? fz_pre_translate(f.tm, 0, pos) : fz_pre_translate(f.tm, pos * ts.scale, 0);
    f.pen_after_show = true;
    // Render modes 4 to 7 add the text to the clip. The run has to be stored here before its
    // pointer is moved into the object.
    if (ts.render >= 4)
        f.text_clip.push_back(run);
    add_object(std::make_unique<CPdsText>(_doc, std::move(run)));
}

void CPdsContentParser::end_text()
{
    Frame& f = frame();
    // Clipping text takes effect as a whole when the text object ends, so its runs do not clip
    // each other. Returning early also keeps edit_clip from making a clip with nothing in it.
    if (f.text_clip.empty())
        return;
    auto& texts = edit_clip().texts;
    texts.insert(texts.end(), f.text_clip.begin(), f.text_clip.end());
    f.text_clip.clear();
}

std::shared_ptr<CPdfColorSpace> CPdsContentParser::color_space(const char* name)
{
    pdf_obj* obj = nullptr;
    const std::string_view space = name ? name : "";
    if (space == "DeviceGray" || space == "G")
        obj = PDF_NAME(DeviceGray);
    else if (space == "DeviceRGB" || space == "RGB")
        obj = PDF_NAME(DeviceRGB);
    else if (space == "DeviceCMYK" || space == "CMYK")
        obj = PDF_NAME(DeviceCMYK);
    else if (space == "Pattern")
        obj = PDF_NAME(Pattern);
    else
        obj = pdf_resolve_indirect(_ctx, resource(PDF_NAME(ColorSpace), name));
    if (!obj)
        return nullptr;
    // Compared by resolved object, so two resource names for one space share an entry. A failed
    // load is stored as null too and is not tried again.
    for (const auto& [known, loaded] : _spaces)
        if (known == obj)
            return loaded;
    // A space the engine cannot read: the colour keeps its name only.
    std::shared_ptr<CPdfColorSpace> loaded;
    api_attempt([&] { loaded = CPdfColorSpace::load(obj); });
    _spaces.emplace_back(obj, loaded);
    return loaded;
}

void CPdsContentParser::set_color(bool stroke, const char* space, fz_colorspace*)
{
    PdsColorValue color;
    color.space = space ? space : "";
    std::shared_ptr<CPdfColorSpace> loaded = color_space(space);
    if (loaded) {
        std::vector<float> initial = loaded->default_color();
        // A Pattern space starts without a pattern; set_components brings it in later. Other
        // spaces start with their default colour.
        color.color = loaded->family() == kColorSpacePattern ? CPdfColor::pattern(loaded, nullptr, {})
                                                             : CPdfColor(loaded, std::move(initial));
    }
    PdsGraphicState& g = edit_gstate();
    (stroke ? g.stroke : g.fill) = std::move(color);
}

void CPdsContentParser::set_components(bool stroke, int n, const float* values, const char* pattern)
{
    // The values go into the space the colour already has, so set_color or set_device_color has to
    // run first for any space but the starting gray.
    PdsGraphicState& g = edit_gstate();
    PdsColorValue& color = stroke ? g.stroke : g.fill;
    // Copies between 0 and 32 values whatever n says: 40 gives 32 and -1 gives none.
    std::vector<float> components(values, values + std::clamp(n, 0, 32));
    if (pattern) {
        color.pattern = pattern;
        color.color = CPdfColor::pattern(color.color.space(),
                                         pdf_resolve_indirect(_ctx, resource(PDF_NAME(Pattern), pattern)),
                                         std::move(components));
    } else {
        color.pattern.clear();
        color.color = CPdfColor(color.color.space(), std::move(components));
    }
}

void CPdsContentParser::set_device_color(bool stroke, const char* space, std::initializer_list<float> values)
{
    PdsGraphicState& g = edit_gstate();
    PdsColorValue& color = stroke ? g.stroke : g.fill;
    color.space = space;
    color.pattern.clear();
    color.color = CPdfColor(color_space(space), std::vector<float>(values));
}

void CPdsContentParser::draw_image(const char* name, fz_image* image)
{
    // Nothing is added, so waiting opaque operators stay for the next object.
    if (!image)
        return;
    pdf_obj* xobject = name ? resource(PDF_NAME(XObject), name) : nullptr;
    add_object(std::make_unique<CPdsImage>(_doc, xobject, image, frame().state.ctm));
}

void CPdsContentParser::draw_shading(const char* name, fz_shade* shade)
{
    Frame& f = frame();
    const fz_matrix ctm = f.state.ctm;
    fz_rect area = fz_infinite_rect;
    fz_context* ctx = _ctx;
    fz_rect* out = &area;
    // Without a shade the area stays infinite, and only the clip paths can limit it.
    if (shade)
        fz_guard(ctx, "CPdsContentParser::draw_shading", kPdfErrorUnknown, [&]() noexcept { *out = fz_bound_shade(ctx, shade, ctm); });
    if (f.state.clip) {
        for (const PdsClipPath& clip : f.state.clip->paths) {
            // The points of a curve count too, control points included, so the box covers the path
            // but may be larger than it.
            fz_rect box = fz_empty_rect;
            for (const PdsPathPointData& p : clip.path->points)
                box = fz_include_point_in_rect(box, fz_transform_point(fz_point{p.x, p.y}, clip.matrix));
            area = fz_intersect_rect(area, box);
        }
    }
    // With no shade bounds and no clip the area is still infinite, which cannot be a box, so it
    // becomes a zero rectangle, as does an empty overlap.
    if (fz_is_infinite_rect(area) || fz_is_empty_rect(area))
        area = fz_rect{0, 0, 0, 0};
    // The area was worked out with the ctm applied and the object wants it without. Bounds of 0 to
    // 200 cut by a clip from 50 to 100, under a scale of 2, give 25 to 50.
    const fz_rect local = fz_transform_rect(area, fz_invert_matrix(ctm));
    add_object(std::make_unique<CPdsShading>(_doc, resource(PDF_NAME(Shading), name), ctm, local));
}

void CPdsContentParser::draw_form(const char*, pdf_obj* reference)
{
    // MuPDF opens a content stream by its number: the reference is what
    // is processed, the resolved stream is the form's identity.
    pdf_obj* form = pdf_resolve_indirect(_ctx, reference);
    Frame& f = frame();
    const fz_matrix matrix = fz_concat(pdf_dict_get_matrix(_ctx, form, PDF_NAME(Matrix)), f.state.ctm);
    pdf_obj* resources = pdf_dict_get(_ctx, form, PDF_NAME(Resources));
    // A form without resources of its own looks names up in those of the content that draws it.
    if (!pdf_is_dict(_ctx, resources))
        resources = f.resources;
    auto made = std::make_unique<CPdsForm>(_doc, form, resources, matrix);
    CPdsForm& placed = *made;
    add_object(std::move(made));
    // A form drawing itself, or nested past the limit, stays empty.
    const bool cycle = std::find(_active_forms.begin(), _active_forms.end(), form) != _active_forms.end();
    // The form object is in the content by now. If A draws B and B draws A, the inner A is placed
    // but its stream is not read.
    if (cycle || static_cast<int>(_active_forms.size()) >= kMaxFormDepth)
        return;
    // The ctm and the clip are not passed on: the matrix went to the CPdsForm, and the form's
    // content starts with a clip of its own.
    State inner;
    inner.g = f.state.g;
    inner.text = f.state.text;
    const TextState& t = f.state.text;
    placed.form_content().set_initial_state(f.state.g, {t.font, t.size, t.char_spacing, t.word_spacing, t.render});
    _active_forms.push_back(form);
    struct Pop {
        std::vector<pdf_obj*>& forms;
        // Runs on an exception as well, so a form that failed does not count as active in a later
        // parse.
        ~Pop() { forms.pop_back(); }
    } pop{_active_forms};
    run(placed.form_content(), reference, resources, std::move(inner));
}

pdf_obj* CPdsContentParser::resource(pdf_obj* category, const char* name) const
{
    if (!name)
        return nullptr;
    // Looks in the innermost frame, so inside a form that form's resources apply. MuPDF answers
    // null for a missing category or entry, and callers have to allow for it.
    pdf_obj* dict = pdf_dict_get(_ctx, _frames.back()->resources, category);
    return pdf_dict_gets(_ctx, dict, name);
}
