#include "objects/pds_boolean.h"

#include "sdk/ps_fz_context.h"

bool CPdsBoolean::GetValue()
{
    return fz_guard(ctx(), "CPdsBoolean::GetValue", kPdfErrorUnknown, [this]() noexcept { return pdf_to_bool(ctx(), obj()) != 0; });
}
