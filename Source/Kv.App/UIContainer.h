#pragma once

#include "Kv.App/IIconSet.h"
#include "Kv.App/Themes/BrushResources.h"
#include "Kv.App/Themes/StyleResources.h"

namespace Kestrova::Controls {
class IconConverter;
}

namespace Kestrova {

// Where code reaches the theme's shared resources, loaded once from the
// theme's QML declaration on first use (UI thread).
class UIContainer
{
public:
    // Throws InvalidOperationException when the theme cannot be loaded.
    static BrushResources& Brushes();
    static StyleResources& Styles();
    // The one icon set of the process, made on first use.
    static const IIconSet& IconSet();
    // The application's artwork for its icon vocabulary, made on first use.
    static Controls::IconConverter& Icons();
    // Adds the icons' font, once. A font added while a window shows makes
    // that window lay out all its text again, so the start adds it first.
    static void LoadIconFont();
    static void ResetForTesting();
};

} // namespace Kestrova
