#pragma once

#include <QString>

namespace Kestrova::Controls {
class SimpleNumericTextBox;
}

namespace Kestrova::Views::Parts::ContextMenus {

// Writes a panel's own text into its number box (the mixed marker, a
// formatted number), the caret at the end when asked. Nothing before the
// box has its template.
void WritePanelText(Controls::SimpleNumericTextBox* box, const QString& text, bool caretAtEnd);

} // namespace Kestrova::Views::Parts::ContextMenus
