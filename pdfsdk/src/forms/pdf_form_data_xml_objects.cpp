#include "forms/pdf_form_data_xml.h"

#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace xfdf_objects {

Value inspect(fz_context* ctx, pdf_obj* raw, const char* function)
{
    Value value;
    if (!raw)
        return value;
    fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept {
        value.num = pdf_is_indirect(ctx, raw) ? pdf_to_num(ctx, raw) : 0;
        pdf_obj* obj = pdf_resolve_indirect_chain(ctx, raw);
        value.obj = obj;
        if (!obj || pdf_is_null(ctx, obj))
            value.kind = Kind::none;
        else if (pdf_is_bool(ctx, obj))
            value.kind = Kind::boolean;
        else if (pdf_is_int(ctx, obj))
            value.kind = Kind::integer;
        else if (pdf_is_real(ctx, obj))
            value.kind = Kind::real;
        else if (pdf_is_string(ctx, obj))
            value.kind = Kind::string;
        else if (pdf_is_name(ctx, obj))
            value.kind = Kind::name;
        else if (pdf_is_array(ctx, obj))
            value.kind = Kind::array;
        else if (pdf_is_dict(ctx, obj))
            value.kind = value.num && pdf_is_stream(ctx, raw) ? Kind::stream : Kind::dict;
    });
    if (value.kind == Kind::none)
        value.obj = nullptr;
    return value;
}

pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key, const char* function)
{
    if (!dict)
        return nullptr;
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_is_dict(ctx, dict) ? pdf_dict_gets(ctx, dict, key) : nullptr;
    });
}

int length(fz_context* ctx, pdf_obj* array, const char* function)
{
    if (!array)
        return 0;
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, array); });
}

pdf_obj* raw_at(fz_context* ctx, pdf_obj* array, int index, const char* function)
{
    if (!array)
        return nullptr;
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(ctx, array, index); });
}

std::vector<std::pair<std::string, pdf_obj*>> sorted_entries(fz_context* ctx, pdf_obj* dict, const char* function)
{
    std::vector<std::pair<std::string, pdf_obj*>> entries;
    const int n = fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_len(ctx, dict); });
    entries.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const char* key = nullptr;
        pdf_obj* value = nullptr;
        fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept {
            key = pdf_to_name(ctx, pdf_dict_get_key(ctx, dict, i));
            value = pdf_dict_get_val(ctx, dict, i);
        });
        entries.emplace_back(key ? key : "", value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

std::string string_bytes(fz_context* ctx, pdf_obj* obj, const char* function)
{
    const char* data = nullptr;
    std::size_t size = 0;
    fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept {
        data = pdf_to_str_buf(ctx, obj);
        size = pdf_to_str_len(ctx, obj);
    });
    return data ? std::string(data, size) : std::string();
}

std::string name_text(fz_context* ctx, pdf_obj* obj, const char* function)
{
    const char* name = fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_to_name(ctx, obj); });
    return name ? name : "";
}

long long integer_value(fz_context* ctx, pdf_obj* obj, const char* function)
{
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return static_cast<long long>(pdf_to_int64(ctx, obj)); });
}

double number_value(fz_context* ctx, pdf_obj* obj, const char* function)
{
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return static_cast<double>(pdf_to_real(ctx, obj)); });
}

bool bool_value(fz_context* ctx, pdf_obj* obj, const char* function)
{
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_to_bool(ctx, obj) != 0; });
}

std::string stream_data(fz_context* ctx, pdf_obj* stream, const char* function)
{
    fz_buffer* buffer = fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept { return pdf_load_stream(ctx, stream); });
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fz_drop_buffer(ctx, buffer);
    return bytes;
}

std::string real_text(double value)
{
    if (!std::isfinite(value))
        return "0";
    const double magnitude = std::fabs(value);
    int digits = 0;
    double scaled = std::round(magnitude);
    for (double factor = 1; digits <= 6; ++digits, factor *= 10) {
        scaled = std::round(magnitude * factor);
        if (scaled >= 100000 || digits == 6)
            break;
    }
    if (scaled == 0)
        return "0";
    if (scaled >= 9e18)
        return "0";
    const long long whole = static_cast<long long>(scaled);
    long long factor = 1;
    for (int i = 0; i < digits; ++i)
        factor *= 10;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%0*lld", value < 0 ? "-" : "", whole / factor, digits, whole % factor);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string utf8_text(fz_context* ctx, pdf_obj* obj, const char* function)
{
    const Value value = inspect(ctx, obj, function);
    if (value.kind == Kind::string)
        return to_utf8(pdfdoc_text_to_utf16(string_bytes(ctx, value.obj, function)));
    if (value.kind == Kind::name)
        return name_text(ctx, value.obj, function);
    return {};
}

std::string text_form(fz_context* ctx, pdf_obj* raw, const char* function)
{
    const Value value = inspect(ctx, raw, function);
    switch (value.kind) {
    case Kind::string:
    case Kind::name:
        return utf8_text(ctx, value.obj, function);
    case Kind::integer:
        return std::to_string(integer_value(ctx, value.obj, function));
    case Kind::real:
        return real_text(number_value(ctx, value.obj, function));
    case Kind::boolean:
        return bool_value(ctx, value.obj, function) ? "true" : "false";
    default:
        return {};
    }
}

PdfObjPtr new_text(fz_context* ctx, std::string_view utf8)
{
    return pds_new_text_string(ctx, utf8_to_utf16(utf8));
}

PdfObjPtr new_bytes(fz_context* ctx, std::string_view bytes)
{
    return pds_new_string(ctx, bytes);
}

PdfObjPtr new_name(fz_context* ctx, std::string_view name)
{
    return pds_new_name(ctx, name);
}

PdfObjPtr new_real(fz_context* ctx, double value)
{
    return pds_new_real(ctx, static_cast<float>(value));
}

PdfObjPtr new_int(fz_context* ctx, long long value)
{
    return PdfObjPtr(fz_guard(ctx, "CPdfXMLFormData::parse_data", kPdfErrorOutOfMemory,
                              [&]() noexcept { return pdf_new_int(ctx, static_cast<int64_t>(value)); }));
}

PdfObjPtr new_bool(fz_context* ctx, bool value)
{
    return pds_new_bool(ctx, value);
}

} // namespace xfdf_objects
