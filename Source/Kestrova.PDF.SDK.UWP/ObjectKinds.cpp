#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"

#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsShading.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::shared_ptr<PdsObject> WrapPdsObject(::PdsObject* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    switch (PdsObjectGetObjectType(handle)) {
    case kPdsBoolean: return std::make_shared<PdsBoolean>(handle, life);
    case kPdsNumber: return std::make_shared<PdsNumber>(handle, life);
    case kPdsString: return std::make_shared<PdsString>(handle, life);
    case kPdsName: return std::make_shared<PdsName>(handle, life);
    case kPdsArray: return std::make_shared<PdsArray>(handle, life);
    case kPdsDictionary: return std::make_shared<PdsDictionary>(handle, life);
    case kPdsStream: return std::make_shared<PdsStream>(handle, life);
    default: return std::make_shared<PdsObject>(handle, life);
    }
}

std::shared_ptr<PdfAnnot> WrapPdfAnnot(::PdfAnnot* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    switch (PdfAnnotGetSubtype(handle)) {
    case kAnnotText: return std::make_shared<PdfTextAnnot>(handle, life);
    case kAnnotLink: return std::make_shared<PdfLinkAnnot>(handle, life);
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut: return std::make_shared<PdfTextMarkupAnnot>(handle, life);
    case kAnnotWidget: return std::make_shared<PdfWidgetAnnot>(handle, life);
    default: return std::make_shared<PdfAnnot>(handle, life);
    }
}

std::shared_ptr<PdsPageObject> WrapPdsPageObject(::PdsPageObject* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    const PdfPageObjectType kind = PdsPageObjectGetObjectType(handle);
    switch (kind) {
    case kPdsPageText: return std::make_shared<PdsText>(handle, life, kind);
    case kPdsPagePath: return std::make_shared<PdsPath>(handle, life, kind);
    case kPdsPageImage: return std::make_shared<PdsImage>(handle, life, kind);
    case kPdsPageShading: return std::make_shared<PdsShading>(handle, life, kind);
    case kPdsPageForm: return std::make_shared<PdsForm>(handle, life, kind);
    default: return std::make_shared<PdsPageObject>(handle, life, kind);
    }
}

} // namespace Kestrova::Sdk
