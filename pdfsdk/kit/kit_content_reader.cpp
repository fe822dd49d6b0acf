/*
 * Runs MuPDF's content interpreter over a stream and turns the drawing operators it reports into a
 * flat list of elements for paths, text, images and forms. The static op_ functions are the
 * processor's callbacks; through run_op they reach one Reader, which tracks the graphics state,
 * the path under construction and the text matrices. A painting or showing operator copies that
 * state into an element and hands it to Reader::append, which adds it to the caller's vector and
 * may end the walk. ContentReader::read sets this up under the core's lock, and the processor must
 * be pointed at the Reader before interpretation starts. Exceptions raised in a callback are held
 * in the Reader and rethrown once MuPDF has returned.
 */
#include "kit_content_reader.h"

#include "kit_context.h"

#include "kit_error.h"

#include "pc_path_language.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Deleter for the shared font pointer. Dropping a font needs a context, so the deleter carries
// one, and that context has to outlive the last TextState that holds the font.
struct FontDrop {
    fz_context* ctx;
    void operator()(pdf_font_desc* font) const { pdf_drop_font(ctx, font); }
};

// The text parameters that q saves and Q restores along with the graphics state. The text matrices
// are not among them; they live in Reader.
struct TextState {
    std::shared_ptr<pdf_font_desc> font;
    std::string font_name;
    double size = 0;
    double char_spacing = 0;
    double word_spacing = 0;
    // A factor, not the operator's percentage: "50 Tz" is stored as 0.5, and 1 is the unscaled
    // default.
    double scale = 1;
    double leading = 0;
    double rise = 0;
    int render = 0;
};

struct State {
    GraphicsState g;
    TextState text;
};

// "ABCDEF+Serif" becomes "Serif". The size has to exceed 7, so a name that is nothing but a tag is
// kept and does not turn into nothing; a null name gives an empty string.
std::string base_name(const char* name)
{
    std::string out = name ? name : "";
    // A subset tag is six capitals and a plus sign.
    if (out.size() > 7 && out[6] == '+' && std::all_of(out.begin(), out.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        out.erase(0, 7);
    return out;
}

// Appends one code point as UTF-8. Surrogates and values outside 0 to 0x10FFFF have no valid
// encoding and are replaced by U+FFFD, so the text stays well formed. For example 0x20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, which gives E2 82 AC.
void append_utf8(std::string& out, int ucs)
{
    if (ucs < 0 || ucs > 0x10FFFF || (ucs >= 0xD800 && ucs <= 0xDFFF))
        ucs = 0xFFFD;
    const auto u = static_cast<unsigned>(ucs);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

Matrix to_matrix(const fz_matrix& m)
{
    return Matrix{m.a, m.b, m.c, m.d, m.e, m.f};
}

// Narrows to float, MuPDF's matrix type. The current matrix passes through here at each cm, so it
// has float precision although it is stored as doubles.
fz_matrix to_fz_matrix(const Matrix& m)
{
    return fz_make_matrix(static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c),
                          static_cast<float>(m.d), static_cast<float>(m.e), static_cast<float>(m.f));
}

// The interpreter's state for one read. It refers to the caller's vector and callback without
// owning them, so it must not outlive the call that made it.
class Reader {
public:
    Reader(fz_context* ctx, std::vector<ContentElement>& out, const std::function<bool(const ContentElement&)>* more)
        : ctx(ctx), out(out), more(more)
    {
    }

    fz_context* ctx;
    std::vector<ContentElement>& out;
    const std::function<bool(const ContentElement&)>* more;
    fz_cookie cookie{};
    // Set once the callback declines more. Setting cookie.abort alone would not be enough, since
    // the operator in progress still runs to its end.
    bool stopped = false;
    State state;
    std::vector<State> saved;
    // The path under construction: ops holds one code per segment and coords its numbers in the
    // same order, 2 for a move or line, 6 for a curve, 4 for a rectangle and none for a close. "0
    // 0 m 10 0 l h" gives 3 ops and 4 coords, so a reader must walk both in step.
    std::vector<std::uint8_t> ops;
    std::vector<double> coords;
    // The end of the last segment, which the v operator needs as its first control point. The
    // start point below is where a close returns to.
    fz_point current{0, 0};
    fz_point start{0, 0};
    // Set by W and W*, and used up by the next painting operator, because a clip takes effect only
    // when its path is ended.
    bool pending_clip = false;
    // tm is where the next glyph goes and advances as text is shown; tlm stays at the start of the
    // line, so that line moves count from there.
    fz_matrix tm = fz_identity;
    fz_matrix tlm = fz_identity;
    std::exception_ptr failure;

    void append(ContentElement&& e)
    {
        // One operator may make several elements (the runs of a TJ).
        if (stopped)
            return;
        // The element is stored before the callback is asked, so the one that ends the walk is
        // still in the output. The callback's reference points into the vector and may dangle
        // after a later push_back.
        out.push_back(std::move(e));
        if (more && *more && !(*more)(out.back())) {
            // The interpreter checks the cookie before each token.
            stopped = true;
            cookie.abort = 1;
        }
    }

    // Only a move begins a new subpath, so a line leaves the start point alone and a later close
    // still returns to the move.
    void point(pc_path_op op, float x, float y)
    {
        ops.push_back(static_cast<std::uint8_t>(op));
        coords.push_back(x);
        coords.push_back(y);
        current = {x, y};
        if (op == pc_path_op::MoveTo)
            start = current;
    }

    void curve(float x1, float y1, float x2, float y2, float x3, float y3)
    {
        ops.push_back(static_cast<std::uint8_t>(pc_path_op::CubicTo));
        for (const float v : {x1, y1, x2, y2, x3, y3})
            coords.push_back(v);
        current = {x3, y3};
    }

    // A rectangle is a closed subpath of its own, so both the current point and the start point
    // end at its corner (x, y), not at the last corner drawn.
    void rect(float x, float y, float w, float h)
    {
        ops.push_back(static_cast<std::uint8_t>(pc_path_op::Rect));
        for (const float v : {x, y, w, h})
            coords.push_back(v);
        current = start = {x, y};
    }

    void close()
    {
        ops.push_back(static_cast<std::uint8_t>(pc_path_op::ClosePath));
        current = start;
    }

    // Ends the path for all the painting operators and n. "W n" makes no element, "W f" makes a
    // filled one, and n without a clip makes one with neither flag set. Whatever the case, the
    // path and the pending clip are gone afterwards, so nothing leaks into the next path.
    void paint(bool close_first, bool stroked, bool filled, bool even_odd)
    {
        if (close_first)
            close();
        // A clip followed by n only clips: no element of its own.
        const bool only_clip = pending_clip && !stroked && !filled;
        pending_clip = false;
        if (!only_clip && !ops.empty()) {
            ContentElement e;
            e.kind = ContentKind::Path;
            e.state = state.g;
            e.ops = std::move(ops);
            e.coords = std::move(coords);
            e.stroked = stroked;
            e.filled = filled;
            e.even_odd = even_odd;
            append(std::move(e));
        }
        // Needed on both routes: it discards a path that made no element, and it brings the
        // moved-from vectors back to a known empty state.
        ops.clear();
        coords.clear();
    }

    void set_font(const char* name, pdf_font_desc* font, float size)
    {
        TextState& t = state.text;
        t.size = size;
        if (font) {
            // Takes a reference of its own, because the interpreter's is only good for the
            // callback. Copies of the state made by q share it through the shared_ptr, and the
            // last one to go drops it.
            t.font = std::shared_ptr<pdf_font_desc>(pdf_keep_font(ctx, font), FontDrop{ctx});
            t.font_name = base_name(KIT_FZ(ctx, fz_font_name(ctx, font->font)));
        } else {
            // Without a loaded font the resource name is all there is to report; show then records
            // the codes but decodes no text.
            t.font.reset();
            t.font_name = name ? name : "";
        }
    }

    // Moves from the start of the line, not from the end of the text shown. tlm has to be updated
    // first, since tm is then reset to it.
    void move_text(double tx, double ty)
    {
        tlm = fz_pre_translate(tlm, static_cast<float>(tx), static_cast<float>(ty));
        tm = tlm;
    }

    void next_line() { move_text(0, -state.text.leading); }

    // Makes one element from a string and moves tm past it. The matrix stored is the one before
    // the move, so it gives the origin of the first glyph; codes keeps the raw bytes even where no
    // Unicode is found.
    void show(const unsigned char* s, std::size_t len)
    {
        const TextState& t = state.text;
        ContentElement e;
        e.kind = ContentKind::Text;
        e.state = state.g;
        e.font_name = t.font_name;
        e.font_size = t.size;
        e.render_mode = t.render;
        e.rise = t.rise;
        e.leading = t.leading;
        e.text_matrix = to_matrix(tm);
        e.codes.assign(reinterpret_cast<const char*>(s), len);
        pdf_font_desc* font = t.font.get();
        if (font) {
            const unsigned char* end = s + len;
            const unsigned char* p = s;
            while (p < end) {
                unsigned int cpt = 0;
                unsigned char* at = const_cast<unsigned char*>(p);
                unsigned char* stop = const_cast<unsigned char*>(end);
                const int n = KIT_FZ(ctx, pdf_decode_cmap(font->encoding, at, stop, &cpt));
                // Steps at least one byte, so a decode that consumes nothing cannot loop forever.
                p += std::max(n, 1);
                const int cid = KIT_FZ(ctx, pdf_lookup_cmap(font->encoding, cpt));
                int ucs[8] = {};
                int count = 0;
                if (font->to_unicode && cid >= 0)
                    count = KIT_FZ(ctx, pdf_lookup_cmap_full(font->to_unicode, static_cast<unsigned>(cid), ucs));
                // The font's ToUnicode map comes first because it can give several characters for
                // one code, such as a ligature. This table is the fallback with one character per
                // cid, and the bounds check keeps the index within it.
                if (count <= 0 && cid >= 0 && static_cast<std::size_t>(cid) < font->cid_to_ucs_len) {
                    ucs[0] = font->cid_to_ucs[cid];
                    count = 1;
                }
                for (int i = 0; i < std::min(count, 8); ++i)
                    append_utf8(e.text, ucs[i]);
                const int width = cid >= 0 ? KIT_FZ(ctx, pdf_lookup_hmtx(ctx, font, cid).w) : 0;
                // Widths are in thousandths of the font size: a width of 500 at size 12 with no
                // spacing advances 6 units, or 3 under a scale of 0.5. The scale is applied below,
                // after the spacings are added, so it stretches them too.
                double advance = width * 0.001 * t.size + t.char_spacing;
                // PDF applies word spacing to the single-byte code 32 only, not to a multi-byte
                // code with that value.
                if (n == 1 && cpt == 32)
                    advance += t.word_spacing;
                tm = fz_pre_translate(tm, static_cast<float>(advance * t.scale), 0);
            }
        }
        append(std::move(e));
    }

    // Each string in the array becomes its own element with its own matrix, so the kerning between
    // them shows in the positions.
    void show_array(pdf_obj* array)
    {
        const int n = KIT_FZ(ctx, pdf_array_len(ctx, array));
        for (int i = 0; i < n; ++i) {
            pdf_obj* item = KIT_FZ(ctx, pdf_array_get(ctx, array, i));
            if (KIT_FZ(ctx, pdf_is_string(ctx, item))) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(KIT_FZ(ctx, pdf_to_str_buf(ctx, item)));
                const std::size_t len = KIT_FZ(ctx, pdf_to_str_len(ctx, item));
                show(bytes, len);
            } else {
                const double adjust = KIT_FZ(ctx, pdf_to_real(ctx, item));
                // Adjustments are thousandths of the font size and are subtracted: 120 at size 10
                // and scale 1 moves tm by -1.2, closing up the text.
                tm = fz_pre_translate(tm, static_cast<float>(-adjust * 0.001 * state.text.size * state.text.scale), 0);
            }
        }
    }

    void colour(bool stroke, const char* space, std::vector<float> components)
    {
        GraphicsState& g = state.g;
        (stroke ? g.stroke_space : g.fill_space) = space;
        (stroke ? g.stroke_color : g.fill_color) = std::move(components);
    }

    // Choosing a space also replaces the old components with one zero for each of the new space's,
    // so that numbers from the previous space are not read under the new name.
    void space(bool stroke, fz_colorspace* cs)
    {
        const char* name = cs ? KIT_FZ(ctx, fz_colorspace_name(ctx, cs)) : "";
        const int n = cs ? KIT_FZ(ctx, fz_colorspace_n(ctx, cs)) : 0;
        colour(stroke, name, std::vector<float>(static_cast<std::size_t>(std::max(n, 0)), 0.0f));
    }

    // Changes the numbers only and leaves the space chosen earlier in place. The count is clamped
    // to 0 and FZ_MAX_COLORS before it becomes a pointer range.
    void components(bool stroke, int n, const float* values)
    {
        std::vector<float> c(values, values + std::clamp(n, 0, static_cast<int>(FZ_MAX_COLORS)));
        (stroke ? state.g.stroke_color : state.g.fill_color) = std::move(c);
    }

    // Records an image or form by reference. A form's own content is not walked here, and its size
    // is given as 0 by 0; an inline image has no resource name. Where it lands follows from the
    // matrix in the copied state.
    void placed(ContentKind kind, const char* name, int width, int height)
    {
        ContentElement e;
        e.kind = kind;
        e.state = state.g;
        e.name = name ? name : "";
        e.width = width;
        e.height = height;
        append(std::move(e));
    }
};

// The base has to stay the first member: MuPDF passes back a pdf_processor pointer, and run_op
// casts it to this type to find the reader.
struct Processor {
    pdf_processor super;
    Reader* reader;
};

// Nothing may leave towards MuPDF: a failure waits in the reader until the
// interpreter returns, and later operators are ignored.
template <class F>
void run_op(pdf_processor* proc, F&& f) noexcept
{
    // After a failure or a stop the callbacks do nothing, so the first exception is the one kept.
    // It must not unwind through MuPDF's C frames, which is why this is noexcept and catches
    // everything.
    Reader& reader = *reinterpret_cast<Processor*>(proc)->reader;
    if (reader.failure || reader.stopped)
        return;
    try {
        f(reader);
    } catch (...) {
        reader.failure = std::current_exception();
    }
}

// Defines a callback with MuPDF's signature. KIT_UNWRAP strips the parentheses from the parameter
// list and adds the leading comma only if there are parameters, so op_q with () takes just the
// context and processor. A body must not contain a comma outside parentheses, since braces do not
// stop the preprocessor from splitting the argument there.
#define KIT_OP(name, params, body) \
    void name(fz_context*, pdf_processor* proc KIT_UNWRAP params) \
    { \
        run_op(proc, [&](Reader& r) { body; }); \
    }
#define KIT_UNWRAP(...) __VA_OPT__(, ) __VA_ARGS__

// Order matters in several of these. cm puts the new matrix in front of the current one, so it
// applies first to a point. TD stores the leading before moving: "0 -14 TD" sets 14, and a later
// T* moves down another 14. The quote operators go to the next line before showing, and the double
// quote sets its spacings ahead of both. A Q with nothing saved is ignored.
KIT_OP(op_w, (float v), r.state.g.line_width = v)
KIT_OP(op_j, (int v), r.state.g.line_join = v)
KIT_OP(op_J, (int v), r.state.g.line_cap = v)
KIT_OP(op_M, (float v), r.state.g.miter_limit = v)
KIT_OP(op_gs_BM, (const char* v), r.state.g.blend_mode = v ? v : "Normal")
KIT_OP(op_gs_ca, (float v), r.state.g.fill_alpha = std::clamp(v, 0.0f, 1.0f))
KIT_OP(op_gs_CA, (float v), r.state.g.stroke_alpha = std::clamp(v, 0.0f, 1.0f))
KIT_OP(op_q, (), r.saved.push_back(r.state))
KIT_OP(op_Q, (), if (!r.saved.empty()) { r.state = std::move(r.saved.back()); r.saved.pop_back(); })
KIT_OP(op_cm, (float a, float b, float c, float d, float e, float f),
       r.state.g.ctm = to_matrix(fz_concat(fz_make_matrix(a, b, c, d, e, f), to_fz_matrix(r.state.g.ctm))))
KIT_OP(op_m, (float x, float y), r.point(pc_path_op::MoveTo, x, y))
KIT_OP(op_l, (float x, float y), r.point(pc_path_op::LineTo, x, y))
KIT_OP(op_c, (float x1, float y1, float x2, float y2, float x3, float y3), r.curve(x1, y1, x2, y2, x3, y3))
KIT_OP(op_v, (float x2, float y2, float x3, float y3), r.curve(r.current.x, r.current.y, x2, y2, x3, y3))
KIT_OP(op_y, (float x1, float y1, float x3, float y3), r.curve(x1, y1, x3, y3, x3, y3))
KIT_OP(op_h, (), r.close())
KIT_OP(op_re, (float x, float y, float w, float h), r.rect(x, y, w, h))
KIT_OP(op_S, (), r.paint(false, true, false, false))
KIT_OP(op_s, (), r.paint(true, true, false, false))
KIT_OP(op_f, (), r.paint(false, false, true, false))
KIT_OP(op_fstar, (), r.paint(false, false, true, true))
KIT_OP(op_B, (), r.paint(false, true, true, false))
KIT_OP(op_Bstar, (), r.paint(false, true, true, true))
KIT_OP(op_b, (), r.paint(true, true, true, false))
KIT_OP(op_bstar, (), r.paint(true, true, true, true))
KIT_OP(op_n, (), r.paint(false, false, false, false))
KIT_OP(op_W, (), r.pending_clip = true)
KIT_OP(op_BT, (), r.tm = r.tlm = fz_identity)
KIT_OP(op_Tc, (float v), r.state.text.char_spacing = v)
KIT_OP(op_Tw, (float v), r.state.text.word_spacing = v)
KIT_OP(op_Tz, (float v), r.state.text.scale = v / 100.0)
KIT_OP(op_TL, (float v), r.state.text.leading = v)
KIT_OP(op_Tr, (int v), r.state.text.render = v)
KIT_OP(op_Ts, (float v), r.state.text.rise = v)
KIT_OP(op_Tf, (const char* name, pdf_font_desc* font, float size), r.set_font(name, font, size))
KIT_OP(op_Td, (float tx, float ty), r.move_text(tx, ty))
KIT_OP(op_TD, (float tx, float ty), r.state.text.leading = -ty; r.move_text(tx, ty))
KIT_OP(op_Tm, (float a, float b, float c, float d, float e, float f), r.tm = r.tlm = fz_make_matrix(a, b, c, d, e, f))
KIT_OP(op_Tstar, (), r.next_line())
KIT_OP(op_TJ, (pdf_obj * array), r.show_array(array))
KIT_OP(op_Tj, (char* s, size_t len), r.show(reinterpret_cast<const unsigned char*>(s), len))
KIT_OP(op_squote, (char* s, size_t len), r.next_line(); r.show(reinterpret_cast<const unsigned char*>(s), len))
KIT_OP(op_dquote, (float aw, float ac, char* s, size_t len), r.state.text.word_spacing = aw;
       r.state.text.char_spacing = ac; r.next_line(); r.show(reinterpret_cast<const unsigned char*>(s), len))
KIT_OP(op_CS, (const char*, fz_colorspace* cs), r.space(true, cs))
KIT_OP(op_cs, (const char*, fz_colorspace* cs), r.space(false, cs))
KIT_OP(op_SC_color, (int n, float* c), r.components(true, n, c))
KIT_OP(op_sc_color, (int n, float* c), r.components(false, n, c))
KIT_OP(op_SC_pattern, (const char*, pdf_pattern*, int n, float* c), r.components(true, n, c))
KIT_OP(op_sc_pattern, (const char*, pdf_pattern*, int n, float* c), r.components(false, n, c))
KIT_OP(op_G, (float g), r.colour(true, "DeviceGray", {g}))
KIT_OP(op_g, (float g), r.colour(false, "DeviceGray", {g}))
KIT_OP(op_RG, (float cr, float cg, float cb), r.colour(true, "DeviceRGB", {cr, cg, cb}))
KIT_OP(op_rg, (float cr, float cg, float cb), r.colour(false, "DeviceRGB", {cr, cg, cb}))
KIT_OP(op_K, (float c, float m, float y, float k), r.colour(true, "DeviceCMYK", {c, m, y, k}))
KIT_OP(op_k, (float c, float m, float y, float k), r.colour(false, "DeviceCMYK", {c, m, y, k}))
KIT_OP(op_BI, (fz_image * image, const char*), r.placed(ContentKind::Image, nullptr, image ? image->w : 0, image ? image->h : 0))
KIT_OP(op_Do_image, (const char* name, fz_image* image),
       r.placed(ContentKind::Image, name, image ? image->w : 0, image ? image->h : 0))
KIT_OP(op_Do_form, (const char* name, pdf_obj*, pdf_obj*), r.placed(ContentKind::Form, name, 0, 0))

void op_d(fz_context*, pdf_processor* proc, pdf_obj* array, float phase)
{
    // The dashes are collected in a local vector first, so a failure partway through the array
    // leaves the previous pattern and phase untouched.
    run_op(proc, [&](Reader& r) {
        fz_context* ctx = r.ctx;
        std::vector<double> dashes;
        const int n = KIT_FZ(ctx, pdf_array_len(ctx, array));
        for (int i = 0; i < n; ++i)
            dashes.push_back(KIT_FZ(ctx, pdf_array_get_real(ctx, array, i)));
        r.state.g.dashes = std::move(dashes);
        r.state.g.dash_phase = phase;
    });
}

void op_Wstar(fz_context*, pdf_processor* proc)
{
    // Treated like W: the reader notes only that a clip is pending, not which fill rule it uses.
    run_op(proc, [&](Reader& r) { r.pending_clip = true; });
}

#undef KIT_OP
#undef KIT_UNWRAP

// Connects the callbacks. The interpreter skips operators whose pointer is null, so a new callback
// has no effect until it is assigned here.
void install(pdf_processor& p)
{
    // The usage MuPDF tests optional content against, here that of a viewer on screen.
    p.usage = "View";
    p.op_w = op_w;
    p.op_j = op_j;
    p.op_J = op_J;
    p.op_M = op_M;
    p.op_d = op_d;
    p.op_gs_BM = op_gs_BM;
    p.op_gs_ca = op_gs_ca;
    p.op_gs_CA = op_gs_CA;
    p.op_q = op_q;
    p.op_Q = op_Q;
    p.op_cm = op_cm;
    p.op_m = op_m;
    p.op_l = op_l;
    p.op_c = op_c;
    p.op_v = op_v;
    p.op_y = op_y;
    p.op_h = op_h;
    p.op_re = op_re;
    p.op_S = op_S;
    p.op_s = op_s;
    // F is the older spelling of f and has the same meaning, so they share a callback.
    p.op_F = op_f;
    p.op_f = op_f;
    p.op_fstar = op_fstar;
    p.op_B = op_B;
    p.op_Bstar = op_Bstar;
    p.op_b = op_b;
    p.op_bstar = op_bstar;
    p.op_n = op_n;
    p.op_W = op_W;
    p.op_Wstar = op_Wstar;
    p.op_BT = op_BT;
    p.op_Tc = op_Tc;
    p.op_Tw = op_Tw;
    p.op_Tz = op_Tz;
    p.op_TL = op_TL;
    p.op_Tf = op_Tf;
    p.op_Tr = op_Tr;
    p.op_Ts = op_Ts;
    p.op_Td = op_Td;
    p.op_TD = op_TD;
    p.op_Tm = op_Tm;
    p.op_Tstar = op_Tstar;
    p.op_TJ = op_TJ;
    p.op_Tj = op_Tj;
    p.op_squote = op_squote;
    p.op_dquote = op_dquote;
    p.op_CS = op_CS;
    p.op_cs = op_cs;
    p.op_SC_pattern = op_SC_pattern;
    p.op_sc_pattern = op_sc_pattern;
    p.op_SC_color = op_SC_color;
    p.op_sc_color = op_sc_color;
    p.op_G = op_G;
    p.op_g = op_g;
    p.op_RG = op_RG;
    p.op_rg = op_rg;
    p.op_K = op_K;
    p.op_k = op_k;
    p.op_BI = op_BI;
    p.op_Do_image = op_Do_image;
    p.op_Do_form = op_Do_form;
}

} // namespace

void ContentReader::read(const Obj& stream, const Obj& resources, std::vector<ContentElement>& out)
{
    // An empty function means no callback; append tests for it before calling, so the whole stream
    // is read.
    read(stream, resources, out, {});
}

// Adds to the vector without clearing it, so earlier contents stay in front. Being stopped by the
// callback is a normal return, not an error.
void ContentReader::read(const Obj& stream, const Obj& resources, std::vector<ContentElement>& out,
                         const std::function<bool(const ContentElement&)>& more)
{
    if (!stream.handle())
        KIT_FAIL(Error::kArgument, "no content stream");
    const CorePtr& core = stream.core();
    // Held until the locals below are gone, so the fonts and the processor are also dropped under
    // it. The callback runs with the lock held; as the mutex is recursive, it may lock again on
    // the same thread.
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    pdf_obj* contents = stream.handle();
    if (!KIT_FZ(ctx, pdf_is_stream(ctx, contents)))
        KIT_FAIL(Error::kArgument, "not a stream");
    // Resources passed by the caller win; otherwise the stream's own dictionary is asked, as for a
    // form that carries its own.
    pdf_obj* res = resources.handle() ? resources.handle() : KIT_FZ(ctx, pdf_dict_get(ctx, contents, PDF_NAME(Resources)));
    // Allocated at the size of Processor, not of its base, to leave room for the reader pointer.
    auto* proc = static_cast<pdf_processor*>(KIT_FZ(ctx, pdf_new_processor(ctx, sizeof(Processor))));
    // Frees the processor on every way out, exceptions included. It is declared before the reader
    // and so is destroyed after it.
    struct Drop {
        fz_context* ctx;
        pdf_processor* proc;
        ~Drop() { pdf_drop_processor(ctx, proc); }
    } drop{ctx, proc};
    Reader reader(ctx, out, &more);
    reinterpret_cast<Processor*>(proc)->reader = &reader;
    install(*proc);
    fz_cookie* cookie = &reader.cookie;
    PageMemoryScope bounded;
    KIT_FZ(ctx, pdf_process_contents(ctx, proc, doc, res, contents, cookie));
    // Thrown only now that no MuPDF frame is left on the stack. Elements read before the failure
    // remain in the caller's vector.
    if (reader.failure)
        std::rethrow_exception(reader.failure);
}

// The result is local, so if the read throws, the elements found up to then are lost; the
// overloads that take a vector keep them.
std::vector<ContentElement> ContentReader::read(const Obj& stream)
{
    std::vector<ContentElement> out;
    read(stream, Obj(), out);
    return out;
}

} // namespace kit
