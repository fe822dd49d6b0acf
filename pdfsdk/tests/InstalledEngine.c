/* Built against an installed engine through its pkg-config file, then run:
 * the header, the library and its SONAME are where a C program expects them. */
#include <kestrovapdfsdk.h>

#include <stdio.h>

int main(void)
{
    PdfSDK* sdk = GetPdfSDK();
    PdfRect box = {0.0f, 792.0f, 612.0f, 0.0f};
    PdfDoc* doc = PdfSDKCreateDoc(sdk);
    PdfPage* page = doc ? PdfDocCreatePage(doc, 0, &box) : NULL;
    int pages = doc ? PdfDocGetNumPages(doc) : -1;
    printf("version %d.%d.%d, pages %d, error %d\n", PdfSDKGetVersionMajor(sdk), PdfSDKGetVersionMinor(sdk),
           PdfSDKGetVersionPatch(sdk), pages, PdfSDKGetErrorType(sdk));
    if (page)
        PdfPageRelease(page);
    if (doc)
        PdfDocClose(doc);
    return pages == 1 ? 0 : 1;
}
