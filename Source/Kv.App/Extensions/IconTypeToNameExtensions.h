#pragma once

#include "Kv.App/Enums.h"

#include <QString>

namespace Kestrova {

// Display names of the tool icons.
class IconTypeToNameExtensions
{
public:
    // The localized text of the icon's name followed by "Tool" ("PenTool").
    static QString GetDisplayName(IconType iconType);
};

} // namespace Kestrova
