/*
 * Converts between MuPDF objects and plain C++ values for the object wrappers. The pds_value_
 * readers look through references and choose a conversion by the kind of the target. The pds_new_
 * builders end in make_object, which hands the new reference to a PdfObjPtr. MuPDF calls run
 * inside fz_guard in noexcept lambdas, while strings are built outside them, because MuPDF reports
 * errors by longjmp and a jump would skip C++ destructors.
 */
#include "objects/pds_object_value.h"

#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_fz_context.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr const char* kFunction = "CPdsObject::get_value";

int saturate(std::int64_t value)
{
    // Clamps rather than wraps: 3000000000 becomes 2147483647.
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

int truncate(float value)
{
    // NaN would pass neither range test below, and casting it to int is undefined behaviour, so it
    // becomes 0.
    if (std::isnan(value))
        return 0;
    // The bound is 2^31 because a float cannot hold 2147483647, which rounds up to 2^31. Whatever
    // is left for the cast fits an int; -3.9, for example, gives -3.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

pdf_obj* pds_resolve(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect_chain(ctx, obj); });
}

std::string pds_string_bytes(fz_context* ctx, pdf_obj* string)
{
    const char* data = nullptr;
    std::size_t size = 0;
    // The length comes back separately, so zero bytes inside a PDF string survive the copy.
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { data = pdf_to_string(ctx, string, &size); });
    return data ? std::string(data, size) : std::string();
}

std::string pds_name_bytes(fz_context* ctx, pdf_obj* name)
{
    const char* text = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_name(ctx, name); });
    return text ? std::string(text) : std::string();
}

namespace {

constexpr const char* kNewFunction = "CPdsObject::new_object";

template <class Make>
PdfObjPtr make_object(fz_context* ctx, Make&& make)
{
    return PdfObjPtr(fz_guard(ctx, kNewFunction, kPdfErrorUnknown, std::forward<Make>(make)));
}

} // namespace

PdfObjPtr pds_new_real(fz_context* ctx, float value)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_real(ctx, value); });
}

PdfObjPtr pds_new_int(fz_context* ctx, int value)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_int(ctx, value); });
}

PdfObjPtr pds_new_bool(fz_context* ctx, bool value)
{
    // PDF_TRUE and PDF_FALSE are MuPDF's built-in constants, not allocations, and dropping them
    // does nothing.
    return make_object(ctx, [&]() noexcept { return value ? PDF_TRUE : PDF_FALSE; });
}

PdfObjPtr pds_new_name(fz_context* ctx, std::string_view bytes)
{
    // pdf_new_name wants a terminated C string, which a string_view need not be; a zero byte
    // inside bytes ends the name early.
    const std::string text(bytes);
    return make_object(ctx, [&]() noexcept { return pdf_new_name(ctx, text.c_str()); });
}

PdfObjPtr pds_new_string(fz_context* ctx, std::string_view bytes)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_string(ctx, bytes.data(), bytes.size()); });
}

PdfObjPtr pds_new_text_string(fz_context* ctx, std::u16string_view text)
{
    return pds_new_string(ctx, utf16_to_pdf_text_string(text));
}

PdfObjPtr pds_new_dict(fz_context* ctx, pdf_document* doc)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_dict(ctx, doc, 4); });
}

PdfObjPtr pds_new_array(fz_context* ctx, pdf_document* doc)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_array(ctx, doc, 4); });
}

PdfObjPtr pds_new_reference(fz_context* ctx, pdf_document* doc, int num, int gen)
{
    return make_object(ctx, [&]() noexcept { return pdf_new_indirect(ctx, doc, num, gen); });
}

PdfObjPtr pds_deep_copy(fz_context* ctx, pdf_obj* obj)
{
    return make_object(ctx, [&]() noexcept { return pdf_deep_copy_obj(ctx, obj); });
}

std::string pds_real_text(float value)
{
    char buffer[64];
    // Fixed form avoids exponents, which PDF number syntax does not have. Even the smallest floats
    // need fewer than 64 characters, so the buffer holds any finite value in full.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

std::string pds_value_bytes(fz_context* ctx, pdf_obj* element)
{
    pdf_obj* obj = pds_resolve(ctx, element);
    enum Kind { kOther, kString, kName, kInt, kReal, kBool };
    const int kind = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        if (pdf_is_string(ctx, obj))
            return int(kString);
        if (pdf_is_name(ctx, obj))
            return int(kName);
        if (pdf_is_int(ctx, obj))
            return int(kInt);
        if (pdf_is_real(ctx, obj))
            return int(kReal);
        if (pdf_is_bool(ctx, obj))
            return int(kBool);
        return int(kOther);
    });
    switch (kind) {
    case kString:
        return pds_string_bytes(ctx, obj);
    case kName:
        return pds_name_bytes(ctx, obj);
    case kInt:
        // Read in 64 bits, so 5000000000 is kept here although pds_value_integer would clamp it.
        return int_to_text(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_int64(ctx, obj); }));
    case kReal:
        return pds_real_text(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_real(ctx, obj); }));
    case kBool:
        return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_bool(ctx, obj); }) ? "true" : "false";
    default:
        return {};
    }
}

std::u16string pds_value_text(fz_context* ctx, pdf_obj* element)
{
    pdf_obj* obj = pds_resolve(ctx, element);
    // Strings must be told apart before decoding: the single byte E9 is é in PDFDocEncoding but
    // malformed as UTF-8.
    if (fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_string(ctx, obj); }))
        return pdfdoc_text_to_utf16(pds_string_bytes(ctx, obj));
    return pdf_text_to_utf16(pds_value_bytes(ctx, obj));
}

float pds_value_number(fz_context* ctx, pdf_obj* element)
{
    // pdf_to_real follows references itself, turns integers into floats and gives 0 for other
    // kinds.
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_real(ctx, element); });
}

int pds_value_integer(fz_context* ctx, pdf_obj* element)
{
    pdf_obj* obj = pds_resolve(ctx, element);
    // Integers skip the float path, which cannot hold every integer above 2^24: 16777217 would
    // come back as 16777216.
    if (fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_int(ctx, obj); }))
        return saturate(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_int64(ctx, obj); }));
    return truncate(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_real(ctx, obj); }));
}
