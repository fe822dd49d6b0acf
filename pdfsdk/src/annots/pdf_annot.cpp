#include "annots/pdf_annot.h"

#include "annots/pdf_annot_classes.h"
#include "annots/pdf_annot_generate.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHiddenFlag = kAnnotFlagHidden;

constexpr std::array<const char*, 26> kSubtypeNames = {
    "Text",      "Link",     "FreeText", "Line",   "Square",      "Circle",         "Polygon",
    "PolyLine",  "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp",         "Caret",
    "Ink",       "Popup",    "FileAttachment", "Sound", "Movie",    "Widget",         "Screen",
    "PrinterMark", "TrapNet", "Watermark", "3D",     "Redact"};

PdfRect quad_box(const PdfQuad& q) noexcept
{
    const float xs[] = {q.tl.x, q.tr.x, q.bl.x, q.br.x};
    const float ys[] = {q.tl.y, q.tr.y, q.bl.y, q.br.y};
    return {*std::min_element(xs, xs + 4), *std::max_element(ys, ys + 4), *std::max_element(xs, xs + 4),
            *std::min_element(ys, ys + 4)};
}

PdfRect normalised(const PdfRect& r) noexcept
{
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right), std::min(r.top, r.bottom)};
}

PdfRect united(const PdfRect& a, const PdfRect& b) noexcept
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The name or string bytes of a value, empty for other kinds.
std::string name_or_string(fz_context* ctx, pdf_obj* value)
{
    return fz_guard(ctx, "CPdfAnnot::appearance_state", kPdfErrorUnknown, [&]() noexcept -> bool {
               return pdf_is_name(ctx, value);
           })
               ? std::string(fz_guard(ctx, "CPdfAnnot::appearance_state", kPdfErrorUnknown,
                                      [&]() noexcept { return pdf_to_name(ctx, value); }))
               : pds_string_bytes(ctx, value);
}

int colour_component(float value)
{
    return num_cast<int>(value * 255.0f + 0.5f);
}

// A colour array: one number gray, three RGB, other lengths black.
PdfRGB colour_of(fz_context* ctx, pdf_obj* array)
{
    float c[3] = {0, 0, 0};
    fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown, [&]() noexcept {
        const int n = pdf_array_len(ctx, array);
        if (n == 1)
            c[0] = c[1] = c[2] = pdf_array_get_real(ctx, array, 0);
        else if (n == 3)
            for (int i = 0; i < 3; ++i)
                c[i] = pdf_array_get_real(ctx, array, i);
    });
    return {colour_component(c[0]), colour_component(c[1]), colour_component(c[2])};
}

} // namespace

CPdfAnnot::CPdfAnnot(CPdfDoc& doc, pdf_obj* dict)
    : _doc(doc)
    , _dict(pdf_keep(dict))
{
    _made_subtype = map_subtype();
}

CPdfAnnot::~CPdfAnnot() = default;

PdfAnnotSubtype CPdfAnnot::subtype_of_name(const char* name) noexcept
{
    for (std::size_t i = 0; name && i < kSubtypeNames.size(); ++i)
        if (std::strcmp(name, kSubtypeNames[i]) == 0)
            return static_cast<PdfAnnotSubtype>(i + 1);
    return kAnnotUnknown;
}

const char* CPdfAnnot::subtype_name(int subtype) noexcept
{
    return subtype >= 1 && subtype <= static_cast<int>(kSubtypeNames.size())
               ? kSubtypeNames[static_cast<std::size_t>(subtype - 1)]
               : "Unknown";
}

bool CPdfAnnot::is_markup_subtype(PdfAnnotSubtype subtype) noexcept
{
    switch (subtype) {
    case kAnnotText: case kAnnotFreeText: case kAnnotLine: case kAnnotSquare: case kAnnotCircle:
    case kAnnotPolygon: case kAnnotPolyLine: case kAnnotHighlight: case kAnnotUnderline:
    case kAnnotSquiggly: case kAnnotStrikeOut: case kAnnotStamp: case kAnnotCaret: case kAnnotInk:
    case kAnnotFileAttachment: case kAnnotSound: case kAnnotRedact:
        return true;
    default:
        return false;
    }
}

CPdsDictionary& CPdfAnnot::dict_wrapper()
{
    CPdsDictionary* dict = as_dictionary(_doc.objects().wrap(_dict.get(), nullptr));
    if (!dict)
        KV_PDF_RAISE("CPdfAnnot::dict_wrapper", kPdfErrorInvalidAnnot);
    return *dict;
}

PdfAnnotSubtype CPdfAnnot::map_subtype()
{
    fz_context* ctx = _doc.ctx();
    const char* name = fz_guard(ctx, "CPdfAnnot::map_subtype", kPdfErrorUnknown, [&]() noexcept -> const char* {
        pdf_obj* value = pdf_dict_get(ctx, _dict.get(), PDF_NAME(Subtype));
        return pdf_is_name(ctx, value) ? pdf_to_name(ctx, value) : nullptr;
    });
    return subtype_of_name(name);
}

bool CPdfAnnot::is_valid()
{
    fz_context* ctx = _doc.ctx();
    return _dict && fz_guard(ctx, "CPdfAnnot::IsValid", kPdfErrorUnknown, [&]() noexcept -> bool {
               return pdf_dict_get(ctx, _dict.get(), PDF_NAME(Rect)) != nullptr;
           });
}

PdfRect CPdfAnnot::get_rect()
{
    fz_context* ctx = _doc.ctx();
    PdfRect out{};
    fz_guard(ctx, "CPdfAnnot::get_rect", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* value = pdf_dict_get(ctx, _dict.get(), PDF_NAME(Rect));
        if (!pdf_is_array(ctx, value))
            return;
        const fz_rect r = pdf_to_rect(ctx, value);
        out = normalised({r.x0, r.y1, r.x1, r.y0});
    });
    return out;
}

void CPdfAnnot::set_rect(const PdfRect& rect)
{
    fz_context* ctx = _doc.ctx();
    const PdfRect r = normalised(rect);
    PdfObjPtr array = pds_new_array(ctx, _doc.doc());
    fz_guard(ctx, "CPdfAnnot::set_rect", kPdfErrorUnknown, [&]() noexcept {
        for (float v : {r.left, r.bottom, r.right, r.top})
            pdf_array_push_real(ctx, array.get(), v);
    });
    dict_wrapper().set_element("Rect", array.get());
}

int CPdfAnnot::get_flags()
{
    fz_context* ctx = _doc.ctx();
    return fz_guard(ctx, "CPdfAnnot::GetFlags", kPdfErrorUnknown,
                    [&]() noexcept { return pdf_dict_get_int(ctx, _dict.get(), PDF_NAME(F)); });
}

void CPdfAnnot::set_flags(int flags)
{
    PdfObjPtr value = pds_new_int(_doc.ctx(), flags);
    dict_wrapper().set_element("F", value.get());
}

std::vector<float> CPdfAnnot::quad_numbers()
{
    fz_context* ctx = _doc.ctx();
    std::vector<float> out;
    pdf_obj* array = fz_guard(ctx, "CPdfAnnot::get_quad", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_dict_get(ctx, _dict.get(), PDF_NAME(QuadPoints));
        return pdf_is_array(ctx, value) ? pdf_resolve_indirect_chain(ctx, value) : nullptr;
    });
    if (!array)
        return out;
    const int n = fz_guard(ctx, "CPdfAnnot::get_quad", kPdfErrorUnknown,
                           [&]() noexcept { return pdf_array_len(ctx, array); });
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    fz_guard(ctx, "CPdfAnnot::get_quad", kPdfErrorUnknown, [&]() noexcept {
        for (int i = 0; i < n; ++i)
            out[static_cast<std::size_t>(i)] = pdf_array_get_real(ctx, array, i);
    });
    return out;
}

int CPdfAnnot::get_num_quads()
{
    fz_context* ctx = _doc.ctx();
    const bool has = fz_guard(ctx, "CPdfAnnot::get_num_quads", kPdfErrorUnknown, [&]() noexcept -> bool {
        return pdf_is_array(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(QuadPoints)));
    });
    return has ? static_cast<int>(quad_numbers().size() / 8) : 1;
}

PdfQuad CPdfAnnot::get_quad(int index)
{
    const std::vector<float> n = quad_numbers();
    if (index >= 0 && n.size() >= 8 * (static_cast<std::size_t>(index) + 1)) {
        const float* q = n.data() + 8 * static_cast<std::size_t>(index);
        return {{q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}};
    }
    const PdfRect r = get_rect();
    return {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
}

void CPdfAnnot::write_quads_rect(const PdfRect* base)
{
    const std::vector<float> n = quad_numbers();
    const std::size_t whole = n.size() / 8;
    if (whole == 0 && !base)
        return;
    PdfRect out{};
    bool any = false;
    if (base) {
        out = normalised(*base);
        any = true;
    }
    for (std::size_t k = 0; k < whole; ++k) {
        const float* q = n.data() + 8 * k;
        const PdfRect box = quad_box({{q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}});
        out = any ? united(out, box) : box;
        any = true;
    }
    set_rect(out);
}

void CPdfAnnot::add_quad(const PdfQuad& quad)
{
    fz_context* ctx = _doc.ctx();
    const bool has_rect = fz_guard(ctx, "CPdfAnnot::add_quad", kPdfErrorUnknown, [&]() noexcept -> bool {
        return pdf_is_array(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(Rect)));
    });
    const PdfRect old = get_rect();
    CPdsDictionary& dict = dict_wrapper();
    CPdsArray* array = as_array(dict.element("QuadPoints"));
    if (!array) {
        PdfObjPtr fresh = pds_new_array(ctx, _doc.doc());
        dict.set_element("QuadPoints", fresh.get());
        array = as_array(dict.element("QuadPoints"));
        if (!array)
            KV_PDF_RAISE("CPdfAnnot::add_quad", kPdfErrorUnknown);
    }
    for (float v : {quad.tl.x, quad.tl.y, quad.tr.x, quad.tr.y, quad.bl.x, quad.bl.y, quad.br.x, quad.br.y}) {
        PdfObjPtr number = pds_new_real(ctx, v);
        array->insert_element(array->count(), number.get());
    }
    write_quads_rect(has_rect ? &old : nullptr);
}

void CPdfAnnot::remove_quad(int index)
{
    if (index < 0)
        KV_PDF_RAISE("CPdfAnnot::remove_quad", kPdfErrorIndexOutOfBounds);
    fz_context* ctx = _doc.ctx();
    const bool has_rect = fz_guard(ctx, "CPdfAnnot::remove_quad", kPdfErrorUnknown, [&]() noexcept -> bool {
        return pdf_is_array(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(Rect)));
    });
    const PdfRect old = get_rect();
    CPdsArray* array = as_array(dict_wrapper().element("QuadPoints"));
    const std::size_t first = 8 * static_cast<std::size_t>(index);
    if (!array || static_cast<std::size_t>(array->count()) <= first)
        return;
    for (int i = 0; i < 8 && static_cast<std::size_t>(array->count()) > first; ++i)
        array->remove_element(static_cast<int>(first));
    write_quads_rect(has_rect ? &old : nullptr);
}

bool CPdfAnnot::point_in(const PdfPoint& point)
{
    const int n = get_num_quads();
    for (int k = 0; k < n; ++k) {
        const PdfRect box = quad_box(get_quad(k));
        if (box.left <= point.x && point.x <= box.right && box.bottom <= point.y && point.y <= box.top)
            return true;
    }
    return false;
}

bool CPdfAnnot::rect_in(const PdfRect& rect)
{
    // An inverted rectangle is the same area: matching it at once would
    // select whatever annotation comes first.
    const PdfRect r = normalised(rect);
    const float target = 0.9f * (r.top - r.bottom) * (r.right - r.left);
    if (target <= 0)
        return false;
    const int n = get_num_quads();
    for (int k = 0; k < n; ++k) {
        const PdfRect box = quad_box(get_quad(k));
        const float w = std::min(box.right, r.right) - std::max(box.left, r.left);
        const float h = std::min(box.top, r.top) - std::max(box.bottom, r.bottom);
        if (w > 0 && h > 0 && w * h >= target)
            return true;
    }
    return false;
}

int CPdfAnnot::count_point_hits(const PdfPoint& point)
{
    int hits = 0;
    const int n = get_num_quads();
    for (int k = 0; k < n; ++k) {
        const PdfRect box = quad_box(get_quad(k));
        hits += box.left <= point.x && point.x <= box.right && box.bottom <= point.y && point.y <= box.top;
    }
    return hits;
}

int CPdfAnnot::count_rect_hits(const PdfRect& rect)
{
    const PdfRect r = normalised(rect);
    int hits = 0;
    const int n = get_num_quads();
    for (int k = 0; k < n; ++k) {
        const PdfRect box = quad_box(get_quad(k));
        const float w = std::min(box.right, r.right) - std::max(box.left, r.left);
        const float h = std::min(box.top, r.top) - std::max(box.bottom, r.bottom);
        hits += w > 0 && h > 0;
    }
    return hits;
}

void CPdfAnnot::emit_change(PdfEventType type)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(&_doc);
    event->set_object(&dict_wrapper());
    CPdfSDK::instance().emit_event(std::move(event));
}

void CPdfAnnot::op_notify_will_change(const char16_t* key)
{
    if (!key)
        KV_PDF_RAISE("CPdfAnnot::NotifyWillChange", kPdfErrorMalformedInput);
    emit_change(kEventAnnotWillChange);
}

void CPdfAnnot::op_notify_did_change(const char16_t* key, int status)
{
    if (!key)
        KV_PDF_RAISE("CPdfAnnot::NotifyDidChange", kPdfErrorMalformedInput);
    emit_change(kEventAnnotDidChange);
    if (status == 0)
        refresh_appearance();
}

bool CPdfAnnot::refresh_appearance()
{
    return generate_annot_appearance(_doc, _dict.get(), _made_subtype);
}

void CPdfAnnot::generate_missing_appearance()
{
    fz_context* ctx = _doc.ctx();
    const bool needed = fz_guard(ctx, "CPdfAnnot::CPdfAnnot", kPdfErrorUnknown, [&]() noexcept -> bool {
        pdf_obj* normal = pdf_dict_getl(ctx, _dict.get(), PDF_NAME(AP), PDF_NAME(N), nullptr);
        const bool has = pdf_is_stream(ctx, normal) || pdf_is_dict(ctx, normal);
        return !has && (pdf_dict_get_int(ctx, _dict.get(), PDF_NAME(F)) & kHiddenFlag) == 0;
    });
    if (needed)
        generate_annot_appearance(_doc, _dict.get(), _made_subtype);
}

std::string CPdfAnnot::appearance_state(pdf_obj* states)
{
    fz_context* ctx = _doc.ctx();
    auto entry = [&](pdf_obj* dict, pdf_obj* key) {
        return fz_guard(ctx, "CPdfAnnot::appearance_state", kPdfErrorUnknown,
                        [&]() noexcept { return pdf_dict_get(ctx, dict, key); });
    };
    std::string state = name_or_string(ctx, entry(_dict.get(), PDF_NAME(AS)));
    if (!state.empty())
        return state;
    state = name_or_string(ctx, entry(_dict.get(), PDF_NAME(V)));
    if (state.empty()) {
        pdf_obj* parent = entry(_dict.get(), PDF_NAME(Parent));
        if (fz_guard(ctx, "CPdfAnnot::appearance_state", kPdfErrorUnknown,
                     [&]() noexcept -> bool { return pdf_is_dict(ctx, parent); }))
            state = name_or_string(ctx, entry(parent, PDF_NAME(V)));
    }
    const bool known = !state.empty() && fz_guard(ctx, "CPdfAnnot::appearance_state", kPdfErrorUnknown,
                                                  [&]() noexcept -> bool {
                                                      return pdf_dict_gets(ctx, states, state.c_str()) != nullptr;
                                                  });
    return known ? state : "Off";
}

CPdsStream* CPdfAnnot::get_appearance_stream(int mode)
{
    fz_context* ctx = _doc.ctx();
    const char* key = mode == kAppearanceDown ? "D" : mode == kAppearanceRollover ? "R" : "N";
    // Entries stay references: MuPDF tells a stream only by its number.
    pdf_obj* entry = fz_guard(ctx, "CPdfAnnot::get_appearance_stream", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* ap = pdf_dict_get(ctx, _dict.get(), PDF_NAME(AP));
        if (!pdf_is_dict(ctx, ap))
            return nullptr;
        pdf_obj* value = pdf_dict_gets(ctx, ap, key);
        return value ? value : pdf_dict_get(ctx, ap, PDF_NAME(N));
    });
    if (!entry)
        return nullptr;
    const int kind = fz_guard(ctx, "CPdfAnnot::get_appearance_stream", kPdfErrorUnknown, [&]() noexcept -> int {
        return pdf_is_stream(ctx, entry) ? 1 : pdf_is_dict(ctx, entry) ? 2 : 0;
    });
    if (kind == 2) {
        pdf_obj* states = fz_guard(ctx, "CPdfAnnot::get_appearance_stream", kPdfErrorUnknown,
                                   [&]() noexcept { return pdf_resolve_indirect_chain(ctx, entry); });
        const std::string state = appearance_state(states);
        entry = fz_guard(ctx, "CPdfAnnot::get_appearance_stream", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* value = pdf_dict_gets(ctx, states, state.c_str());
            return pdf_is_stream(ctx, value) ? value : nullptr;
        });
    } else if (kind == 0) {
        entry = nullptr;
    }
    return entry ? as_stream(_doc.objects().wrap(entry, nullptr)) : nullptr;
}

void CPdfAnnot::set_appearance_stream(CPdsStream& stream, int mode)
{
    if (stream.id() == 0)
        KV_PDF_RAISE("CPdfAnnot::SetAppearanceFromXObject", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    CPdsDictionary& dict = dict_wrapper();
    CPdsDictionary* ap = as_dictionary(dict.element("AP"));
    if (!ap || ap->stream()) {
        PdfObjPtr fresh = pds_new_dict(ctx, _doc.doc());
        dict.set_element("AP", fresh.get());
        ap = as_dictionary(dict.element("AP"));
        if (!ap)
            KV_PDF_RAISE("CPdfAnnot::SetAppearanceFromXObject", kPdfErrorUnknown);
    }
    const char* key = mode == kAppearanceRollover ? "R" : mode == kAppearanceDown ? "D" : "N";
    PdfObjPtr ref = pds_new_reference(ctx, _doc.doc(), stream.id(), stream.gen());
    ap->set_element(key, ref.get());
}

void CPdfAnnot::throw_malformed(const char* function)
{
    KV_PDF_RAISE(function, kPdfErrorMalformedInput);
}

void CPdfAnnot::read_appearance(PdfAnnotAppearance& out)
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* dict = _dict.get();
    auto get = [&](pdf_obj* from, pdf_obj* key) {
        return fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown,
                        [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, from, key)); });
    };
    auto is = [&](pdf_obj* value, int kind) {
        return fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown, [&]() noexcept -> bool {
            return kind == 0 ? pdf_is_array(ctx, value) : kind == 1 ? pdf_is_dict(ctx, value) : pdf_is_number(ctx, value);
        });
    };
    auto number = [&](pdf_obj* value) {
        return fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown, [&]() noexcept { return pdf_to_real(ctx, value); });
    };
    if (pdf_obj* c = get(dict, PDF_NAME(C)); is(c, 0))
        out.border_color = colour_of(ctx, c);
    if (pdf_obj* ic = get(dict, PDF_NAME(IC)); is(ic, 0))
        out.fill_color = colour_of(ctx, ic);
    if (pdf_obj* mk = get(dict, PDF_NAME(MK)); is(mk, 1)) {
        if (pdf_obj* bg = get(mk, PDF_NAME(BG)); is(bg, 0))
            out.fill_color = colour_of(ctx, bg);
        pdf_obj* bc = get(mk, PDF_NAME(BC));
        out.border_color = is(bc, 0) ? colour_of(ctx, bc) : PdfRGB{0, 0, 0};
    }
    if (pdf_obj* border = get(dict, PDF_NAME(Border)); is(border, 0)) {
        const int n = fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown,
                               [&]() noexcept { return pdf_array_len(ctx, border); });
        if (n >= 3) {
            pdf_obj* w = fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown,
                                  [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, border, 2)); });
            out.border_width = is(w, 2) ? number(w) : 0;
        }
        if (n >= 4)
            out.border = kBorderDashed;
    }
    if (pdf_obj* bs = get(dict, PDF_NAME(BS)); is(bs, 1)) {
        if (pdf_obj* w = get(bs, PDF_NAME(W)); is(w, 2) && number(w) > 0)
            out.border_width = number(w);
        const std::string style = name_or_string(ctx, get(bs, PDF_NAME(S)));
        if (style == "D")
            out.border = kBorderDashed;
        else if (style == "B")
            out.border = kBorderBeveled;
        else if (style == "I")
            out.border = kBorderInset;
        else if (style == "U")
            out.border = kBorderUnderline;
    }
    // A present CA of 0 is full transparency, not "unset".
    if (pdf_obj* ca = get(dict, PDF_NAME(CA)); is(ca, 2))
        out.opacity = std::clamp(number(ca), 0.0f, 1.0f);
    const std::string da = pds_string_bytes(ctx, get(dict, PDF_NAME(DA)));
    if (!da.empty()) {
        float size = 0;
        fz_var(size);
        fz_guard(ctx, "CPdfAnnot::GetAppearance", kPdfErrorUnknown, [&]() noexcept {
            const char* font = nullptr;
            int n = 0;
            float colour[4] = {0, 0, 0, 0};
            // A malformed string gives no size rather than a failure.
            fz_try(ctx) { pdf_parse_default_appearance(ctx, da.c_str(), &font, &size, &n, colour); }
            fz_catch(ctx) { size = 0; }
        });
        if (size > 0)
            out.font_size = size;
    }
    if (pdf_obj* q = get(dict, PDF_NAME(Q)); is(q, 2)) {
        const int align = static_cast<int>(number(q));
        if (align == 1)
            out.text_align = kTextAlignmentCenter;
        else if (align == 2)
            out.text_align = kTextAlignmentRight;
    }
}

void CPdfAnnot::op_get_bbox(PdfRect* bbox)
{
    if (!bbox)
        KV_PDF_RAISE("CPdfAnnot::GetBBox", kPdfErrorMalformedInput);
    *bbox = get_rect();
}

bool CPdfAnnot::op_point_in(const PdfPoint* point)
{
    if (!point)
        KV_PDF_RAISE("CPdfAnnot::PointInAnnot", kPdfErrorMalformedInput);
    return point_in(*point);
}

bool CPdfAnnot::op_rect_in(const PdfRect* rect)
{
    if (!rect)
        KV_PDF_RAISE("CPdfAnnot::RectInAnnot", kPdfErrorMalformedInput);
    return rect_in(*rect);
}

PdsStream* CPdfAnnot::op_get_appearance_xobject(PdfAnnotAppearanceMode mode)
{
    return get_appearance_stream(mode);
}

bool CPdfAnnot::op_set_appearance_from_xobject(PdsStream* xobj, PdfAnnotAppearanceMode mode)
{
    CPdsStream* stream = xobj ? as_stream(pds_object_from_handle(xobj)) : nullptr;
    if (!stream || &stream->registry() != &_doc.objects())
        KV_PDF_RAISE("CPdfAnnot::SetAppearanceFromXObject", kPdfErrorMalformedInput);
    set_appearance_stream(*stream, mode);
    return true;
}

PdsDictionary* CPdfAnnot::op_get_object()
{
    return &dict_wrapper();
}

void CPdfAnnot::op_get_quad(int index, PdfQuad* quad, const char* function)
{
    if (!quad)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    *quad = get_quad(index);
}

bool CPdfAnnot::op_add_quad(const PdfQuad* quad, const char* function)
{
    if (!quad)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    add_quad(*quad);
    return true;
}

bool CPdfAnnot::op_remove_quad(int index)
{
    remove_quad(index);
    return true;
}

CPdfAnnot* annot_from_handle(PdfAnnot* handle) noexcept
{
    return dynamic_cast<CPdfAnnot*>(handle);
}

std::unique_ptr<CPdfAnnot> make_annot(CPdfDoc& doc, pdf_obj* dict)
{
    fz_context* ctx = doc.ctx();
    const char* name = fz_guard(ctx, "CPdfDoc::get_annot_from_object", kPdfErrorUnknown, [&]() noexcept -> const char* {
        pdf_obj* value = pdf_dict_get(ctx, dict, PDF_NAME(Subtype));
        return pdf_is_name(ctx, value) ? pdf_to_name(ctx, value) : nullptr;
    });
    switch (CPdfAnnot::subtype_of_name(name)) {
    case kAnnotLink:
        return std::make_unique<CPdfLinkAnnot>(doc, dict);
    case kAnnotText:
        return std::make_unique<CPdfTextAnnot>(doc, dict);
    case kAnnotHighlight: case kAnnotUnderline: case kAnnotSquiggly: case kAnnotStrikeOut:
        return std::make_unique<CPdfTextMarkupAnnot>(doc, dict);
    case kAnnotWidget:
        return std::make_unique<CPdfWidgetAnnot>(doc, dict);
    default:
        return std::make_unique<CPdfPlainAnnot>(doc, dict);
    }
}
