#pragma once

#include "Kv.App/Controls/RadialMenu/RadialMenuTheme.h"

namespace Kestrova::Controls::RadialMenu {

// The radial menu's two fixed colour sets, built on first use and kept.
class ThemeController
{
public:
    static const RadialMenuTheme& Original();
    static const RadialMenuTheme& Beta();
    // Beta for a beta build of the package, else Original; decided once.
    static const RadialMenuTheme& Current();
};

} // namespace Kestrova::Controls::RadialMenu
