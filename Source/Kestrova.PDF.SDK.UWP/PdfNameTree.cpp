#include "Kestrova.PDF.SDK.UWP/PdfNameTree.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::shared_ptr<PdsObject> PdfNameTree::GetObject() const
{
    return WrapPdsObject(PdfNameTreeGetObject(Tree()), LifetimeToken());
}

std::shared_ptr<PdsObject> PdfNameTree::Lookup(const QString& _name) const
{
    return WrapPdsObject(PdfNameTreeLookup(Tree(), Conversions::Wide(_name)), LifetimeToken());
}

} // namespace Kestrova::Sdk
