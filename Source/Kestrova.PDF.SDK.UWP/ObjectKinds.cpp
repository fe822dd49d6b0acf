#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"

#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsShading.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "Kestrova.PDF.SDK.UWP/WrapperAllocation.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::shared_ptr<PdsObject> WrapPdsObject(::PdsObject* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    switch (PdsObjectGetObjectType(handle)) {
    case kPdsBoolean: return MakeWrapper<PdsBoolean>(handle, life);
    case kPdsNumber: return MakeWrapper<PdsNumber>(handle, life);
    case kPdsString: return MakeWrapper<PdsString>(handle, life);
    case kPdsName: return MakeWrapper<PdsName>(handle, life);
    case kPdsArray: return MakeWrapper<PdsArray>(handle, life);
    case kPdsDictionary: return MakeWrapper<PdsDictionary>(handle, life);
    case kPdsStream: return MakeWrapper<PdsStream>(handle, life);
    default: return MakeWrapper<PdsObject>(handle, life);
    }
}

std::shared_ptr<PdfAnnot> WrapPdfAnnot(::PdfAnnot* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    switch (PdfAnnotGetSubtype(handle)) {
    case kAnnotText: return MakeWrapper<PdfTextAnnot>(handle, life);
    case kAnnotLink: return MakeWrapper<PdfLinkAnnot>(handle, life);
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut: return MakeWrapper<PdfTextMarkupAnnot>(handle, life);
    case kAnnotWidget: return MakeWrapper<PdfWidgetAnnot>(handle, life);
    default: return MakeWrapper<PdfAnnot>(handle, life);
    }
}

std::shared_ptr<PdsPageObject> WrapPdsPageObject(::PdsPageObject* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    const PdfPageObjectType kind = PdsPageObjectGetObjectType(handle);
    switch (kind) {
    case kPdsPageText: return MakeWrapper<PdsText>(handle, life, kind);
    case kPdsPagePath: return MakeWrapper<PdsPath>(handle, life, kind);
    case kPdsPageImage: return MakeWrapper<PdsImage>(handle, life, kind);
    case kPdsPageShading: return MakeWrapper<PdsShading>(handle, life, kind);
    case kPdsPageForm: return MakeWrapper<PdsForm>(handle, life, kind);
    default: return MakeWrapper<PdsPageObject>(handle, life, kind);
    }
}

} // namespace Kestrova::Sdk
