/*
 * Holds a colour as a shared colour space plus either component values or, for the pattern family,
 * a pattern object with the values of the underlying base space. Setting a space discards the old
 * value and loads the new space's defaults, so it comes before setting components. The interface
 * calls at the end raise on bad arguments, while the internal accessors return a fallback or do
 * nothing. Colours made for the application sit in one process-wide list, which owns them until
 * they are destroyed.
 */
#include "content/pdf_color.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>
#include <utility>

namespace {

// Colours the application made, in creation order, until PdfColorDestroy.
// Made on first use, after MuPDF's context (a space exists by then), so it
// goes first.
struct ColorList {
    // Held by pointer so that a handle already given out stays valid when the vector grows or
    // closes a gap.
    std::vector<std::unique_ptr<CPdfColor>> live;
};

ColorList& color_list()
{
    static ColorList list;
    return list;
}

PdfObjPtr keep_copy(const PdfObjPtr& obj) noexcept
{
    return pdf_keep(obj.get());
}

} // namespace

CPdfColor::CPdfColor(std::shared_ptr<CPdfColorSpace> space, std::vector<float> values)
    : _values(std::move(values))
    , _space(std::move(space))
{
}

// Leaves the component values empty: a tint for the pattern goes in underlying, in terms of the
// space's base.
CPdfColor CPdfColor::pattern(std::shared_ptr<CPdfColorSpace> space, pdf_obj* pattern, std::vector<float> underlying)
{
    CPdfColor color(std::move(space), {});
    color._pattern = PatternValue{pdf_keep(pattern), std::move(underlying)};
    return color;
}

CPdfColor::CPdfColor(const CPdfColor& other)
    : CPdfColorBase(other)
    , _values(other._values)
    , _space(other._space)
{
    // The pattern goes through keep_copy so that each colour has its own hold on the object and
    // can drop it independently.
    if (other._pattern)
        _pattern = PatternValue{keep_copy(other._pattern->pattern), other._pattern->underlying};
}

CPdfColor& CPdfColor::operator=(const CPdfColor& other)
{
    if (this != &other) {
        // Copies in full before touching this colour, so a copy that throws leaves the old value
        // intact.
        CPdfColor copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CPdfColor::~CPdfColor() = default;

CPdfColor* CPdfColor::create_listed(std::shared_ptr<CPdfColorSpace> space)
{
    ColorList& list = color_list();
    CPdfColor* color = list.live.emplace_back(std::make_unique<CPdfColor>()).get();
    color->set_space(std::move(space));
    return color;
}

CPdfColor* CPdfColor::from_handle(PdfColor* handle) noexcept
{
    return dynamic_cast<CPdfColor*>(handle);
}

// Two null handles are equal, one null is not. Beyond that the family, the component count and the
// values decide; the two space objects need not be the same.
bool CPdfColor::equals(PdfColor* a, PdfColor* b)
{
    if (a == b)
        return true;
    const CPdfColor* x = from_handle(a);
    const CPdfColor* y = from_handle(b);
    if (!x || !y)
        return false;
    if (!x->_space || !y->_space)
        return !x->_space && !y->_space;
    if (x->_space->family() != y->_space->family())
        return false;
    const int count = x->component_count();
    if (count != y->component_count())
        return false;
    for (int i = 0; i < count; ++i) {
        const float u = x->component(i);
        const float v = y->component(i);
        // The tolerance is relative to the smaller magnitude: 0.5 and 0.500004 differ by 0.000004,
        // within 0.000005, and match. Against zero the tolerance is zero, so just another zero
        // matches.
        if (std::fmin(std::fabs(u), std::fabs(v)) * 0.00001f < std::fabs(u - v))
            return false;
    }
    return true;
}

void CPdfColor::set_space(std::shared_ptr<CPdfColorSpace> space)
{
    _space = std::move(space);
    _pattern.reset();
    _values.clear();
    if (!_space)
        return;
    if (_space->family() == kColorSpacePattern) {
        // Until a pattern is chosen the object stays null, but the base's default colour already
        // gives to_rgb something to convert. Without a base there are no underlying values.
        std::vector<float> underlying = _space->base() ? _space->base()->default_color() : std::vector<float>{};
        _pattern = PatternValue{nullptr, std::move(underlying)};
    } else {
        _values = _space->default_color();
    }
}

int CPdfColor::component_count() const
{
    return _space ? num_cast<int>(_space->num_comps()) : 0;
}

float CPdfColor::component(int index) const noexcept
{
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size())
        return 0.0f;
    return _values[static_cast<std::size_t>(index)];
}

void CPdfColor::set_component(int index, float value)
{
    if (index < 0 || index >= component_count())
        return;
    // The count comes from the space, so the stored values may be fewer; the gap is filled with
    // zeros.
    if (static_cast<std::size_t>(index) >= _values.size())
        _values.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    _values[static_cast<std::size_t>(index)] = value;
}

bool CPdfColor::to_rgb(PdfRGB& rgb) const
{
    if (!_space)
        return false;
    std::array<float, 3> channels{};
    if (_space->family() == kColorSpacePattern) {
        if (!_pattern || !_space->base())
            return false;
        if (!_space->base()->to_rgb(_pattern->underlying, channels))
            return false;
    } else {
        if (_values.empty() || !_space->to_rgb(_values, channels))
            return false;
    }
    // Adding a half before truncation rounds to nearest: 0.5 gives 127.5, then 128, and 1.0 gives
    // 255.
    rgb.r = static_cast<int32_t>(channels[0] * 255.0f + 0.5f);
    rgb.g = static_cast<int32_t>(channels[1] * 255.0f + 0.5f);
    rgb.b = static_cast<int32_t>(channels[2] * 255.0f + 0.5f);
    return true;
}

// The interface.

bool CPdfColor::SetColorSpace(PdfColorSpace* color_space)
{
    CPdfColorSpace* space = CPdfColorSpace::from_handle(color_space);
    if (!space)
        KV_PDF_RAISE("CPdfColor::SetColorSpace", kPdfErrorMalformedInput);
    // The colour must share ownership of the space, so one that no shared_ptr owns is refused.
    std::shared_ptr<CPdfColorSpace> shared = space->weak_from_this().lock();
    if (!shared)
        KV_PDF_RAISE("CPdfColor::SetColorSpace", kPdfErrorMalformedInput);
    set_space(std::move(shared));
    return true;
}

float CPdfColor::GetValue(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size())
        KV_PDF_RAISE("CPdfColor::GetValue", kPdfErrorMalformedInput);
    return _values[static_cast<std::size_t>(index)];
}

bool CPdfColor::SetValue(int index, float value)
{
    // Bounded by the stored values, so unlike set_component this never grows them, and a pattern
    // colour, which stores none, refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size())
        KV_PDF_RAISE("CPdfColor::SetValue", kPdfErrorMalformedInput);
    // Written so that not-a-number is refused too.
    if (!(value >= 0.0f && value <= 1.0f))
        KV_PDF_RAISE("CPdfColor::SetValue", kPdfErrorMalformedInput);
    _values[static_cast<std::size_t>(index)] = value;
    return true;
}

bool CPdfColor::GetRGB(PdfRGB* rgb)
{
    if (!rgb)
        KV_PDF_RAISE("CPdfColor::GetRGB", kPdfErrorMalformedInput);
    // Converted into a local first, so the caller's struct is unchanged on failure.
    PdfRGB result{};
    if (!to_rgb(result))
        return false;
    *rgb = result;
    return true;
}

bool CPdfColor::GetCMYK(PdfCMYK* cmyk)
{
    kv_unused(cmyk);
    KV_PDF_RAISE("CPdfColor::GetCMYK", kPdfErrorNotImplemented);
}

bool CPdfColor::GetGrayscale(PdfGray* gray)
{
    kv_unused(gray);
    KV_PDF_RAISE("CPdfColor::GetGrayscale", kPdfErrorNotImplemented);
}

void CPdfColor::Destroy()
{
    // Only a listed colour goes; a lent or destroyed one stays as it is.
    ColorList& list = color_list();
    const auto found =
        std::find_if(list.live.begin(), list.live.end(), [this](const auto& item) { return item.get() == this; });
    if (found == list.live.end())
        return;
    // Taken out of the list first; freed when this returns.
    const std::unique_ptr<CPdfColor> self = std::move(*found);
    // The slot is already null, so erasing it frees nothing and keeps the others in creation
    // order.
    list.live.erase(found);
}
