/*
 * Reads PDF colour-space objects into a chain of spaces and converts component values down that
 * chain to RGB. Loading checks one level at a time, recurses into the base or alternate under one
 * shared guard, and gathers the result in Parts before a space is built from it. Conversion
 * follows the same links: a level turns its values into values of its base until a level with _fz
 * set hands them to MuPDF. A MuPDF failure while loading raises the colour-space error; one while
 * converting comes back as false.
 */
#include "content/pdf_color_space.h"

#include "content/pdf_color.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

// The base context is looked up at drop time, so PdfFunctionPtr carries no context of its own.
void PdfFunctionDrop::operator()(pdf_function* function) const noexcept
{
    pdf_drop_function(CPsFzContext::base(), function);
}

namespace {

constexpr const char* kLoad = "CPdfColorSpace::load";
constexpr int kBadSpace = kPdfErrorColorSpace;
// Pattern over Indexed over DeviceN over ICCBased over its alternate is
// the deepest sound nesting; a little room for alternates of alternates.
constexpr int kMaxSpaceNesting = 8;
// Also bounds the lookup table: at most 256 entries, each of at most FZ_MAX_COLORS bytes.
constexpr int kMaxHival = 255;

fz_context* ctx()
{
    return CPsFzContext::base();
}

// Follows references to the end of the chain. The result is borrowed, so callers here never drop
// it.
pdf_obj* resolved(pdf_obj* obj)
{
    fz_context* c = ctx();
    return fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_resolve_indirect_chain(c, obj); });
}

// What one colour-space entry is; all borrowed from the object.
struct Shape {
    bool is_name = false;
    bool is_array = false;
    bool is_dict = false;
    bool is_stream = false;
    bool is_int = false;
    bool is_number = false;
    bool is_string = false;
    int length = 0; // of an array
};

// Runs all the type tests under one guard, so the callers can branch on plain flags. A whole
// number sets both is_int and is_number, a real just is_number.
Shape shape_of(pdf_obj* obj)
{
    fz_context* c = ctx();
    Shape shape;
    fz_guard(c, kLoad, kBadSpace, [&]() noexcept {
        shape.is_name = pdf_is_name(c, obj);
        shape.is_array = pdf_is_array(c, obj);
        shape.is_dict = pdf_is_dict(c, obj);
        shape.is_stream = pdf_is_stream(c, obj);
        shape.is_int = pdf_is_int(c, obj);
        shape.is_number = pdf_is_number(c, obj);
        shape.is_string = pdf_is_string(c, obj);
        shape.length = shape.is_array ? pdf_array_len(c, obj) : 0;
    });
    return shape;
}

// As stored: MuPDF knows a stream only by its reference.
pdf_obj* stored_element(pdf_obj* array, int index)
{
    fz_context* c = ctx();
    return fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_array_get(c, array, index); });
}

pdf_obj* element(pdf_obj* array, int index)
{
    return resolved(stored_element(array, index));
}

// Also works on a stream reference, where MuPDF searches the stream's dictionary; the ICCBased
// branch of load relies on this. An absent key gives null.
pdf_obj* space_entry(pdf_obj* dict, const char* key)
{
    fz_context* c = ctx();
    return resolved(fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_dict_gets(c, dict, key); }));
}

std::string name_of(pdf_obj* name)
{
    fz_context* c = ctx();
    const char* text = fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_to_name(c, name); });
    return text ? text : "";
}

float number_of(pdf_obj* number)
{
    fz_context* c = ctx();
    return fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_to_real(c, number); });
}

int int_of(pdf_obj* number)
{
    fz_context* c = ctx();
    return fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_to_int(c, number); });
}

// The family a name stands for; the inline-image abbreviations and the
// obsolete CalCMYK (read as DeviceCMYK) included.
PdfColorSpaceFamily family_of(std::string_view name) noexcept
{
    struct Row {
        std::string_view name;
        PdfColorSpaceFamily family;
    };
    static constexpr Row kRows[] = {
        {"DeviceGray", kColorSpaceDeviceGray}, {"G", kColorSpaceDeviceGray},
        {"DeviceRGB", kColorSpaceDeviceRGB},   {"RGB", kColorSpaceDeviceRGB},
        {"DeviceCMYK", kColorSpaceDeviceCMYK}, {"CMYK", kColorSpaceDeviceCMYK},
        {"CalCMYK", kColorSpaceDeviceCMYK},    {"CalGray", kColorSpaceCalGray},
        {"CalRGB", kColorSpaceCalRGB},         {"Lab", kColorSpaceLab},
        {"ICCBased", kColorSpaceICCBase},      {"Separation", kColorSpaceSeparation},
        {"DeviceN", kColorSpaceDeviceN},       {"Indexed", kColorSpaceIndexed},
        {"I", kColorSpaceIndexed},             {"Pattern", kColorSpacePattern},
    };
    // The match is exact and case-sensitive. A name without a row becomes kColorSpaceUnknown,
    // which load refuses in its default case.
    for (const Row& row : kRows)
        if (row.name == name)
            return row.family;
    return kColorSpaceUnknown;
}

// Families that may not serve as the alternate of ICCBased, Separation or DeviceN. Indexed tests
// its own base separately, because it does accept Separation and DeviceN.
bool is_special(PdfColorSpaceFamily family) noexcept
{
    return family == kColorSpaceSeparation || family == kColorSpaceDeviceN || family == kColorSpaceIndexed ||
           family == kColorSpacePattern;
}

// A /Range of 2 * count numbers, or fallback when the entry is absent.
std::vector<float> read_range(pdf_obj* dict, int count, std::vector<float> fallback)
{
    pdf_obj* range = space_entry(dict, "Range");
    if (!range)
        return fallback;
    const Shape shape = shape_of(range);
    // The count must match exactly: Lab passes 2 and needs four numbers, ICCBased with three
    // components needs six.
    if (!shape.is_array || shape.length != 2 * count)
        KV_PDF_RAISE(kLoad, kBadSpace);
    std::vector<float> values;
    for (int i = 0; i < shape.length; ++i) {
        pdf_obj* value = element(range, i);
        if (!shape_of(value).is_number)
            KV_PDF_RAISE(kLoad, kBadSpace);
        values.push_back(number_of(value));
    }
    // Each minimum must not exceed its maximum, because default_color and to_rgb pass the pairs to
    // std::clamp, which is undefined for reversed bounds. The negated test refuses NaN as well;
    // equal bounds pass.
    for (std::size_t i = 0; i < values.size(); i += 2)
        if (!(values[i] <= values[i + 1]))
            KV_PDF_RAISE(kLoad, kBadSpace);
    return values;
}

// At most size bytes of a string or the decoded data of a stream; a table
// shorter than its entries is padded with 0, as MuPDF reads it.
std::vector<unsigned char> read_lookup(pdf_obj* lookup, std::size_t size)
{
    fz_context* c = ctx();
    std::vector<unsigned char> table(size, 0);
    const Shape shape = shape_of(lookup);
    if (shape.is_string) {
        fz_guard(c, kLoad, kBadSpace, [&]() noexcept {
            const std::size_t length = std::min(size, pdf_to_str_len(c, lookup));
            std::memcpy(table.data(), pdf_to_str_buf(c, lookup), length);
        });
    } else if (shape.is_stream) {
        // Read only what the table needs: the stream may decode to far more.
        unsigned char* data = table.data();
        // MuPDF reports errors by longjmp, which skips destructors, so the callback holds plain
        // pointers and the vector stays outside it.
        fz_guard(c, kLoad, kBadSpace, [&]() noexcept {
            fz_stream* stream = nullptr;
            // Assigned inside fz_try and read in fz_always, so it has to be marked to keep its
            // value across the longjmp.
            fz_var(stream);
            fz_try(c)
            {
                stream = pdf_open_stream(c, lookup);
                // A short read needs no handling: the bytes not reached are still 0 from the
                // table's construction.
                fz_read(c, stream, data, size);
            }
            fz_always(c) { fz_drop_stream(c, stream); }
            // Passes the error on to the surrounding fz_guard once the stream has been dropped.
            fz_catch(c) { fz_rethrow(c); }
        });
    } else {
        KV_PDF_RAISE(kLoad, kBadSpace);
    }
    return table;
}

// The caller owns the returned function; load puts it straight into parts.tint.
pdf_function* load_function(pdf_obj* function, int in, int out)
{
    fz_context* c = ctx();
    return fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return pdf_load_function(c, function, in, out); });
}

} // namespace

// Working state of one load call. If a later check raises, the members release whatever was
// already loaded, and no half-built space gets out. fz is a plain pointer because it is borrowed
// from MuPDF.
struct CPdfColorSpace::Parts {
    PdfObjPtr obj;
    PdfColorSpaceFamily family = kColorSpaceUnknown;
    int n = 0;
    fz_colorspace* fz = nullptr;
    PdfFunctionPtr tint;
    std::shared_ptr<CPdfColorSpace> base;
    std::vector<float> range;
    int hival = 0;
    std::vector<unsigned char> lookup;
};

// Checks nothing itself and relies on load for the invariant to_rgb needs: a space has either fz
// or a base, except a Pattern without a base, which has neither.
CPdfColorSpace::CPdfColorSpace(Parts parts)
    : _obj(std::move(parts.obj))
    , _family(parts.family)
    , _n(parts.n)
    , _fz(parts.fz)
    , _tint(std::move(parts.tint))
    , _base(std::move(parts.base))
    , _range(std::move(parts.range))
    , _hival(parts.hival)
    , _lookup(std::move(parts.lookup))
{
}

CPdfColorSpace::~CPdfColorSpace() = default;

std::shared_ptr<CPdfColorSpace> CPdfColorSpace::load(pdf_obj* obj)
{
    // One guard serves the whole recursion, so the cycle and depth checks span all nested spaces.
    CPsWalkGuard guard(kMaxSpaceNesting + 1);
    return load(obj, guard);
}

std::shared_ptr<CPdfColorSpace> CPdfColorSpace::load(pdf_obj* obj, CPsWalkGuard& guard)
{
    pdf_obj* space = resolved(obj);
    if (!space)
        KV_PDF_RAISE(kLoad, kBadSpace);
    const Shape shape = shape_of(space);
    // An empty array is refused here, so element 0 can be read below. Only arrays go through the
    // cycle check: a name contains no other space and may properly occur more than once.
    if (!shape.is_name && !(shape.is_array && shape.length >= 1))
        KV_PDF_RAISE(kLoad, kBadSpace);
    // A space that contains itself, through references, is met again.
    if (shape.is_array && !guard.first_visit(space))
        KV_PDF_RAISE(kLoad, kBadSpace);
    if (guard.depth() >= kMaxSpaceNesting)
        KV_PDF_RAISE(kLoad, kBadSpace);
    // Held until this call returns, so the nested load calls below count as one level deeper.
    const auto level = guard.descend();

    Parts parts;
    // Keeps obj as it was passed, which may be a reference, and not the resolved space.
    parts.obj = pdf_keep(obj);
    pdf_obj* family_name = shape.is_name ? space : element(space, 0);
    if (!family_name || !shape_of(family_name).is_name)
        KV_PDF_RAISE(kLoad, kBadSpace);
    // The temporary string lives until the end of the statement and family_of returns an enum
    // value, so no view outlives its text.
    parts.family = family_of(name_of(family_name));
    // A bare name counts as length 1. The same length tests therefore refuse a lone /Lab or
    // /Indexed and accept a lone /Pattern.
    const int length = shape.is_array ? shape.length : 1;
    fz_context* c = ctx();

    switch (parts.family) {
    case kColorSpaceDeviceGray:
    case kColorSpaceCalGray:
    case kColorSpaceDeviceRGB:
    case kColorSpaceCalRGB:
    case kColorSpaceDeviceCMYK: {
        // CalGray and CalRGB must bring a dictionary, but its entries are not read. CalCMYK has
        // already become DeviceCMYK and needs none.
        const bool cal = parts.family == kColorSpaceCalGray || parts.family == kColorSpaceCalRGB;
        if (cal && (length < 2 || !shape_of(element(space, 1)).is_dict))
            KV_PDF_RAISE(kLoad, kBadSpace);
        // Without an ICC engine MuPDF reads the calibrated spaces as their
        // device spaces, and so does the conversion here.
        parts.fz = fz_guard(c, kLoad, kBadSpace, [&]() noexcept {
            switch (parts.family) {
            case kColorSpaceDeviceGray:
            case kColorSpaceCalGray:
                return fz_device_gray(c);
            case kColorSpaceDeviceCMYK:
                return fz_device_cmyk(c);
            default:
                return fz_device_rgb(c);
            }
        });
        parts.n = fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return fz_colorspace_n(c, parts.fz); });
        break;
    }
    case kColorSpaceLab: {
        pdf_obj* dict = length >= 2 ? element(space, 1) : nullptr;
        if (!dict || !shape_of(dict).is_dict)
            KV_PDF_RAISE(kLoad, kBadSpace);
        const std::vector<float> ab = read_range(dict, 2, {-100.0f, 100.0f, -100.0f, 100.0f});
        // L gets a fixed 0..100 in front of the a and b pairs, so component_range can index all
        // three alike. A /Range of [-50 60 -70 80] gives {0, 100, -50, 60, -70, 80}.
        parts.range = {0.0f, 100.0f, ab[0], ab[1], ab[2], ab[3]};
        parts.fz = fz_guard(c, kLoad, kBadSpace, [&]() noexcept { return fz_device_lab(c); });
        parts.n = 3;
        break;
    }
    case kColorSpaceICCBase: {
        // Taken unresolved, because the stream test needs the reference.
        pdf_obj* stream = length >= 2 ? stored_element(space, 1) : nullptr;
        if (!stream || !shape_of(stream).is_stream)
            KV_PDF_RAISE(kLoad, kBadSpace);
        pdf_obj* count = space_entry(stream, "N");
        if (!count || !shape_of(count).is_int)
            KV_PDF_RAISE(kLoad, kBadSpace);
        parts.n = int_of(count);
        // These are the counts with a device space to fall back on, and they fit the four-element
        // buffer in to_rgb.
        if (parts.n != 1 && parts.n != 3 && parts.n != 4)
            KV_PDF_RAISE(kLoad, kBadSpace);
        std::vector<float> unit;
        for (int i = 0; i < parts.n; ++i)
            unit.insert(unit.end(), {0.0f, 1.0f});
        parts.range = read_range(stream, parts.n, std::move(unit));
        // MuPDF has no ICC engine here: colours convert through the
        // alternate, or the device space with as many components.
        if (pdf_obj* alternate = space_entry(stream, "Alternate")) {
            parts.base = load(alternate, guard);
            // The counts must agree, since to_rgb hands its values to the alternate one for one.
            if (is_special(parts.base->family()) || parts.base->num_comps() != parts.n)
                KV_PDF_RAISE(kLoad, kBadSpace);
        } else {
            pdf_obj* device = parts.n == 1   ? PDF_NAME(DeviceGray)
                              : parts.n == 3 ? PDF_NAME(DeviceRGB)
                                             : PDF_NAME(DeviceCMYK);
            parts.base = load(device, guard);
        }
        break;
    }
    case kColorSpaceIndexed: {
        if (length != 4)
            KV_PDF_RAISE(kLoad, kBadSpace);
        // The base is loaded before the table, whose size depends on the base's component count.
        parts.base = load(element(space, 1), guard);
        if (parts.base->family() == kColorSpaceIndexed || parts.base->family() == kColorSpacePattern)
            KV_PDF_RAISE(kLoad, kBadSpace);
        pdf_obj* hival = element(space, 2);
        if (!hival || !shape_of(hival).is_number)
            KV_PDF_RAISE(kLoad, kBadSpace);
        // Some writers give a whole number as a real ("255.0").
        const float high = number_of(hival);
        // 255.0 passes; 2.5, -1 and 256 are refused. Written as a negation, the test also refuses
        // NaN.
        if (!(high >= 0.0f && high <= kMaxHival) || high != std::floor(high))
            KV_PDF_RAISE(kLoad, kBadSpace);
        parts.hival = static_cast<int>(high);
        // Left unresolved because the table may be a stream as well as a string.
        pdf_obj* lookup = stored_element(space, 3);
        if (!lookup)
            KV_PDF_RAISE(kLoad, kBadSpace);
        // One byte per base component for indices 0 to hival: hival 255 over DeviceRGB gives 256 *
        // 3 = 768 bytes. to_rgb reads the table without a bounds check and relies on this size.
        const std::size_t size =
            static_cast<std::size_t>(parts.hival + 1) * static_cast<std::size_t>(parts.base->num_comps());
        parts.lookup = read_lookup(lookup, size);
        parts.n = 1;
        break;
    }
    case kColorSpaceSeparation:
    case kColorSpaceDeviceN: {
        const bool separation = parts.family == kColorSpaceSeparation;
        // DeviceN may carry a fifth element, which is accepted but not read.
        if (separation ? length != 4 : (length != 4 && length != 5))
            KV_PDF_RAISE(kLoad, kBadSpace);
        pdf_obj* names = element(space, 1);
        if (!names)
            KV_PDF_RAISE(kLoad, kBadSpace);
        const Shape names_shape = shape_of(names);
        if (separation) {
            if (!names_shape.is_name)
                KV_PDF_RAISE(kLoad, kBadSpace);
            parts.n = 1;
        } else {
            // The upper limit keeps a colour within the FZ_MAX_COLORS buffers that to_rgb fills.
            if (!names_shape.is_array || names_shape.length < 1 || names_shape.length > FZ_MAX_COLORS)
                KV_PDF_RAISE(kLoad, kBadSpace);
            // The colorants are checked to be names and then forgotten; no name gets special
            // treatment.
            for (int i = 0; i < names_shape.length; ++i) {
                pdf_obj* colorant = element(names, i);
                if (!colorant || !shape_of(colorant).is_name)
                    KV_PDF_RAISE(kLoad, kBadSpace);
            }
            parts.n = names_shape.length;
        }
        parts.base = load(element(space, 2), guard);
        if (is_special(parts.base->family()))
            KV_PDF_RAISE(kLoad, kBadSpace);
        pdf_obj* function = stored_element(space, 3);
        if (!function)
            KV_PDF_RAISE(kLoad, kBadSpace);
        // Needs the base loaded first, as its component count is the function's output count: a
        // Separation over DeviceCMYK asks for 1 input and 4 outputs.
        parts.tint.reset(load_function(function, parts.n, parts.base->num_comps()));
        if (!parts.tint)
            KV_PDF_RAISE(kLoad, kBadSpace);
        break;
    }
    case kColorSpacePattern:
        if (length > 2)
            KV_PDF_RAISE(kLoad, kBadSpace);
        if (length == 2) {
            parts.base = load(element(space, 1), guard);
            if (parts.base->family() == kColorSpacePattern)
                KV_PDF_RAISE(kLoad, kBadSpace);
            // The extra component stands for the pattern itself, so an uncoloured Pattern over
            // DeviceRGB has 4.
            parts.n = parts.base->num_comps() + 1;
        } else {
            parts.n = 1;
        }
        break;
    default:
        KV_PDF_RAISE(kLoad, kBadSpace);
    }
    // The constructor is private, so std::make_shared cannot call it. Shared ownership from the
    // start is what lets CreateColor use shared_from_this.
    return std::shared_ptr<CPdfColorSpace>(new CPdfColorSpace(std::move(parts)));
}

std::string_view CPdfColorSpace::family_name(PdfColorSpaceFamily family) noexcept
{
    // Indexed by the enum value, so the order must follow the enumerators of PdfColorSpaceFamily.
    static constexpr std::string_view kNames[] = {"Unknown", "DeviceGray", "DeviceRGB", "DeviceCMYK",
                                                  "CalGray", "CalRGB",     "Lab",       "ICCBased",
                                                  "Separation", "DeviceN", "Indexed",   "Pattern"};
    if (family < 0 || family >= static_cast<PdfColorSpaceFamily>(std::size(kNames)))
        return kNames[0];
    return kNames[family];
}

CPdfColorSpace* CPdfColorSpace::from_handle(PdfColorSpace* handle) noexcept
{
    return dynamic_cast<CPdfColorSpace*>(handle);
}

std::array<float, 2> CPdfColorSpace::component_range(int i) const noexcept
{
    // A negative i wraps around here, but the test below refuses it before at is used. For i = 1
    // the pair is _range[2] and _range[3].
    const std::size_t at = static_cast<std::size_t>(i) * 2;
    if (i >= 0 && at + 1 < _range.size())
        return {_range[at], _range[at + 1]};
    return {0.0f, 1.0f};
}

std::vector<float> CPdfColorSpace::default_color() const
{
    switch (_family) {
    case kColorSpacePattern:
        return {};
    case kColorSpaceDeviceCMYK:
        return {0.0f, 0.0f, 0.0f, 1.0f};
    case kColorSpaceSeparation:
    case kColorSpaceDeviceN:
        return std::vector<float>(static_cast<std::size_t>(_n), 1.0f);
    default: {
        std::vector<float> values(static_cast<std::size_t>(_n), 0.0f);
        for (int i = 0; i < _n; ++i) {
            const auto [low, high] = component_range(i);
            // Takes the value nearest 0 inside the range: 20..60 starts at 20, -100..100 at 0.
            // Indexed has no range of its own and starts at index 0.
            values[static_cast<std::size_t>(i)] = std::clamp(0.0f, low, high);
        }
        return values;
    }
    }
}

bool CPdfColorSpace::leaf_to_rgb(std::span<const float> values, std::array<float, 3>& rgb) const
{
    fz_context* c = ctx();
    float in[FZ_MAX_COLORS] = {};
    // Surplus values are ignored, missing ones stay 0, and NaN or infinity is replaced by 0 before
    // MuPDF sees it.
    for (std::size_t i = 0; i < values.size() && i < static_cast<std::size_t>(_n); ++i)
        in[i] = std::isfinite(values[i]) ? values[i] : 0.0f;
    float out[3] = {};
    if (!fz_attempt(c, [&]() noexcept {
            fz_convert_color(c, _fz, in, fz_device_rgb(c), out, nullptr, fz_default_color_params);
        }))
        return false;
    // Reached after a successful conversion, so on failure the caller's rgb keeps its old
    // contents.
    for (int i = 0; i < 3; ++i)
        rgb[static_cast<std::size_t>(i)] = std::isfinite(out[i]) ? std::clamp(out[i], 0.0f, 1.0f) : 0.0f;
    return true;
}

bool CPdfColorSpace::to_rgb(std::span<const float> values, std::array<float, 3>& rgb) const
{
    auto value = [&](int i) {
        const float v = i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0f;
        return std::isfinite(v) ? v : 0.0f;
    };
    if (_fz)
        return leaf_to_rgb(values, rgb);
    switch (_family) {
    case kColorSpaceICCBase: {
        float in[4] = {};
        for (int i = 0; i < _n; ++i) {
            const auto [low, high] = component_range(i);
            // Clipped to /Range first, then converted by the alternate, which may be another
            // ICCBased space.
            in[i] = std::clamp(value(i), low, high);
        }
        return _base->to_rgb(std::span<const float>(in, static_cast<std::size_t>(_n)), rgb);
    }
    case kColorSpaceIndexed: {
        // Clamped before rounding, so the index stays inside the table: with hival 3, 7.8 becomes
        // 3, -2 becomes 0 and 1.5 becomes 2.
        const long index = std::lround(std::clamp(value(0), 0.0f, static_cast<float>(_hival)));
        const int n = _base->num_comps();
        const unsigned char* entry = _lookup.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(n);
        float in[FZ_MAX_COLORS] = {};
        for (int k = 0; k < n; ++k) {
            const auto [low, high] = _base->component_range(k);
            // Spreads a byte over the base component's range. Byte 51 gives 0.2 for 0..1, and -100
            // + 51 * 200 / 255 = -60 for a Lab component of -100..100.
            in[k] = low + static_cast<float>(entry[k]) * (high - low) / 255.0f;
        }
        return _base->to_rgb(std::span<const float>(in, static_cast<std::size_t>(n)), rgb);
    }
    case kColorSpaceSeparation:
    case kColorSpaceDeviceN: {
        fz_context* c = ctx();
        float in[FZ_MAX_COLORS] = {};
        for (int i = 0; i < _n; ++i)
            in[i] = value(i);
        float out[FZ_MAX_COLORS] = {};
        const int n = _base->num_comps();
        pdf_function* tint = _tint.get();
        // The tint function turns _n tints into n components of the alternate, which then converts
        // them. If evaluation fails, rgb is left untouched.
        if (!fz_attempt(c, [&]() noexcept { pdf_eval_function(c, tint, in, _n, out, n); }))
            return false;
        return _base->to_rgb(std::span<const float>(out, static_cast<std::size_t>(n)), rgb);
    }
    // A Pattern space ends here: it has no numeric colour of its own.
    default:
        return false;
    }
}

int CPdfColorSpace::GetName(char16_t* buffer, int len)
{
    const std::string_view name = family_name(_family);
    // Widens char by char, which is right because the names in the table are plain ASCII.
    return copy_wstring_to_buffer(std::u16string(name.begin(), name.end()), buffer, len);
}

PdfColor* CPdfColorSpace::CreateColor()
{
    // The new colour shares ownership of this space, so the space lives at least as long as the
    // colour holds it.
    return CPdfColor::create_listed(shared_from_this());
}
