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
    // The text of the name followed by "ToolShort" ("PenToolShort"); the
    // long name when there is no short text.
    static QString GetShortDisplayName(IconType iconType);
};

} // namespace Kestrova
