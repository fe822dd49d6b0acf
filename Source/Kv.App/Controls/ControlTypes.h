#pragma once

namespace Kestrova::Controls {

// Makes the shared controls and the icon vocabulary known to QML under
// "Kestrova.Controls" (IconPresenter, StyledIcon, ToolIcon, TextBoxDropDown,
// SimpleNumericTextBox, ExtendedListView; the enumerations as
// `KestrovaIcon.Paste`, `Toolbar.Secondary`). Runs by itself when the
// application object is made; calling it again does nothing.
void RegisterControlTypes();

} // namespace Kestrova::Controls
