/*
 * Translates each content operator that MuPDF's interpreter reports into calls on a
 * CPdsContentParser. The processor handed to MuPDF carries a pointer to the parser, and the
 * callbacks reach it through run_op, which counts the operator, does the work and stores an
 * exception in the parser. State lives in the parser's current frame, so the callbacks are plain
 * functions that depend on being called in content order. Operators that have no field or object
 * of their own, such as i, d0 or MP, are written out again as text and added as opaque items. The
 * warning hook at the end reads MuPDF's messages to learn of unknown operators and of streams that
 * ended early.
 */
#include "content/pds_content_processor.h"

#include "content/pds_content_parser.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// MuPDF sees only the leading pdf_processor and passes its address back to the callbacks. super
// must stay the first member, since the casts between the two types rely on both having the same
// address.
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
    // After a first failure the remaining callbacks do nothing, so the original exception is kept
    // and no objects are built on a half-changed state.
    if (parser.failure)
        return;
    try {
        // Counting comes before the work, so unknown operators that stood earlier in the stream
        // are placed ahead of whatever this one adds. It happens once per run_op: an operator that
        // needs several parser calls must make them inside a single run_op, or it would count
        // twice and shift the later placements.
        parser.count_operator();
        f(parser);
    } catch (...) {
        parser.failure = std::current_exception();
    }
}

void append_number(std::string& out, float value)
{
    char buffer[32];
    // PDF has no spelling for infinity or NaN, so 0 is written instead.
    if (!std::isfinite(value))
        value = 0;
    // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
    // terminating zero; the returned pointer marks the end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A PDF name with the characters a name cannot hold as #xx.
void append_name(std::string& out, const char* name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('/');
    // The bytes are taken as unsigned, so that those above 0x7E compare and shift as positive
    // values and kHex is indexed within 0 to 15. A null name gives a lone slash.
    for (const unsigned char c : std::string_view(name ? name : "")) {
        // The number sign is escaped too, or it would be read back as the start of an escape. For
        // example "A B" becomes /A#20B: the space is 0x20, whose high half is 2 and low half 0.
        if (c < 0x21 || c > 0x7E || std::strchr("#()<>[]{}/%", c)) {
            out.push_back('#');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

std::string object_text(fz_context* ctx, pdf_obj* obj)
{
    char* text = nullptr;
    fz_guard(ctx, "CPdsContentParser::object_text", kPdfErrorUnknown, [&]() noexcept {
        size_t len = 0;
        // Without a buffer MuPDF allocates the text itself, hence the fz_free below once it has
        // been copied. The last two arguments ask for tight, ASCII-only output, which can be put
        // on an operator's line.
        text = pdf_sprint_obj(ctx, nullptr, 0, &len, obj, 1, 1);
    });
    std::string out = text ? text : "";
    fz_free(ctx, text);
    return out;
}

// Defines a callback whose body runs inside run_op with the parser as p. The body may hold several
// statements separated by semicolons, as op_BX does, and they count as one operator.
#define KV_OP(name, params, body) \
    void name(fz_context*, pdf_processor* proc KV_UNWRAP params) \
    { \
        run_op(proc, [&](CPdsContentParser& p) { body; }); \
    }
// Removes the parentheses around a parameter list and puts a comma in front only when the list is
// not empty: (float v) becomes ", float v", while () leaves nothing behind proc.
#define KV_UNWRAP(...) __VA_OPT__(, ) __VA_ARGS__

// Setters go through edit_gstate and not through frame().state.g directly, because that pointer is
// shared with the states q has saved. Alpha values are clamped, so 1.5 is stored as 1.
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

// The entries of an ExtGState the graphic state has no field for join
// those already in force (later ones win).
PdsObjRef with_extras(fz_context* ctx, const PdsObjRef& extras, pdf_obj* extgstate)
{
    pdf_obj* current_extras = extras.get();
    // Entries already in force with the same value change nothing, so the
    // state (and what the writer compares) stays the same.
    const bool any = fz_guard(ctx, "CPdsContentParser::gs", kPdfErrorUnknown, [&]() noexcept {
        const int n = pdf_dict_len(ctx, extgstate);
        for (int i = 0; i < n; ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, extgstate, i);
            if (pds_ext_gstate_key_kept(pdf_to_name(ctx, key)))
                continue;
            pdf_obj* current = current_extras ? pdf_dict_get(ctx, current_extras, key) : nullptr;
            // One key that is absent or has a different value is enough to need a new dictionary;
            // pdf_objcmp returns 0 for equal objects.
            if (!current || pdf_objcmp(ctx, current, pdf_dict_get_val(ctx, extgstate, i)) != 0)
                return true;
        }
        return false;
    });
    // Handing back the same reference lets op_gs_begin see that nothing changed and leave the
    // graphic state unedited.
    if (!any)
        return extras;
    PdfObjPtr merged(fz_guard(ctx, "CPdsContentParser::gs", kPdfErrorUnknown, [&]() noexcept {
        // Bound to the document: MuPDF puts a direct value of a document's
        // objects only into a dictionary of the same document.
        pdf_obj* dict = current_extras ? pdf_copy_dict(ctx, current_extras)
                                       : pdf_new_dict(ctx, pdf_get_bound_document(ctx, extgstate), 4);
        const int n = pdf_dict_len(ctx, extgstate);
        for (int i = 0; i < n; ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, extgstate, i);
            if (!pds_ext_gstate_key_kept(pdf_to_name(ctx, key)))
                pdf_dict_put(ctx, dict, key, pdf_dict_get_val(ctx, extgstate, i));
        }
        return dict;
    }));
    return pds_obj_ref(merged.get());
}

// The gs operator arrives as a begin, a callback for entries MuPDF reports, and an end. run_op
// counts before the flag is set here and before it is cleared in op_gs_end, so the operator is
// counted at the begin, and the entries and the end fall under the flag.
void op_gs_begin(fz_context* ctx, pdf_processor* proc, const char*, pdf_obj* extgstate)
{
    run_op(proc, [&](CPdsContentParser& p) {
        p.set_in_gs(true);
        if (pdf_is_dict(ctx, extgstate)) {
            PdsObjRef extras = with_extras(ctx, p.frame().state.g->ext_extras, extgstate);
            if (extras != p.frame().state.g->ext_extras)
                p.edit_gstate().ext_extras = std::move(extras);
        }
    });
}

void op_gs_end(fz_context*, pdf_processor* proc)
{
    run_op(proc, [&](CPdsContentParser& p) { p.set_in_gs(false); });
}

// The new pattern replaces the old one entirely; an empty array leaves no dashes, which means a
// solid line.
void op_d(fz_context* ctx, pdf_processor* proc, pdf_obj* array, float phase)
{
    run_op(proc, [&](CPdsContentParser& p) {
        PdsGraphicState& g = p.edit_gstate();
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
        std::string text;
        append_number(text, flatness);
        p.add_opaque(text + " i");
    });
}

void op_gs_SMask(fz_context*, pdf_processor* proc, pdf_obj* smask, pdf_obj*, float*, int)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // The mask is placed by the matrix in force when gs sets it. It is kept beside the mask
        // because a later cm changes the frame's matrix but must not move the mask.
        const fz_matrix ctm = p.frame().state.ctm;
        PdsGraphicState& g = p.edit_gstate();
        g.soft_mask = pds_obj_ref(smask);
        g.smask_matrix = ctm;
    });
}

void op_q(fz_context*, pdf_processor* proc)
{
    // The copy covers the matrix, graphic state, clip and text state. The path, text matrices and
    // marks belong to the frame itself, so Q does not bring them back.
    run_op(proc, [&](CPdsContentParser& p) { p.frame().saved.push_back(p.frame().state); });
}

void op_Q(fz_context*, pdf_processor* proc)
{
    run_op(proc, [&](CPdsContentParser& p) {
        auto& f = p.frame();
        // A Q without a matching q is ignored and the current state stays in force.
        if (f.saved.empty())
            return;
        f.state = std::move(f.saved.back());
        f.saved.pop_back();
    });
}

void op_cm(fz_context*, pdf_processor* proc, float a, float b, float c, float d, float e, float f)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // The new matrix goes on the left, so points pass through it first and then through the
        // old one. With a translation by 10 in force and a scaling by 2 added, x = 1 becomes 2 and
        // then 12; the other order would give 22.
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
        // The v form leaves out the first control point, which is the current point. It is copied
        // before the path_point calls, and each curve is always handed over as three points.
        const fz_point c = p.frame().current;
        p.path_point(c.x, c.y, kPathBezierTo);
        p.path_point(x2, y2, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
    });
}

void op_y(fz_context*, pdf_processor* proc, float x1, float y1, float x3, float y3)
{
    run_op(proc, [&](CPdsContentParser& p) {
        p.path_point(x1, y1, kPathBezierTo);
        // The y form leaves out the second control point, which coincides with the end point, so
        // x3 y3 is passed twice.
        p.path_point(x3, y3, kPathBezierTo);
        p.path_point(x3, y3, kPathBezierTo);
    });
}

void op_re(fz_context*, pdf_processor* proc, float x, float y, float w, float h)
{
    run_op(proc, [&](CPdsContentParser& p) { p.path_rect(x, y, w, h); });
}

// The arguments are whether to close the path first, whether to stroke, and the fill rule. Even n,
// which paints nothing, goes through paint_path, because the operator that ends the path is also
// the one at which a clip requested by W takes effect.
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
        // W only requests a clip; the path is still to be painted or ended and may not be cut by
        // its own clip before that. If both W and W* appear, the later one decides the rule.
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
    run_op(proc, [&](CPdsContentParser& p) {
        // Only the matrices start afresh with a text object. Font, size, spacing and leading are
        // in the state and carry over from the previous one.
        p.frame().tm = p.frame().tlm = fz_identity;
        p.frame().pen_after_show = false;
        p.frame().marks_at_text_begin = p.frame().marks.count();
    });
}

// Text settings are written to the frame's state, so q and Q save and restore them. Tz gives a
// percentage and is stored as a factor: 50 becomes 0.5.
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
        // TD also sets the leading, with the sign turned: "0 -14 TD" stores 14, and a following T*
        // then moves by 0 and -14 through next_line.
        p.frame().state.text.leading = -ty;
        p.text_move(tx, ty);
    });
}

void op_Tm(fz_context*, pdf_processor* proc, float a, float b, float c, float d, float e, float f)
{
    run_op(proc, [&](CPdsContentParser& p) {
        // Tm replaces both matrices and does not multiply them with the old ones, so earlier moves
        // within the text object no longer count.
        p.frame().tm = p.frame().tlm = fz_make_matrix(a, b, c, d, e, f);
        p.frame().pen_after_show = false;
    });
}

// show_text receives either an array or bytes, with the other null. The length travels along
// because a string may contain zero bytes, and the bytes are unsigned since they are character
// codes.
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
        // The operands come as word spacing, then character spacing. Both are set before the
        // string is shown so that they apply to it, and they stay in force afterwards.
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
        std::string text;
        // Each number is followed by a space, so the operator is appended without one, unlike in
        // op_d0. The result reads like "500 0 0 0 480 700 d1".
        for (const float v : {wx, wy, llx, lly, urx, ury}) {
            append_number(text, v);
            text += ' ';
        }
        p.add_opaque(text + "d1");
    });
}

// A pattern or shading is passed on by its resource name, and the object MuPDF resolved is left
// unused. Plain colours pass a null name; a shading passes no components, while a pattern may
// bring some, as uncoloured patterns need them. The device operators choose the space and the
// components in one call.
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
        // The raw operand is written, as it stands in the content, and not the resolved one. A
        // property list given by name therefore stays a name: tag Span with P0 gives "/Span /P0
        // DP".
        text += object_text(ctx, raw);
        p.add_opaque(text + " DP");
    });
}

// BMC has no property operand, so both objects are null; BDC passes the operand as written and as
// resolved. BX is kept as text and also reported, since operators MuPDF does not know may follow
// it without a warning.
KV_OP(op_BMC, (const char* tag), p.mark_begin(tag, nullptr, nullptr))
KV_OP(op_BDC, (const char* tag, pdf_obj* raw, pdf_obj* cooked), p.mark_begin(tag, raw, cooked))
KV_OP(op_EMC, (), p.mark_end())
KV_OP(op_BX, (), p.add_opaque("BX"); p.saw_compatibility_section())
KV_OP(op_EX, (), p.add_opaque("EX"))

#undef KV_OP
#undef KV_UNWRAP

} // namespace

// Creates the processor and fills in its callback table. The processor keeps a plain pointer to
// the parser, so the parser must outlive every run that uses it.
pdf_processor* pds_new_content_processor(fz_context* ctx, CPdsContentParser& parser)
{
    auto* proc = static_cast<pdf_processor*>(fz_guard(ctx, "CPdsContentParser::CPdsContentParser", kPdfErrorUnknown, [&]() noexcept {
        // The larger size makes room for the parser pointer behind MuPDF's part. The memory comes
        // zeroed, so a callback not assigned below stays null and MuPDF skips that operator.
        return pdf_new_processor(ctx, sizeof(Processor));
    }));
    reinterpret_cast<Processor*>(proc)->parser = &parser;
    pdf_processor& p = *proc;
    // MuPDF uses this when it decides whether optional content is visible.
    p.usage = "View";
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
    // F is an older spelling of f with the same meaning, so both share one callback.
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
    return proc;
}

void UnknownOperatorHook::note(const char* message) const noexcept
{
    // The 17 characters are the fixed start of the message; the operator's name follows, so only
    // the prefix is compared, while the read error must match in full. Both depend on MuPDF's
    // exact wording: if it changed, unknown operators and cut streams would pass unnoticed here.
    // Other messages are ignored.
    if (std::strncmp(message, "unknown keyword: ", 17) == 0)
        parser->saw_unknown_operator();
    else if (std::strcmp(message, "read error; treating as end of file") == 0)
        parser->saw_read_error();
}
