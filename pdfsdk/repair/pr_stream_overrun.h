// Streams of a rebuilt file whose /Length runs over their own endstream.
// MuPDF's repair takes a /Length that ends on some later "endstream" as
// right: the stream then holds the objects after it as data, and those
// objects are lost to the document (a new object may take one's number).
#ifndef KESTROVA_PDFSDK_PR_STREAM_OVERRUN_H
#define KESTROVA_PDFSDK_PR_STREAM_OVERRUN_H

#include <mupdf/pdf.h>

// In a document MuPDF repaired: each stream whose data reads, up to its
// /Length, as its own data, its endstream and endobj, then whole objects
// missing from the cross-reference data, the last a stream ending where
// the /Length does, keeps the data up to its own endstream, and those
// objects are listed where they are. Anything else stays as it is;
// nothing is raised.
void settle_overrun_streams(fz_context* ctx, pdf_document* doc) noexcept;

#endif // KESTROVA_PDFSDK_PR_STREAM_OVERRUN_H
