#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

namespace Kestrova::Sdk {

// Classes whose own operations come later: each is only a handle (with its
// owner's liveness token) so that the operations here can take and return it.
#define KV_SDK_HANDLE_CLASS(Name, Base)                                   \
    class Name : public Base                                              \
    {                                                                     \
    public:                                                               \
        Name() = default;                                                 \
        explicit Name(void* obj, Lifetime life = {}) : Base(obj, std::move(life)) {} \
        Name(const Name&) = default;                                      \
        Name& operator=(const Name&) = default;                           \
    };

KV_SDK_HANDLE_CLASS(PdfAlternate, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfFormField, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfFormData, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfBookmark, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfRedactor, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfSecurityHandler, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfStandardSecurityHandler, PdfSecurityHandler)
KV_SDK_HANDLE_CLASS(PdfCustomSecurityHandler, PdfSecurityHandler)
KV_SDK_HANDLE_CLASS(PdfBaseDigSig, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfDigSig, PdfBaseDigSig)
KV_SDK_HANDLE_CLASS(PdfAnnotHandler, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfActionHandler, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfNameTree, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfAction, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfViewDestination, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdsStructTree, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfConversion, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfTiffConversion, PdfConversion)
KV_SDK_HANDLE_CLASS(PdfAnnot, PdfSDKBase)
KV_SDK_HANDLE_CLASS(PdfTextAnnot, PdfAnnot)
KV_SDK_HANDLE_CLASS(PdfLinkAnnot, PdfAnnot)
KV_SDK_HANDLE_CLASS(PdfTextMarkupAnnot, PdfAnnot)
KV_SDK_HANDLE_CLASS(PdfWidgetAnnot, PdfAnnot)

#undef KV_SDK_HANDLE_CLASS

} // namespace Kestrova::Sdk
