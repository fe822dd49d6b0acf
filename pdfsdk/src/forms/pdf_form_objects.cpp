/*
 * Reads PDF objects for the form code and turns MuPDF's failures into exceptions by making its
 * calls inside fz_guard. Null is accepted as an object throughout and yields null, false, zero or
 * an empty result, so lookups can be nested without checks in between. get and at follow
 * references, while raw_at returns the element as stored. number supplies the identity that same
 * relies on to match a reference with its resolved object.
 */
#include "forms/pdf_form_objects.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

namespace form_objects {

namespace {
constexpr const char* kFunction = "CPdfAcroForm::read";
}

pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key)
{
    if (!dict)
        return nullptr;
    // Something that is not a dictionary gives null, just like a missing key.
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_is_dict(ctx, dict) ? pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key)) : nullptr;
    });
}

bool has(fz_context* ctx, pdf_obj* dict, const char* key)
{
    if (!dict)
        return false;
    // Tests the stored entry without following it, so a reference to a missing object counts as
    // present although get returns null for it.
    return fz_guard(ctx, kFunction, kPdfErrorUnknown,
                    [&]() noexcept { return pdf_is_dict(ctx, dict) && pdf_dict_gets(ctx, dict, key) != nullptr; });
}

bool is_dict(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(ctx, obj) != 0; });
}

bool is_array(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_array(ctx, obj) != 0; });
}

bool is_string(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_string(ctx, obj) != 0; });
}

bool is_name(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_name(ctx, obj) != 0; });
}

int length(fz_context* ctx, pdf_obj* array)
{
    if (!array)
        return 0;
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, array); });
}

pdf_obj* at(fz_context* ctx, pdf_obj* array, int index)
{
    if (!array)
        return nullptr;
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, array, index));
    });
}

pdf_obj* raw_at(fz_context* ctx, pdf_obj* array, int index)
{
    if (!array)
        return nullptr;
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(ctx, array, index); });
}

std::string name(fz_context* ctx, pdf_obj* obj)
{
    return is_name(ctx, obj) ? pds_name_bytes(ctx, obj) : std::string();
}

std::u16string text(fz_context* ctx, pdf_obj* obj)
{
    if (!obj || !(is_string(ctx, obj) || is_name(ctx, obj)))
        return {};
    return pds_value_text(ctx, obj);
}

int number(fz_context* ctx, pdf_obj* obj)
{
    if (!obj)
        return 0;
    return fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        // Has to come first: a reference's own target number is wanted, not the number of the
        // object that contains it.
        if (pdf_is_indirect(ctx, obj))
            return pdf_to_num(ctx, obj);
        // A direct element carries its container's number: only the
        // object the table holds under that number is that object.
        const int num = pdf_obj_parent_num(ctx, obj);
        pdf_document* doc = pdf_get_bound_document(ctx, obj);
        if (num <= 0 || !doc || num >= pdf_xref_len(ctx, doc))
            return 0;
        // A dictionary written inline in object 12 reports 12 as its parent, but the table's entry
        // 12 holds the outer object, so the result is 0.
        pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
        return entry && entry->obj == obj ? num : 0;
    });
}

int integer(fz_context* ctx, pdf_obj* obj)
{
    return obj ? pds_value_integer(ctx, obj) : 0;
}

bool same(fz_context* ctx, pdf_obj* a, pdf_obj* b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    const int na = number(ctx, a);
    // Zero is excluded because two unrelated direct objects would both give it.
    return na != 0 && na == number(ctx, b);
}

} // namespace form_objects
