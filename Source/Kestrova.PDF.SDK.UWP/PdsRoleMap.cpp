#include "Kestrova.PDF.SDK.UWP/PdsRoleMap.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

bool PdsRoleMap::DoesMap(const QString& _src, const QString& _dst) const
{
    return PdsRoleMapDoesMap(Map(), Wide(_src), Wide(_dst));
}

QString PdsRoleMap::GetDirectMap(const QString& _type) const
{
    auto* map = Map();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsRoleMapGetDirectMap(map, Wide(_type), b, n); });
}

} // namespace Kestrova::Sdk
