// CPdsContentWriter's graphic state: line style, colours and the
// ExtGState entries that differ from what was written so far.
#include "content/pds_content_writer.h"

#include "document/pdf_doc.h"
#include "content/pds_content_writer_compare.h"
#include "content/pds_image.h"
#include "content/pds_page_object.h"
#include "sdk/ps_fz_context.h"

#include <cstring>

using pds_content_writer::float_eq;
using pds_content_writer::matrix_eq;

namespace {

constexpr const char* kWriterStateFunction = "CPdsContentWriter::write";

// Spaces match when they are one object or wrap the same pdf_obj under the same family. The test
// is by pointer, so two equal arrays stored as separate objects count as different, which costs
// only a repeated operator. Two null spaces match; a null and a non-null one do not.
bool same_space(const PdsColorValue& a, const PdsColorValue& b) noexcept
{
    const CPdfColorSpace* x = a.color.space().get();
    const CPdfColorSpace* y = b.color.space().get();
    if (x == y)
        return true;
    return x && y && x->family() == y->family() && x->obj() == y->obj();
}

// Goes by space, pattern object and components; the names kept in PdsColorValue play no part. With
// float_eq, 0.5 and 0.500004 are the same colour, while 0 and 0.000001 are not.
bool same_color(const PdsColorValue& a, const PdsColorValue& b) noexcept
{
    if (!same_space(a, b))
        return false;
    const auto& pa = a.color.pattern_value();
    const auto& pb = b.color.pattern_value();
    if (pa.has_value() != pb.has_value())
        return false;
    // A pattern colour carries its numbers in underlying, so those stand in for the plain
    // components. The four-iterator std::equal below also rejects lists of different length.
    const std::vector<float>& va = pa ? pa->underlying : a.color.values();
    const std::vector<float>& vb = pb ? pb->underlying : b.color.values();
    if (pa && pa->pattern.get() != pb->pattern.get())
        return false;
    return std::equal(va.begin(), va.end(), vb.begin(), vb.end(), float_eq);
}

// An empty or unknown intent becomes RelativeColorimetric, the PDF default. Going back from
// Perceptual to the empty initial value therefore still writes an operator that undoes it. The
// result is a literal and does not depend on the argument's lifetime.
const char* intent_name(const std::string& intent) noexcept
{
    for (const char* known : {"AbsoluteColorimetric", "Saturation", "Perceptual"})
        if (intent == known)
            return known;
    return "RelativeColorimetric";
}

} // namespace

// An object without a state leaves everything in force as it is. Line style and colours come
// before write_ext_gstate because that may open a q: written ahead of it, they still hold after
// its Q.
void CPdsContentWriter::write_gstate(const CPdsPageObject& object)
{
    if (!object.gstate())
        return;
    const PdsGraphicState& g = *object.gstate();
    const PdfPageObjectType kind = object.kind();
    // For a form, _state.g keeps the line style last written, so the next path is compared with
    // what the stream really has in force.
    if (kind != kPdsPageForm)
        write_line_style(g);
    // Images too, though only masks paint with them: the state each
    // object reports stays the same once written.
    write_colors(g);
    write_ext_gstate(g);
}

// Each branch updates _state.g together with the operator it writes, since later objects are
// compared against it. Going from width 1 to 2 writes "2 w", and a following object of width 2
// writes nothing.
void CPdsContentWriter::write_line_style(const PdsGraphicState& g)
{
    PdsGraphicState& s = _state.g;
    if (g.line_cap != s.line_cap) {
        s.line_cap = g.line_cap;
        number(g.line_cap);
        _out += " J ";
    }
    if (g.line_join != s.line_join) {
        s.line_join = g.line_join;
        number(g.line_join);
        _out += " j ";
    }
    // When float_eq skips a value, s keeps the one written earlier. Many tiny steps are thus
    // measured from what the stream holds and get written once they add up.
    if (!float_eq(g.miter_limit, s.miter_limit)) {
        s.miter_limit = g.miter_limit;
        number(g.miter_limit);
        _out += " M ";
    }
    if (!float_eq(g.line_width, s.line_width)) {
        s.line_width = g.line_width;
        number(g.line_width);
        _out += " w ";
    }
    // One operator sets both array and phase, so a change in either writes both. Dashes 3 and 2
    // with phase 0 give "[ 3 2] 0 d"; an empty list gives "[] 0 d", a solid line.
    if (g.dash != s.dash || g.dash_phase != s.dash_phase) {
        s.dash = g.dash;
        s.dash_phase = g.dash_phase;
        _out += '[';
        for (const float v : g.dash) {
            _out += ' ';
            number(v);
        }
        _out += "] ";
        number(g.dash_phase);
        _out += " d\n";
    }
}

// The new colour is recorded only after write_color returns, so a colour that raises is not taken
// as the one in force.
void CPdsContentWriter::write_colors(const PdsGraphicState& g)
{
    if (!same_color(g.fill, _state.g.fill)) {
        write_color(g.fill, false);
        _state.g.fill = g.fill;
    }
    if (!same_color(g.stroke, _state.g.stroke)) {
        write_color(g.stroke, true);
        _state.g.stroke = g.stroke;
    }
}

// Names the space through a ColorSpace resource, which needs a PDF object behind it; a space
// without one raises. Upper-case operators stroke, lower-case ones fill, here and in write_color.
void CPdsContentWriter::write_color_space(const PdsColorValue& color, bool stroke)
{
    const CPdfColorSpace* space = color.color.space().get();
    if (!space || !space->obj())
        KV_PDF_RAISE(kWriterStateFunction, kPdfErrorColorSpace);
    _out += '/';
    _out += pdf_name_syntax(realise(space->obj(), PDF_NAME(ColorSpace), "CS"));
    _out += stroke ? " CS\n" : " cs\n";
}

// The device families have operators that set space and components at once, so red fill is just "1
// 0 0 rg". The other families select their space first, because cs and CS reset the colour to the
// space's initial value.
void CPdsContentWriter::write_color(const PdsColorValue& color, bool stroke)
{
    const CPdfColorSpace* space = color.color.space().get();
    if (!space)
        KV_PDF_RAISE(kWriterStateFunction, kPdfErrorColorSpace);
    const CPdfColor& c = color.color;
    const auto components = [&](int n) {
        for (int i = 0; i < n; ++i) {
            number(c.component(i));
            _out += ' ';
        }
    };
    switch (space->family()) {
    case kColorSpaceDeviceGray:
        components(1);
        _out += stroke ? "G\n" : "g\n";
        break;
    case kColorSpaceDeviceRGB:
        components(3);
        _out += stroke ? "RG\n" : "rg\n";
        break;
    case kColorSpaceDeviceCMYK:
        components(4);
        _out += stroke ? "K\n" : "k\n";
        break;
    case kColorSpaceCalGray:
    case kColorSpaceCalRGB:
    case kColorSpaceLab:
    case kColorSpaceIndexed:
        write_color_space(color, stroke);
        components(static_cast<int>(c.values().size()));
        _out += stroke ? "SC\n" : "sc\n";
        break;
    // These families need SCN or scn; the SC form does not accept them. A Separation tint of 0.5
    // gives a cs line and then "0.5 scn".
    case kColorSpaceICCBase:
    case kColorSpaceSeparation:
    case kColorSpaceDeviceN:
        write_color_space(color, stroke);
        components(static_cast<int>(c.values().size()));
        _out += stroke ? "SCN\n" : "scn\n";
        break;
    case kColorSpacePattern: {
        const auto& pattern = c.pattern_value();
        if (!pattern || !pattern->pattern)
            KV_PDF_RAISE(kWriterStateFunction, kPdfErrorColorSpace);
        const std::string name = realise(pattern->pattern.get(), PDF_NAME(Pattern), "Pt");
        // With a base space the pattern takes its colour from outside: the space is written as a
        // resource and the underlying components precede the pattern name. Without one, the
        // built-in name Pattern is enough and needs no resource.
        if (space->base()) {
            write_color_space(color, stroke);
            for (const float v : pattern->underlying) {
                number(v);
                _out += ' ';
            }
        } else {
            _out += stroke ? "/Pattern CS\n" : "/Pattern cs\n";
        }
        _out += '/';
        _out += pdf_name_syntax(name);
        _out += stroke ? " SCN\n" : " scn\n";
        break;
    }
    default:
        KV_PDF_RAISE(kWriterStateFunction, kPdfErrorColorSpace);
    }
}

namespace {

// The initial value of a carried ExtGState entry and the key that sets it
// (BG and UCR go back through BG2 and UCR2). No value for an entry
// without one (SM, keys of other writers).
struct Initial {
    // May point into the key object given to ext_initial, so it must not be used after that key is
    // gone.
    const char* key;
    // A MuPDF constant, so there is no reference to drop. Null means there is nothing to go back
    // to.
    pdf_obj* value;
};

Initial ext_initial(fz_context* ctx, pdf_obj* key) noexcept
{
    const char* name = pdf_to_name(ctx, key);
    static constexpr const char* kDefaultNamed[] = {"TR", "TR2", "HT", "BG2", "UCR2", "UseBlackPtComp"};
    for (const char* named : kDefaultNamed)
        if (std::strcmp(name, named) == 0)
            return {name, PDF_NAME(Default)};
    // BG and UCR take only functions, so the name Default has to go in through their second forms.
    if (std::strcmp(name, "BG") == 0)
        return {"BG2", PDF_NAME(Default)};
    if (std::strcmp(name, "UCR") == 0)
        return {"UCR2", PDF_NAME(Default)};
    if (std::strcmp(name, "SA") == 0 || std::strcmp(name, "AIS") == 0)
        return {name, PDF_FALSE};
    if (std::strcmp(name, "TK") == 0)
        return {name, PDF_TRUE};
    return {name, nullptr};
}

} // namespace

// Looks at keys, not values. From SM and SA to SA alone the answer is true because SM is gone;
// from SA to a null dictionary it is false, as SA can be set back to false.
bool CPdsContentWriter::lacks_uninitialisable(pdf_obj* was, pdf_obj* now) const
{
    fz_context* ctx = _ctx;
    return fz_guard(ctx, kWriterStateFunction, kPdfErrorUnknown, [&]() noexcept {
        const int len = was ? pdf_dict_len(ctx, was) : 0;
        for (int i = 0; i < len; ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, was, i);
            if (!ext_initial(ctx, key).value && !(now && pdf_dict_get(ctx, now, key)))
                return true;
        }
        return false;
    });
}

// The entries the graphic state has no field for: the new ones, and for
// those in force that the new state lacks, their initial values. A value
// in force with no initial value to go back to (SM or a key of another
// writer's) was set in a q of its own and went with its Q; one still in
// force cannot be undone here: the write-back fails rather than write a
// page that draws differently.
void CPdsContentWriter::write_ext_extras(pdf_obj* d, pdf_obj* was, pdf_obj* now)
{
    // Entries of another document's state are written as their copies.
    if (now)
        now = localise(now);
    fz_context* ctx = _ctx;
    // The guarded body is noexcept and cannot raise, so it notes the loss here and the raise
    // follows once the guard has returned.
    bool lost = false;
    fz_guard(ctx, kWriterStateFunction, kPdfErrorUnknown, [&]() noexcept {
        const int was_len = was ? pdf_dict_len(ctx, was) : 0;
        for (int i = 0; i < was_len; ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, was, i);
            if (now && pdf_dict_get(ctx, now, key))
                continue;
            // The test on initial.key covers a change of spelling: if BG was in force and the new
            // state has BG2, no default is put in. If it has neither, BG2 becomes Default.
            const Initial initial = ext_initial(ctx, key);
            if (!initial.value)
                lost = true;
            else if (!(now && pdf_dict_gets(ctx, now, initial.key)))
                pdf_dict_puts(ctx, d, initial.key, initial.value);
        }
        const int now_len = now ? pdf_dict_len(ctx, now) : 0;
        for (int i = 0; i < now_len; ++i)
            pdf_dict_put(ctx, d, pdf_dict_get_key(ctx, now, i), pdf_dict_get_val(ctx, now, i));
    });
    if (lost)
        KV_PDF_RAISE(kWriterStateFunction, kPdfErrorNotImplemented);
}

// Unlike lacks_uninitialisable this compares values too. SM going from 0.1 to 0.2 gives true; an
// unchanged SM beside a new SA gives false.
bool CPdsContentWriter::sets_uninitialisable(pdf_obj* was, pdf_obj* now) const
{
    fz_context* ctx = _ctx;
    return fz_guard(ctx, kWriterStateFunction, kPdfErrorUnknown, [&]() noexcept {
        const int len = now ? pdf_dict_len(ctx, now) : 0;
        for (int i = 0; i < len; ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, now, i);
            if (ext_initial(ctx, key).value)
                continue;
            pdf_obj* before = was ? pdf_dict_get(ctx, was, key) : nullptr;
            if (!before || pdf_objcmp(ctx, before, pdf_dict_get_val(ctx, now, i)) != 0)
                return true;
        }
        return false;
    });
}

// Gathers the differences in one dictionary for a single gs, which leaves parameters it does not
// name untouched. Fill alpha going from 1 to 0.5 yields a dictionary with ca alone. The intent has
// its own operator and stays out of it.
void CPdsContentWriter::write_ext_gstate(const PdsGraphicState& g)
{
    PdsGraphicState& s = _state.g;
    if (g.rendering_intent != s.rendering_intent) {
        s.rendering_intent = g.rendering_intent;
        _out += '/';
        _out += intent_name(g.rendering_intent);
        _out += " ri\n";
    }
    // The matrix counts only while there is a mask. Masks are compared by pointer, so an equal
    // mask held in another object is written again.
    const bool mask_changed = g.soft_mask != s.soft_mask || (g.soft_mask && !matrix_eq(g.smask_matrix, s.smask_matrix));
    const bool changed = mask_changed || !float_eq(g.fill_alpha, s.fill_alpha) ||
                         !float_eq(g.stroke_alpha, s.stroke_alpha) || g.blend_mode != s.blend_mode ||
                         g.fill_overprint != s.fill_overprint || g.stroke_overprint != s.stroke_overprint ||
                         g.overprint_mode != s.overprint_mode || g.ext_extras != s.ext_extras;
    if (!changed)
        return;
    // An entry without an initial value gets a q of its own, so a later
    // object without it returns to the state before.
    if (g.ext_extras != s.ext_extras && sets_uninitialisable(s.ext_extras.get(), g.ext_extras.get()))
        push();
    // A soft mask lives in the space in force where gs sets it.
    if (mask_changed && g.soft_mask)
        place(g.smask_matrix);
    fz_context* ctx = _ctx;
    pdf_document* pdf = _doc.doc();
    PdfObjPtr dict(
        fz_guard(ctx, kWriterStateFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(ctx, pdf, 8); }));
    pdf_obj* d = dict.get();
    // Both calls stay outside the guard below, as an exception leaving its noexcept body would end
    // the program.
    pdf_obj* mask = g.soft_mask ? localise(g.soft_mask.get()) : nullptr;
    const int mask_num = mask ? indirect_number(mask) : 0;
    fz_guard(ctx, kWriterStateFunction, kPdfErrorUnknown, [&]() noexcept {
        // None switches the old mask off. A mask with an object number is referred to, a direct
        // one is copied; the put_drop calls hand the new reference to the dictionary.
        if (mask_changed) {
            if (!g.soft_mask)
                pdf_dict_put(ctx, d, PDF_NAME(SMask), PDF_NAME(None));
            else if (mask_num > 0)
                pdf_dict_put_drop(ctx, d, PDF_NAME(SMask), pdf_new_indirect(ctx, pdf, mask_num, 0));
            else
                pdf_dict_put_drop(ctx, d, PDF_NAME(SMask), pdf_deep_copy_obj(ctx, mask));
        }
        if (g.blend_mode != s.blend_mode)
            pdf_dict_put_name(ctx, d, PDF_NAME(BM), g.blend_mode.c_str());
        if (!float_eq(g.stroke_alpha, s.stroke_alpha))
            pdf_dict_put_real(ctx, d, PDF_NAME(CA), g.stroke_alpha);
        if (!float_eq(g.fill_alpha, s.fill_alpha))
            pdf_dict_put_real(ctx, d, PDF_NAME(ca), g.fill_alpha);
        if (g.stroke_overprint != s.stroke_overprint)
            pdf_dict_put_bool(ctx, d, PDF_NAME(OP), g.stroke_overprint);
        if (g.fill_overprint != s.fill_overprint)
            pdf_dict_put_bool(ctx, d, PDF_NAME(op), g.fill_overprint);
        if (g.overprint_mode != s.overprint_mode)
            pdf_dict_put_int(ctx, d, PDF_NAME(OPM), g.overprint_mode);
    });
    // Must run before s.ext_extras is overwritten, since the old entries tell which ones need
    // resetting. If it raises, no gs has been written for this state.
    if (g.ext_extras != s.ext_extras)
        write_ext_extras(d, s.ext_extras.get(), g.ext_extras.get());
    s.soft_mask = g.soft_mask;
    s.smask_matrix = g.smask_matrix;
    s.blend_mode = g.blend_mode;
    s.stroke_alpha = g.stroke_alpha;
    s.fill_alpha = g.fill_alpha;
    s.stroke_overprint = g.stroke_overprint;
    s.fill_overprint = g.fill_overprint;
    s.overprint_mode = g.overprint_mode;
    s.ext_extras = g.ext_extras;
    _out += '/';
    _out += pdf_name_syntax(realise(d, PDF_NAME(ExtGState), "GS", false));
    _out += " gs\n";
}
