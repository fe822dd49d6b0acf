#include "Kestrova.PDF.SDK.UWP/PdsClassMap.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

std::shared_ptr<PdsObject> PdsClassMap::GetAttrObject(const QString& _class_name, int32_t _index) const
{
    return WrapPdsObject(PdsClassMapGetAttrObject(Map(), Wide(_class_name), _index), LifetimeToken());
}

int32_t PdsClassMap::GetNumAttrObjects(const QString& _class_name) const
{
    return PdsClassMapGetNumAttrObjects(Map(), Wide(_class_name));
}

std::optional<PdsDictionary> PdsClassMap::GetObject() const
{
    return WrapAs<PdsDictionary>(PdsClassMapGetObject(Map()), LifetimeToken());
}

} // namespace Kestrova::Sdk
