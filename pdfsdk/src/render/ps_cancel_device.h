// A MuPDF device that passes every call on to another device and asks the
// caller's cancel procedure before each drawing call; when it answers
// non-zero the cookie's abort flag is set, and MuPDF's interpreter stops at
// its next operator. Containers (clips, groups, masks, tiles) are always
// passed on, so the target stays balanced.
#ifndef KESTROVA_PDFSDK_PS_CANCEL_DEVICE_H
#define KESTROVA_PDFSDK_PS_CANCEL_DEVICE_H

#include "kestrovapdfsdk_types.h"

#include <mupdf/fitz.h>

// Throws as MuPDF does (call inside fz_try). The result does not own
// target; drop it before target.
fz_device* ps_new_cancel_device(fz_context* ctx, fz_device* target, PdfCancelProc cancel, void* cancel_data,
                                fz_cookie* cookie);

#endif // KESTROVA_PDFSDK_PS_CANCEL_DEVICE_H
