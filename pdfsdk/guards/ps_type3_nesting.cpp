/*
 * Keeps a per-thread stack of the glyph programs being drawn and passes a call on only when its
 * program is not on it and there is room. The entry stays for the whole drawing, so nested calls
 * see it.
 */
#include "ps_type3_nesting.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

extern "C" void __real_pdf_run_glyph(fz_context* ctx, pdf_document* doc, pdf_obj* resources, fz_buffer* contents,
                                     fz_device* dev, fz_matrix ctm, void* gstate, fz_default_colorspaces* default_cs);

namespace {

// The programs of the glyphs being drawn on this thread, outermost first.
thread_local const fz_buffer* type3_running[ps_type3::kMaxType3Nesting];
thread_local int type3_depth = 0;

bool type3_runs_already(const fz_buffer* contents)
{
    // Compares buffer addresses, not their contents.
    for (int i = 0; i < type3_depth; ++i)
        if (type3_running[i] == contents)
            return true;
    return false;
}

} // namespace

// MuPDF raises by longjmp: nothing in this frame has a destructor.
extern "C" void __wrap_pdf_run_glyph(fz_context* ctx, pdf_document* doc, pdf_obj* resources, fz_buffer* contents,
                                     fz_device* dev, fz_matrix ctm, void* gstate, fz_default_colorspaces* default_cs)
{
    // The depth test also keeps the push inside the array: at depth 8 a ninth glyph is refused.
    if (type3_depth >= ps_type3::kMaxType3Nesting || type3_runs_already(contents)) {
        fz_warn(ctx, "a Type3 glyph that draws itself, or nests too deep, is left out");
        return;
    }
    type3_running[type3_depth++] = contents;
    fz_try(ctx) { __real_pdf_run_glyph(ctx, doc, resources, contents, dev, ctm, gstate, default_cs); }
    // Runs after an error too; otherwise a stale entry would block that glyph later.
    fz_always(ctx) { --type3_depth; }
    fz_catch(ctx) { fz_rethrow(ctx); }
}
