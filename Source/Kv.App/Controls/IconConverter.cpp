#include "Kv.App/Controls/IconConverter.h"

namespace Kestrova::Controls {

QQmlComponent* IconConverter::Convert(KestrovaIcon icon) const
{
    for (const IconMapping& mapping : _map)
        if (mapping.Icon == icon)
            return mapping.Template;
    return nullptr;
}

} // namespace Kestrova::Controls
