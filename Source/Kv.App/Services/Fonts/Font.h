#pragma once

#include <QString>

namespace Kestrova {

// One family of the font catalogue. The name is what files store; whether
// the family is installed does not change it.
struct Font
{
    QString FontName;
    bool IsCloudCompatible = false;
    bool IsSymbolBased = false;
};

} // namespace Kestrova
