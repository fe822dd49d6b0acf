/*
 * Both getters fetch the stored bytes through pds_string_bytes; GetValue copies them unchanged,
 * GetText decodes them to UTF-16 first.
 */
#include "objects/pds_string.h"

#include "sdk/pdf_text.h"
#include "objects/pds_object_value.h"

int CPdsString::GetValue(char* buffer, int len)
{
    return copy_bytes_to_buffer(pds_string_bytes(ctx(), obj()), buffer, len);
}

int CPdsString::GetText(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(pdfdoc_text_to_utf16(pds_string_bytes(ctx(), obj())), buffer, len);
}
