// Objects a damaged file holds more than once. MuPDF's repair takes the
// last copy of each number it meets; a copy cut off in its stream data
// (no endstream before the next object) then makes it measure the data up
// to some later endstream, over the objects in between, which it skips: the
// stream holds them as data and they are lost to the document.
#ifndef KESTROVA_PDFSDK_PR_DUPLICATE_OBJECTS_H
#define KESTROVA_PDFSDK_PR_DUPLICATE_OBJECTS_H

#include <mupdf/pdf.h>

// In a document MuPDF repaired: each stream MuPDF took from a cut-off copy
// while the file holds a copy of the same number that reads whole (its
// data ends on endstream, at its /Length or before the next object) is
// read from that copy instead, the last such one in the file; the objects
// MuPDF skipped in the cut copy's data that the document lacks are listed
// where they are. Anything else stays as MuPDF read it; nothing is raised.
void settle_duplicate_objects(fz_context* ctx, pdf_document* doc) noexcept;

#endif // KESTROVA_PDFSDK_PR_DUPLICATE_OBJECTS_H
