#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QString>

namespace Kestrova {

// One family of the font catalogue. The name is what files store; whether
// the family is installed does not change it. A font list's group stamps
// its own copy with its key; the catalogue's entries keep None.
struct Font
{
    QString FontName;
    bool IsCloudCompatible = false;
    bool IsSymbolBased = false;
    Enumerations::FontGroupType Group = Enumerations::FontGroupType::None;
};

} // namespace Kestrova
