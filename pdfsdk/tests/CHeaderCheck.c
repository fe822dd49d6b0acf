#include "kestrovapdfsdk.h"

/* Compiled, never run: proves the public header is valid C11. */
int kv_c_header_check(void)
{
    PdfSDK* sdk = GetPdfSDK();
    PdfRect rect = {0.0f, 792.0f, 612.0f, 0.0f};
    PdfDoc* doc = PdfSDKCreateDoc(sdk);
    PdfPage* page = PdfDocCreatePage(doc, 0, &rect);
    char16_t title[16];
    int length = PdfDocGetInfo(doc, u"Title", title, 16);
    /* A derived handle goes to its base's functions through a cast. */
    PdsArray* array = PdfDocCreateArrayObject(doc, false);
    PdfObjectType type = PdsObjectGetObjectType((PdsObject*)array);
    PdfPageRelease(page);
    return length + type + PdfSDKGetErrorType(sdk);
}
