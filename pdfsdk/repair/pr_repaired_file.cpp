#include "pr_repaired_file.h"

#include "pr_duplicate_objects.h"
#include "pr_stream_overrun.h"

void settle_repaired_file(fz_context* ctx, pdf_document* doc) noexcept
{
    // First the copies: a stream MuPDF took from a cut-off copy measures
    // over the objects after it, which the overrun reading would keep.
    settle_duplicate_objects(ctx, doc);
    settle_overrun_streams(ctx, doc);
}
