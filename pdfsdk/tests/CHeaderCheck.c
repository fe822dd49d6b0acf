#include "kestrovapdfsdk.h"

/* Compiled, never run: proves the public header is valid C11. */
PdfSDK* kv_c_header_check(void)
{
    return GetPdfSDK();
}
