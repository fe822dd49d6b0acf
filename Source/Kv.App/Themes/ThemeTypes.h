#pragma once

namespace Kestrova::Themes {

// Makes the theme's attached values, themed controls, behaviours and the
// converter registry known to QML (Kestrova.Themes, Kestrova.Converters);
// once per process.
void RegisterThemeTypes();

} // namespace Kestrova::Themes
