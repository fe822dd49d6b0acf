#pragma once

namespace Kestrova::Themes::Controls {

// Registers the themed controls and the tool tip behaviour under uri.
void RegisterThemedControlTypes(const char* uri);

} // namespace Kestrova::Themes::Controls
