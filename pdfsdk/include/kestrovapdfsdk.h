/* kestrovapdfsdk: the PDF engine's flat interface.
 *
 * Every function takes the object it acts on as its first argument and
 * returns null, false, 0 or -1 on failure; the root's last error then says
 * why.  Strings are null-terminated UTF-16.  Usable from C and C++.
 */
#ifndef KESTROVAPDFSDK_H
#define KESTROVAPDFSDK_H

#if defined(KV_PDFSDK_BUILDING)
#define KV_PDFSDK_EXPORT __attribute__((visibility("default")))
#else
#define KV_PDFSDK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PdfSDK PdfSDK;

/* The process-wide SDK root. Never null; lives until PdfSDKDestroy. */
KV_PDFSDK_EXPORT PdfSDK* GetPdfSDK(void);

#ifdef __cplusplus
}
#endif

#endif /* KESTROVAPDFSDK_H */
