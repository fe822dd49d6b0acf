// What the engine and the kit both do to a file MuPDF read only by
// repairing it, before anything reads its pages.
#ifndef KESTROVA_PDFSDK_PR_REPAIRED_FILE_H
#define KESTROVA_PDFSDK_PR_REPAIRED_FILE_H

#include <mupdf/pdf.h>

// Objects held more than once take a copy that reads whole, then streams
// whose /Length runs over their own endstream keep their data; objects
// either had hidden are listed. Nothing for a file MuPDF did not repair.
// An encrypted file is settled once its password opened it: the objects
// read meanwhile are cached as they decrypt.
void settle_repaired_file(fz_context* ctx, pdf_document* doc) noexcept;

#endif // KESTROVA_PDFSDK_PR_REPAIRED_FILE_H
