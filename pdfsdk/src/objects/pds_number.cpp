#include "objects/pds_number.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

bool CPdsNumber::IsIntegerValue()
{
    return fz_guard(ctx(), "CPdsNumber::IsIntegerValue", kPdfErrorUnknown, [this]() noexcept { return pdf_is_int(ctx(), obj()) != 0; });
}

int CPdsNumber::GetIntegerValue()
{
    return pds_value_integer(ctx(), obj());
}

float CPdsNumber::GetValue()
{
    return pds_value_number(ctx(), obj());
}
