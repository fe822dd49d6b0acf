/*
 * Turns a PDF content stream into page objects by giving MuPDF's interpreter a table of callbacks.
 * Each callback reaches its parser through run_op and works on the top Frame, which holds the
 * state, marks, path and text matrices of the stream being read. Painting operators hand that
 * state to a new object in the frame's content, and a drawn form pushes a frame of its own.
 * Operators without an object are kept as text beside the objects. Exceptions wait in failure
 * until MuPDF has returned, and parse then rethrows them.
 */
#include "pds_content_parser.h"

#include "pdf_doc.h"
#include "pdf_font.h"
#include "pdf_font_map.h"
#include "pds_content.h"
#include "pds_form.h"
#include "pds_image.h"
#include "pds_path.h"
#include "pds_shading.h"
#include "pds_text.h"
#include "ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The MuPDF part must stay the first member: the callbacks receive a pointer to it and cast it
// back to reach the parser.
struct Processor {
    pdf_processor super;
    CPdsContentParser* parser;
};

// Runs an operation of the parser; nothing may leave towards MuPDF, so a
// failure waits in the parser until the interpreter returns.
template <class F>
void run_op(pdf_processor* proc, F&& f) noexcept
{
    CPdsContentParser& parser = *reinterpret_cast<Processor*>(proc)->parser;
    // After the first failure the remaining operators do nothing, so the first exception is the
    // one reported.
    if (parser.failure)
        return;
    try {
        // Counting comes before the operation, so unknown operators that stood ahead of this one
        // are queued before it adds an object.
        parser.count_operator();
        f(parser);
    } catch (...) {
        parser.failure = std::current_exception();
    }
}

void append_number(std::string& out, float value)
{
    char buffer[32];
    // PDF has no way to write infinity or NaN, so both become 0.
    if (!std::isfinite(value))
        value = 0;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A PDF name with the characters a name cannot hold as #xx.
void append_name(std::string& out, const char* name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('/');
    // Reading the bytes as unsigned keeps those above 0x7F positive for the range test and the
    // table index. A space is 0x20, so "A B" becomes /A#20B.
    for (const unsigned char c : std::string_view(name ? name : "")) {
        if (c < 0x21 || c > 0x7E || std::strchr("#()<>[]{}/%", c)) {
            out.push_back('#');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

// With no buffer passed in, MuPDF allocates the text itself. It is copied into the string and then
// freed through the same context.
std::string object_text(fz_context* ctx, pdf_obj* obj)
{
    char* text = nullptr;
    fz_guard(ctx, "CPdsContentParser::object_text", 1, [&]() noexcept {
        size_t len = 0;
        text = pdf_sprint_obj(ctx, nullptr, 0, &len, obj, 1, 1);
    });
    std::string out = text ? text : "";
    fz_free(ctx, text);
    return out;
}

// Defines a callback whose body runs inside run_op. The parameters come in brackets so that their
// commas stay within one macro argument; KV_UNWRAP removes the brackets and adds a leading comma
// only if there is something inside, so () adds no parameter.
#define KV_OP(name, params, body) \
    void name(fz_context*, pdf_processor* proc KV_UNWRAP params) \
    { \
        run_op(proc, [&](CPdsContentParser& p) { body; }); \
    }
#define KV_UNWRAP(...) __VA_OPT__(, ) __VA_ARGS__

// All of these go through edit_gstate, which copies a shared state first, so objects already added
// keep the values they were painted with.
KV_OP(op_w, (float v), p.edit_gstate().line_width = v)
KV_OP(op_j, (int v), p.edit_gstate().line_join = v)
KV_OP(op_J, (int v), p.edit_gstate().line_cap = v)
KV_OP(op_M, (float v), p.edit_gstate().miter_limit = v)
KV_OP(op_ri, (const char* v), p.edit_gstate().rendering_intent = v ? v : "")
KV_OP(op_gs_BM, (const char* v), p.edit_gstate().blend_mode = v ? v : "Normal")
KV_OP(op_gs_ca, (float v), p.edit_gstate().fill_alpha = std::clamp(v, 0.0f, 1.0f))
KV_OP(op_gs_CA, (float v), p.edit_gstate().stroke_alpha = std::clamp(v, 0.0f, 1.0f))
KV_OP(op_gs_OP, (int v), p.edit_gstate().stroke_overprint = v != 0)
KV_OP(op_gs_op, (int v), p.edit_gstate().fill_overprint = v != 0)
KV_OP(op_gs_OPM, (int v), p.edit_gstate().overprint_mode = v)

void op_gs_begin(fz_context*, pdf_processor* proc, const char*, pdf_obj*)
{
    // MuPDF reports one gs operator as a begin, a callback for each entry, and an end. The flag
    // keeps the entries out of the operator count: begin is counted before the flag is set, and
    // the rest are not, so a gs that sets line width and alpha counts as one.
    run_op(proc, [&](CPdsContentParser& p) { p.set_in_gs(true); });
}

void op_gs_end(fz_context*, pdf_processor* proc)
{
    // The flag is still set while this call is being counted, so the end adds nothing to the
    // count.
    run_op(proc, [&](CPdsContentParser& p) { p.set_in_gs(false); });
}

// MuPDF throws (and reports) "unknown keyword" for an operator it does
// not know, then goes on with the stream without it.
struct UnknownOperatorHook {
    fz_context* ctx;
    fz_error_cb* previous_error;
    void* previous_error_user;
    fz_warning_cb* previous_warning;
    void* previous_warning_user;
    CPdsContentParser* parser;

    // The message can arrive as an error or as a warning, so both callbacks come through here. 17
    // is the length of the prefix compared.
    void note(const char* message) const noexcept
    {
        if (std::strncmp(message, "unknown keyword: ", 17) == 0)
            parser->saw_unknown_operator();
    }
    static void error(void* user, const char* message)
    {
        auto* hook = static_cast<UnknownOperatorHook*>(user);
        hook->note(message);
        // The callback that was installed before still gets the message, so the hook only listens.
        if (hook->previous_error)
            hook->previous_error(hook->previous_error_user, message);
    }
    static void warning(void* user, const char* message)
    {
        auto* hook = static_cast<UnknownOperatorHook*>(user);
        hook->note(message);
        if (hook->previous_warning)
            hook->previous_warning(hook->previous_warning_user, message);
    }
    UnknownOperatorHook(fz_context* c, CPdsContentParser* p)
        : ctx(c)
        , parser(p)
    {
        // A repeat of the last warning would not reach the hook.
        fz_flush_warnings(ctx);
        previous_error = fz_error_callback(ctx, &previous_error_user);
        previous_warning = fz_warning_callback(ctx, &previous_warning_user);
        // Both callbacks get this hook as their user pointer, so it must stay at the same address
        // until the destructor has put the old ones back.
        fz_set_error_callback(ctx, error, this);
        fz_set_warning_callback(ctx, warning, this);
    }
    // Flushes while the hook is still installed, so that a warning MuPDF holds back is noted too,
    // and only then restores the callbacks.
    ~UnknownOperatorHook()
    {
        fz_flush_warnings(ctx);
        fz_set_error_callback(ctx, previous_error, previous_error_user);
        fz_set_warning_callback(ctx, previous_warning, previous_warning_user);
    }
    UnknownOperatorHook(const UnknownOperatorHook&) = delete;
    UnknownOperatorHook& operator=(const UnknownOperatorHook&) = delete;
};

void op_d(fz_context* ctx, pdf_processor* proc, pdf_obj* array, float phase)
{
    run_op(proc, [&](CPdsContentParser& p) {
        PdsGraphicState& g = p.edit_gstate();
        // The new array replaces the old pattern instead of extending it; an empty array leaves no
        // dashes, which is a solid line.
        g.dash.clear();
        const int n = pdf_array_len(ctx, array);
        for (int i = 0; i < n; ++i)
            g.dash.push_back(pdf_array_get_real(ctx, array, i));
        g.dash_phase = phase;
    });
}

void op_i(fz_context*, pdf_processor* proc, float flatness)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // Flatness is kept as operator text rather than in the graphic state, so a value of 1 is
        // queued as "1 i".
        std::string text;
        append_number(text, flatness);
        p.add_opaque(text + " i");
    });
}

void op_gs_SMask(fz_context*, pdf_processor* proc, pdf_obj* smask, pdf_obj*, float*, int)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // A soft mask is placed by the matrix in force when gs sets it, so that matrix is stored
        // with it and a later cm does not move the mask.
        const fz_matrix ctm = p.frame().state.ctm;
        PdsGraphicState& g = p.edit_gstate();
        g.soft_mask = pds_obj_ref(smask);
        g.smask_matrix = ctm;
    });
}

void op_q(fz_context*, pdf_processor* proc)
{
    // The saved copy shares its graphic state and clip by pointer, which makes q cheap; the next
    // edit sees the second owner and clones.
    run_op(proc, [&](CPdsContentParser& p) { p.frame().saved.push_back(p.frame().state); });
}

void op_Q(fz_context*, pdf_processor* proc)
{
    run_op(proc, [&](CPdsContentParser& p) {
        auto& f = p.frame();
        // A Q without a matching q is ignored. The stack belongs to the frame, so a form cannot
        // restore the state of the content that draws it.
        if (f.saved.empty())
            return;
        f.state = std::move(f.saved.back());
        f.saved.pop_back();
    });
}

void op_cm(fz_context*, pdf_processor* proc, float a, float b, float c, float d, float e, float f)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // fz_concat applies its left matrix first, so the new matrix acts before the old one:
        // under a scale of 2, a cm that moves by 10 shifts the drawing by 20.
        p.frame().state.ctm = fz_concat(fz_make_matrix(a, b, c, d, e, f), p.frame().state.ctm);
    });
}

KV_OP(op_m, (float x, float y), p.path_point(x, y, kPathMoveTo))
KV_OP(op_l, (float x, float y), p.path_point(x, y, kPathLineTo))
KV_OP(op_h, (), p.path_close())

void op_c(fz_context*, pdf_processor* proc, float x1, float y1, float x2, float y2, float x3, float y3)
{
    run_op(proc, [&](CPdsContentParser& p) {
        p.path_point(x1, y1, kPathBezierTo);
        p.path_point(x2, y2, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
    });
}

void op_v(fz_context*, pdf_processor* proc, float x2, float y2, float x3, float y3)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // The v operator leaves out its first control point, which is the current point. It is
        // copied before path_point moves on.
        const fz_point c = p.frame().current;
        p.path_point(c.x, c.y, kPathBezierTo);
        p.path_point(x2, y2, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
    });
}

void op_y(fz_context*, pdf_processor* proc, float x1, float y1, float x3, float y3)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // The y operator leaves out its second control point, which coincides with the end point,
        // hence the repeated x3 and y3.
        p.path_point(x1, y1, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
    });
}

void op_re(fz_context*, pdf_processor* proc, float x, float y, float w, float h)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // A rectangle becomes an ordinary closed subpath: 10 20 30 40 re gives (10,20), (40,20),
        // (40,60), (10,60) with the close flag on the last, and the current point returns to
        // (10,20).
        p.path_point(x, y, kPathMoveTo);
        p.path_point(x + w, y, kPathLineTo);
        p.path_point(x + w, y + h, kPathLineTo);
        p.path_point(x, y + h, kPathLineTo);
        p.path_close();
    });
}

// The arguments are close, stroke and fill rule. The b forms close first, the star forms use
// even-odd, and n passes -1 so that nothing is painted and only a pending clip takes effect.
KV_OP(op_S, (), p.paint_path(false, true, kFillRuleNone))
KV_OP(op_s, (), p.paint_path(true, true, kFillRuleNone))
KV_OP(op_f, (), p.paint_path(false, false, kFillRuleWinding))
KV_OP(op_fstar, (), p.paint_path(false, false, kFillRuleEvenOdd))
KV_OP(op_B, (), p.paint_path(false, true, kFillRuleWinding))
KV_OP(op_Bstar, (), p.paint_path(false, true, kFillRuleEvenOdd))
KV_OP(op_b, (), p.paint_path(true, true, kFillRuleWinding))
KV_OP(op_bstar, (), p.paint_path(true, true, kFillRuleEvenOdd))
KV_OP(op_n, (), p.paint_path(false, false, -1))

void op_W(fz_context*, pdf_processor* proc)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // W only announces the clip. The path is still being built, and paint_path applies the
        // clip once the painting operator that ends the path arrives.
        p.frame().pending_clip = true;
        p.frame().clip_even_odd = false;
    });
}

void op_Wstar(fz_context*, pdf_processor* proc)
{
    run_op(proc, [&](CPdsContentParser& p) {
        p.frame().pending_clip = true;
        p.frame().clip_even_odd = true;
    });
}

void op_BT(fz_context*, pdf_processor* proc)
{
    // Each text object starts over with both matrices at the identity; the font, spacing and other
    // text settings carry on from before.
    run_op(proc, [&](CPdsContentParser& p) { p.frame().tm = p.frame().tlm = fz_identity; });
}

// The text settings live in the state, so q and Q save and restore them, while the text matrices
// belong to the frame. Tz is given in percent and stored as a factor: 50 becomes 0.5.
KV_OP(op_ET, (), p.end_text())
KV_OP(op_Tc, (float v), p.frame().state.text.char_spacing = v)
KV_OP(op_Tw, (float v), p.frame().state.text.word_spacing = v)
KV_OP(op_Tz, (float v), p.frame().state.text.scale = v / 100.0f)
KV_OP(op_TL, (float v), p.frame().state.text.leading = v)
KV_OP(op_Tr, (int v), p.frame().state.text.render = v)
KV_OP(op_Ts, (float v), p.frame().state.text.rise = v)
KV_OP(op_Tf, (const char* name, pdf_font_desc* font, float size), p.set_font(name, font, size))
KV_OP(op_Td, (float tx, float ty), p.text_move(tx, ty))
KV_OP(op_Tstar, (), p.next_line())

void op_TD(fz_context*, pdf_processor* proc, float tx, float ty)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // TD also sets the leading, with the sign turned: 0 -14 TD moves down by 14 and leaves a
        // leading of 14 for the T* and quote operators that follow.
        p.frame().state.text.leading = -ty;
        p.text_move(tx, ty);
    });
}

void op_Tm(fz_context*, pdf_processor* proc, float a, float b, float c, float d, float e, float f)
{
    // Tm replaces both matrices outright; it is not combined with the earlier ones.
    run_op(proc, [&](CPdsContentParser& p) { p.frame().tm = p.frame().tlm = fz_make_matrix(a, b, c, d, e, f); });
}

KV_OP(op_TJ, (pdf_obj * array), p.show_text(array, nullptr, 0))
KV_OP(op_Tj, (char* str, size_t len), p.show_text(nullptr, reinterpret_cast<const unsigned char*>(str), len))

void op_squote(fz_context*, pdf_processor* proc, char* str, size_t len)
{
    run_op(proc, [&](CPdsContentParser& p) {
        p.next_line();
        p.show_text(nullptr, reinterpret_cast<const unsigned char*>(str), len);
    });
}

void op_dquote(fz_context*, pdf_processor* proc, float aw, float ac, char* str, size_t len)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // Both spacings are stored in the text state before the string is shown, so they apply to
        // it and stay in force afterwards.
        p.frame().state.text.word_spacing = aw;
        p.frame().state.text.char_spacing = ac;
        p.next_line();
        p.show_text(nullptr, reinterpret_cast<const unsigned char*>(str), len);
    });
}

void op_d0(fz_context*, pdf_processor* proc, float wx, float wy)
{
    run_op(proc, [&](CPdsContentParser& p) {
        std::string text;
        append_number(text, wx);
        text += ' ';
        append_number(text, wy);
        p.add_opaque(text + " d0");
    });
}

void op_d1(fz_context*, pdf_processor* proc, float wx, float wy, float llx, float lly, float urx, float ury)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // Each number is followed by a space, so the operator can be appended directly.
        std::string text;
        for (const float v : {wx, wy, llx, lly, urx, ury}) {
            append_number(text, v);
            text += ' ';
        }
        p.add_opaque(text + "d1");
    });
}

// In this group the first argument is true for the capital letter operators, which set the stroke
// colour, and false for the small ones, which set the fill.
KV_OP(op_CS, (const char* name, fz_colorspace* cs), p.set_color(true, name, cs))
KV_OP(op_cs, (const char* name, fz_colorspace* cs), p.set_color(false, name, cs))
KV_OP(op_SC_pattern, (const char* name, pdf_pattern*, int n, float* color), p.set_components(true, n, color, name))
KV_OP(op_sc_pattern, (const char* name, pdf_pattern*, int n, float* color), p.set_components(false, n, color, name))
KV_OP(op_SC_shade, (const char* name, fz_shade*), p.set_components(true, 0, nullptr, name))
KV_OP(op_sc_shade, (const char* name, fz_shade*), p.set_components(false, 0, nullptr, name))
KV_OP(op_SC_color, (int n, float* color), p.set_components(true, n, color, nullptr))
KV_OP(op_sc_color, (int n, float* color), p.set_components(false, n, color, nullptr))
KV_OP(op_G, (float g), p.set_device_color(true, "DeviceGray", {g}))
KV_OP(op_g, (float g), p.set_device_color(false, "DeviceGray", {g}))
KV_OP(op_RG, (float r, float g, float b), p.set_device_color(true, "DeviceRGB", {r, g, b}))
KV_OP(op_rg, (float r, float g, float b), p.set_device_color(false, "DeviceRGB", {r, g, b}))
KV_OP(op_K, (float c, float m, float y, float k), p.set_device_color(true, "DeviceCMYK", {c, m, y, k}))
KV_OP(op_k, (float c, float m, float y, float k), p.set_device_color(false, "DeviceCMYK", {c, m, y, k}))

KV_OP(op_BI, (fz_image * image, const char*), p.draw_image(nullptr, image))
KV_OP(op_sh, (const char* name, fz_shade* shade), p.draw_shading(name, shade))
KV_OP(op_Do_image, (const char* name, fz_image* image), p.draw_image(name, image))
KV_OP(op_Do_form, (const char* name, pdf_obj* form, pdf_obj*), p.draw_form(name, form))

void op_MP(fz_context*, pdf_processor* proc, const char* tag)
{
    run_op(proc, [&](CPdsContentParser& p) {
        std::string text;
        append_name(text, tag);
        p.add_opaque(text + " MP");
    });
}

void op_DP(fz_context* ctx, pdf_processor* proc, const char* tag, pdf_obj* raw, pdf_obj*)
{
    run_op(proc, [&](CPdsContentParser& p) {
        std::string text;
        append_name(text, tag);
        text += ' ';
        // The raw operand is written, not the resolved one, so a property list given by name stays
        // a name.
        text += object_text(ctx, raw);
        p.add_opaque(text + " DP");
    });
}

KV_OP(op_BMC, (const char* tag), p.mark_begin(tag, nullptr, nullptr))
KV_OP(op_BDC, (const char* tag, pdf_obj* raw, pdf_obj* cooked), p.mark_begin(tag, raw, cooked))
KV_OP(op_EMC, (), p.mark_end())
KV_OP(op_BX, (), p.add_opaque("BX"); p.saw_compatibility_section())
KV_OP(op_EX, (), p.add_opaque("EX"))

#undef KV_OP
#undef KV_UNWRAP

} // namespace

CPdsContentParser::CPdsContentParser(CPdfDoc& doc)
    : _doc(doc)
    , _ctx(doc.ctx())
{
    _proc = static_cast<pdf_processor*>(fz_guard(_ctx, "CPdsContentParser::CPdsContentParser", 1, [&]() noexcept {
        return pdf_new_processor(_ctx, sizeof(Processor));
    }));
    // The callbacks find the parser through this pointer, so the parser must not change its
    // address while the processor is in use.
    reinterpret_cast<Processor*>(_proc)->parser = this;
    pdf_processor& p = *_proc;
    // MuPDF judges optional content by this usage, so layers are shown or hidden as they would be
    // for viewing.
    p.usage = "View";
    // The processor starts zeroed and MuPDF skips a callback that is null, so an operator missing
    // from this list would be passed over silently, and it would also be missing from the operator
    // count.
    p.op_w = op_w;
    p.op_j = op_j;
    p.op_J = op_J;
    p.op_M = op_M;
    p.op_d = op_d;
    p.op_ri = op_ri;
    p.op_i = op_i;
    p.op_gs_begin = op_gs_begin;
    p.op_gs_end = op_gs_end;
    p.op_gs_BM = op_gs_BM;
    p.op_gs_ca = op_gs_ca;
    p.op_gs_CA = op_gs_CA;
    p.op_gs_SMask = op_gs_SMask;
    p.op_gs_OP = op_gs_OP;
    p.op_gs_op = op_gs_op;
    p.op_gs_OPM = op_gs_OPM;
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
    // F is the older spelling of f and means the same, so both share one handler.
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
    p.op_ET = op_ET;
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
    p.op_d0 = op_d0;
    p.op_d1 = op_d1;
    p.op_CS = op_CS;
    p.op_cs = op_cs;
    p.op_SC_pattern = op_SC_pattern;
    p.op_sc_pattern = op_sc_pattern;
    p.op_SC_shade = op_SC_shade;
    p.op_sc_shade = op_sc_shade;
    p.op_SC_color = op_SC_color;
    p.op_sc_color = op_sc_color;
    p.op_G = op_G;
    p.op_g = op_g;
    p.op_RG = op_RG;
    p.op_rg = op_rg;
    p.op_K = op_K;
    p.op_k = op_k;
    p.op_BI = op_BI;
    p.op_sh = op_sh;
    p.op_Do_image = op_Do_image;
    p.op_Do_form = op_Do_form;
    p.op_MP = op_MP;
    p.op_DP = op_DP;
    p.op_BMC = op_BMC;
    p.op_BDC = op_BDC;
    p.op_EMC = op_EMC;
    p.op_BX = op_BX;
    p.op_EX = op_EX;
}

CPdsContentParser::~CPdsContentParser()
{
    pdf_drop_processor(_ctx, _proc);
}

// Reads the stream once in the plain way. If MuPDF met an operator it does not know, the result is
// thrown away and the stream is read again, this time with the unknown operators found by a scan
// and put back in their places. Any failure is rethrown only after the interpreter has returned.
void CPdsContentParser::parse(CPdsContent& content, pdf_obj* contents, pdf_obj* resources)
{
    State state;
    state.g = std::make_shared<PdsGraphicState>();
    const std::shared_ptr<CPdfColorSpace> gray = color_space("DeviceGray");
    state.g->fill.color = CPdfColor(gray, {0.0f});
    state.g->stroke.color = CPdfColor(gray, {0.0f});
    failure = nullptr;
    _scan = false;
    _saw_unknown = false;
    {
        // The hook lives only for the first pass, so MuPDF's own callbacks are back before a
        // failure is rethrown or the second pass begins.
        UnknownOperatorHook hook(_ctx, this);
        // The state is passed by copy. The local one still holds the graphic state, so edits in
        // this pass clone it and the second pass starts from the untouched defaults.
        run(content, contents, resources, state);
    }
    // Taking the exception out of the member leaves the parser ready for another parse.
    if (failure)
        std::rethrow_exception(std::exchange(failure, nullptr));
    if (!_saw_unknown)
        return;
    // Rare: parse again, lexing each stream for what MuPDF dropped.
    content.clear();
    _scan = true;
    run(content, contents, resources, std::move(state));
    if (failure)
        std::rethrow_exception(std::exchange(failure, nullptr));
}

// Reads one stream into one content, in a frame of its own. It is re-entered through draw_form
// while an outer stream is still being interpreted, so what belongs to a single stream must live
// in the Frame.
void CPdsContentParser::run(CPdsContent& content, pdf_obj* contents, pdf_obj* resources, State state)
{
    // Frames are held by pointer, so a reference to an outer frame stays valid when a nested form
    // makes the vector grow.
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
    // A stream MuPDF cannot read keeps the objects read so far.
    fz_try(ctx) { pdf_process_contents(ctx, proc, doc, resources, contents, nullptr); }
    fz_catch(ctx) { fz_record_caught(ctx); }
    Frame& f = frame();
    // Text clips still waiting because the stream ended without ET are applied now, while this
    // frame is still on top.
    end_text();
    // No known operator follows these, so count_operator had no chance to queue them.
    for (; f.next_unknown < f.unknown.size(); ++f.next_unknown)
        add_opaque(std::move(f.unknown[f.next_unknown].text));
    // Operator text with no object after it has nothing to lead, so it is kept at the end of the
    // content.
    auto& trailing = content.trailing_ops();
    trailing.insert(trailing.end(), f.pending_ops.begin(), f.pending_ops.end());
    _frames.pop_back();
}

// Copy on write. In "1 w", paint, "2 w", the painted object shares the state, so the count is no
// longer 1 and the second w changes a clone while the object keeps width 1. Use the reference at
// once, since a later q, Q or paint may change who owns the state.
PdsGraphicState& CPdsContentParser::edit_gstate()
{
    auto& g = frame().state.g;
    if (g.use_count() != 1)
        g = std::make_shared<PdsGraphicState>(*g);
    return *g;
}

// Works like edit_gstate, except that a null clip means nothing has been clipped yet and the first
// edit creates it.
PdsClip& CPdsContentParser::edit_clip()
{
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
    // The states go in before the box is computed, because the box depends on the line width they
    // carry.
    object->set_states(f.state.g, f.state.clip, f.marks);
    object->update_box(); // a stroke widens the box
    // Operator text collected since the last object goes in front of this one, which keeps its
    // place in the stream.
    object->leading_ops() = std::move(f.pending_ops);
    f.pending_ops.clear();
    f.content->append(std::move(object));
}

// Keeps the scan and the interpreter in step. For "q foo S" the scan notes foo after one known
// operator: at q the count is 0 and foo waits, at S it is 1 and foo is queued ahead of what S
// paints. In the first pass the unknown list is empty and only the count runs.
void CPdsContentParser::count_operator()
{
    Frame& f = frame();
    if (f.in_gs)
        return;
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
    std::string name = tag ? tag : "";
    CPdsContentMark inner = f.marks;
    // BMC brings no operand. For BDC, a name points into the property resources and keeps its
    // resolved dictionary, while anything else is taken as a dictionary written in place; a value
    // that is not a dictionary is passed on as null.
    if (!raw && !cooked)
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kNone, nullptr);
    else if (pdf_is_name(_ctx, raw))
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kPropertyResource,
                               pdf_is_dict(_ctx, cooked) ? cooked : nullptr);
    else
        inner = f.marks.nested(std::move(name), CPdsContentMarkItem::kDirectDictionary,
                               pdf_is_dict(_ctx, raw) ? raw : nullptr);
    // The nested marks were derived from the current ones above, so these can now be moved onto
    // the stack for the matching EMC.
    f.outer_marks.push_back(std::move(f.marks));
    f.marks = std::move(inner);
}

void CPdsContentParser::mark_end()
{
    Frame& f = frame();
    // An EMC without an open mark is ignored. The stack is per frame, so a form cannot close a
    // mark of the content that draws it.
    if (f.outer_marks.empty())
        return;
    f.marks = std::move(f.outer_marks.back());
    f.outer_marks.pop_back();
}

void CPdsContentParser::path_point(float x, float y, PdfPathPointType type)
{
    Frame& f = frame();
    // paint_path takes the path away when it is done, so the first point after that starts a new
    // one.
    if (!f.path)
        f.path = std::make_shared<PdsPathData>();
    // A segment without a start begins at its own first point.
    if (type != kPathMoveTo && f.path->points.empty())
        type = kPathMoveTo;
    f.path->points.push_back(PdsPathPointData{x, y, type, false});
    f.current = fz_point{x, y};
    // The start of the subpath is remembered because closing brings the current point back to it.
    if (type == kPathMoveTo)
        f.subpath_start = f.current;
}

// Closing adds no point: it flags the last one. Without any points there is nothing to close.
void CPdsContentParser::path_close()
{
    Frame& f = frame();
    if (!f.path || f.path->points.empty())
        return;
    f.path->points.back().close = true;
    f.current = f.subpath_start;
}

void CPdsContentParser::paint_path(bool close, bool stroke, PdfFillRule fill)
{
    if (close)
        path_close();
    Frame& f = frame();
    // The path leaves the frame before anything is painted, so the next operators start afresh.
    // The painted object and the clip may then share the same points.
    std::shared_ptr<PdsPathData> path = std::move(f.path);
    f.path.reset();
    const bool paints = fill >= 0;
    if (path && !path->points.empty() && paints)
        add_object(std::make_unique<CPdsPath>(_doc, path, f.state.ctm, stroke, fill));
    // The clip is added after the object, because W limits only what is painted later. The points
    // stay in user space, so the current matrix is stored beside them. With no path there is
    // nothing to clip by, and the request is simply dropped.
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
    text.font = nullptr;
    // The size is kept without a font; show_text then reads one byte per code and gives each glyph
    // no width.
    if (!desc)
        return;
    pdf_obj* dict = pdf_resolve_indirect(_ctx, resource(PDF_NAME(Font), name));
    text.font = &_doc.font_map().get_or_create(pdf_is_dict(_ctx, dict) ? dict : nullptr, desc);
}

// The move starts from the beginning of the line, not from where the last string ended. It is
// measured in the line matrix's own units, so with a scale of 2 a Td of 10 moves by 20.
void CPdsContentParser::text_move(float tx, float ty)
{
    Frame& f = frame();
    f.tlm = fz_pre_translate(f.tlm, tx, ty);
    f.tm = f.tlm;
}

// Turns one show operator into one text object. Codes and positions are gathered in unscaled text
// space, the run's matrix then places them, and the text matrix moves on by the full advance so
// that the next string continues from there.
void CPdsContentParser::show_text(pdf_obj* array, const unsigned char* bytes, size_t len)
{
    Frame& f = frame();
    const TextState& ts = f.state.text;
    auto run = std::make_shared<PdsTextRunData>();
    run->params = PdsTextParams{ts.font, ts.size, ts.char_spacing, ts.word_spacing, ts.render};
    const CPdfFont* font = ts.font;
    const bool vertical = font && font->is_vertical();
    float pos = 0;
    auto add_string = [&](const unsigned char* s, size_t n) {
        const unsigned char* end = s + n;
        run->codes.reserve(run->codes.size() + n);
        run->positions.reserve(run->positions.size() + n);
        run->char_items.reserve(run->char_items.size() + n);
        while (s < end) {
            unsigned code = *s;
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
            // Kerning entries take up places in codes as well, so each character records its own
            // index: [(A) -100 (B)] gives three codes, and the characters are at 0 and 2.
            run->char_items.push_back(static_cast<int>(run->codes.size()));
            run->codes.push_back(code);
            run->positions.push_back(pos);
            // Widths are in thousandths of the font size: a width of 500 at size 12 advances by 6,
            // plus the character spacing.
            float advance = width * ts.size / 1000.0f + ts.char_spacing;
            // Word spacing applies only to a code 32 read from a single byte, not to a longer code
            // with the same value.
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
                // Numbers in the array are subtracted: -120 at size 10 moves forward by 1.2. The
                // entry keeps this shift in positions, where a character keeps its place in the
                // run.
                const float adjust = -pdf_to_real(_ctx, item) * ts.size / 1000.0f;
                run->codes.push_back(PdsTextRunData::kKerning);
                run->positions.push_back(adjust);
                pos += adjust;
            }
        }
    } else {
        add_string(bytes, len);
    }
    // Horizontal scale and rise act before the text matrix. The font size is not part of this
    // matrix; it travels in the run's parameters.
    const fz_matrix placement = fz_concat(fz_make_matrix(ts.scale, 0, 0, 1, 0, ts.rise), f.tm);
    run->matrix = fz_concat(placement, f.state.ctm);
    // The advance was gathered without the horizontal scale, so it is applied here. Vertical text
    // moves along y and is not affected by it.
    f.tm = vertical ? fz_pre_translate(f.tm, 0, pos) : fz_pre_translate(f.tm, pos * ts.scale, 0);
    // Render modes from 4 up also add the text to the clip. The run is recorded before it is moved
    // into the object below, and the clip waits until ET.
    if (ts.render >= 4)
        f.text_clip.push_back(run);
    add_object(std::make_unique<CPdsText>(_doc, std::move(run)));
}

void CPdsContentParser::end_text()
{
    Frame& f = frame();
    if (f.text_clip.empty())
        return;
    // The strings of a text object join the clip together at its end, so they do not clip one
    // another while they are being painted.
    auto& texts = edit_clip().texts;
    texts.insert(texts.end(), f.text_clip.begin(), f.text_clip.end());
    f.text_clip.clear();
}

// Finds a colour space by name and keeps it for the next use. The short names G, RGB and CMYK
// stand for the device spaces, as in inline images; other names are looked up in the current
// frame's resources, and a missing one gives null.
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
    // Entries are matched by object, not by name, so two names for the same object share one
    // loaded space.
    for (const auto& [known, loaded] : _spaces)
        if (known == obj)
            return loaded;
    std::shared_ptr<CPdfColorSpace> loaded;
    try {
        loaded = CPdfColorSpace::load(obj);
    } catch (const PdfException&) {
        // A space the engine cannot read: the colour keeps its name only.
    }
    // A failed load is stored as null too, so an unreadable space is tried only once.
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
        // Choosing a space also resets the colour: a pattern space starts with no pattern, the
        // others with their own default components.
        color.color = loaded->family() == kColorSpacePattern ? CPdfColor::pattern(loaded, nullptr, {})
                                                             : CPdfColor(loaded, std::move(initial));
    }
    PdsGraphicState& g = edit_gstate();
    (stroke ? g.stroke : g.fill) = std::move(color);
}

// Changes the components or the pattern within the space chosen earlier; the space itself stays as
// it is.
void CPdsContentParser::set_components(bool stroke, int n, const float* values, const char* pattern)
{
    PdsGraphicState& g = edit_gstate();
    PdsColorValue& color = stroke ? g.stroke : g.fill;
    // The count is held between 0 and 32. The shading callbacks pass null with a count of 0, which
    // gives an empty list.
    std::vector<float> components(values, values + std::clamp(n, 0, 32));
    if (pattern) {
        color.pattern = pattern;
        color.color = CPdfColor::pattern(color.color.space(),
                                         pdf_resolve_indirect(_ctx, resource(PDF_NAME(Pattern), pattern)),
                                         std::move(components));
    } else {
        // A plain colour must clear the pattern name left by an earlier scn, or the two would
        // contradict each other.
        color.pattern.clear();
        color.color = CPdfColor(color.color.space(), std::move(components));
    }
}

// The short device operators choose the space and the colour in one step, so the space name is
// replaced as well: "1 0 0 rg" leaves DeviceRGB with those three components.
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
    if (!image)
        return;
    pdf_obj* xobject = name ? resource(PDF_NAME(XObject), name) : nullptr;
    // The current matrix is what places the image, by mapping its unit square onto the page.
    add_object(std::make_unique<CPdsImage>(_doc, xobject, image, frame().state.ctm));
}

// The sh operator has no outline of its own: it fills the current clip. The area is therefore the
// shading's bounds cut down by the box of each clip path, worked out under the current matrix and
// then taken back into the shading's own space.
void CPdsContentParser::draw_shading(const char* name, fz_shade* shade)
{
    Frame& f = frame();
    const fz_matrix ctm = f.state.ctm;
    fz_rect area = fz_infinite_rect;
    fz_context* ctx = _ctx;
    fz_rect* out = &area;
    if (shade)
        fz_guard(ctx, "CPdsContentParser::draw_shading", 1, [&]() noexcept { *out = fz_bound_shade(ctx, shade, ctm); });
    if (f.state.clip) {
        // Only path clips narrow the area. Curve control points are included as if they lay on the
        // path, so a box can be larger than its curve but not smaller.
        for (const PdsClipPath& clip : f.state.clip->paths) {
            fz_rect box = fz_empty_rect;
            for (const PdsPathPointData& p : clip.path->points)
                box = fz_include_point_in_rect(box, fz_transform_point(fz_point{p.x, p.y}, clip.matrix));
            area = fz_intersect_rect(area, box);
        }
    }
    // An area without limits cannot be mapped back in any useful way, so it becomes a zero
    // rectangle, just like an empty one.
    if (fz_is_infinite_rect(area) || fz_is_empty_rect(area))
        area = fz_rect{0, 0, 0, 0};
    const fz_rect local = fz_transform_rect(area, fz_invert_matrix(ctm));
    add_object(std::make_unique<CPdsShading>(_doc, resource(PDF_NAME(Shading), name), ctm, local));
}

void CPdsContentParser::draw_form(const char*, pdf_obj* reference)
{
    // MuPDF opens a content stream by its number: the reference is what
    // is processed, the resolved stream is the form's identity.
    pdf_obj* form = pdf_resolve_indirect(_ctx, reference);
    Frame& f = frame();
    // The form's own Matrix acts first and the current matrix after it. The result goes to the
    // form object, so its inner objects stay in form space.
    const fz_matrix matrix = fz_concat(pdf_dict_get_matrix(_ctx, form, PDF_NAME(Matrix)), f.state.ctm);
    pdf_obj* resources = pdf_dict_get(_ctx, form, PDF_NAME(Resources));
    if (!pdf_is_dict(_ctx, resources))
        resources = f.resources;
    auto made = std::make_unique<CPdsForm>(_doc, form, resources, matrix);
    // The object is owned by pointer, so this reference remains valid after ownership passes to
    // the content.
    CPdsForm& placed = *made;
    add_object(std::move(made));
    // A form drawing itself, or nested past the limit, stays empty.
    const bool cycle = std::find(_active_forms.begin(), _active_forms.end(), form) != _active_forms.end();
    if (cycle || static_cast<int>(_active_forms.size()) >= kMaxFormDepth)
        return;
    // The form inherits colours, line settings and text settings. The matrix and the clip are not
    // passed on, because the form object already carries them.
    State inner;
    inner.g = f.state.g;
    inner.text = f.state.text;
    _active_forms.push_back(form);
    // The form leaves the chain in a destructor, so the list is right even if run throws.
    struct Pop {
        std::vector<pdf_obj*>& forms;
        ~Pop() { forms.pop_back(); }
    } pop{_active_forms};
    run(placed.form_content(), reference, resources, std::move(inner));
}

// Looks only in the resources of the innermost frame; the fallback to an outer stream's resources
// was settled when that frame was made. The result is borrowed and may still be an indirect
// reference, so callers that need the object itself resolve it.
pdf_obj* CPdsContentParser::resource(pdf_obj* category, const char* name) const
{
    if (!name)
        return nullptr;
    pdf_obj* dict = pdf_dict_get(_ctx, _frames.back()->resources, category);
    return pdf_dict_gets(_ctx, dict, name);
}
