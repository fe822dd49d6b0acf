/*
 * Hands out one process-wide MuPDF context, created on the first call.
 */
#include "kestrovapdfsdk.h"

#include <mupdf/fitz.h>

struct PdfSDK {
    fz_context* ctx = nullptr;
};

extern "C" PdfSDK* GetPdfSDK(void)
{
    static PdfSDK sdk{fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT)};
    return &sdk;
}
