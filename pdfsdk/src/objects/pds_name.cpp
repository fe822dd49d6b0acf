#include "objects/pds_name.h"

#include "sdk/pdf_text.h"
#include "objects/pds_object_value.h"

int CPdsName::GetValue(char* buffer, int len)
{
    return copy_bytes_to_buffer(pds_name_bytes(ctx(), obj()), buffer, len);
}

int CPdsName::GetText(char16_t* buffer, int len)
{
    return copy_pdf_text_to_buffer(pds_name_bytes(ctx(), obj()), buffer, len);
}
