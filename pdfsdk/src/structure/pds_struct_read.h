// Guarded reads of structure dictionaries: every MuPDF call that may load
// an object from the file runs inside fz_guard, so a broken file raises a
// PdfException instead of jumping.
#ifndef KESTROVA_PDFSDK_PDS_STRUCT_READ_H
#define KESTROVA_PDFSDK_PDS_STRUCT_READ_H

#include "sdk/ps_fz_context.h"

#include <mupdf/pdf.h>

#include <string>

namespace pds_struct {

constexpr const char* kRead = "CPdsStructElement::read";

// dict[key] with references followed; null when absent.
inline pdf_obj* entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
    });
}

// dict[key] as stored (a reference stays one).
inline pdf_obj* raw_entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_gets(ctx, dict, key); });
}

inline pdf_obj* resolve(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect_chain(ctx, obj); });
}

inline bool is_dict(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(ctx, obj) != 0; });
}

inline bool is_array(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_is_array(ctx, obj) != 0; });
}

inline bool is_int(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_is_int(ctx, obj) != 0; });
}

inline bool is_stream(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_is_stream(ctx, obj) != 0; });
}

inline int to_int(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_to_int(ctx, obj); });
}

inline int array_len(fz_context* ctx, pdf_obj* array)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, array); });
}

// array[i] as stored.
inline pdf_obj* array_get(fz_context* ctx, pdf_obj* array, int i)
{
    return fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(ctx, array, i); });
}

// The bytes of a name, empty for another kind.
inline std::string name_of(fz_context* ctx, pdf_obj* obj)
{
    const char* name = fz_guard(ctx, kRead, kPdfErrorUnknown, [&]() noexcept -> const char* {
        pdf_obj* resolved = pdf_resolve_indirect_chain(ctx, obj);
        return pdf_is_name(ctx, resolved) ? pdf_to_name(ctx, resolved) : nullptr;
    });
    return name ? std::string(name) : std::string();
}

// /Type of a dictionary equals name.
inline bool has_type(fz_context* ctx, pdf_obj* dict, const char* name)
{
    return name_of(ctx, raw_entry(ctx, dict, "Type")) == name;
}

} // namespace pds_struct

#endif // KESTROVA_PDFSDK_PDS_STRUCT_READ_H
