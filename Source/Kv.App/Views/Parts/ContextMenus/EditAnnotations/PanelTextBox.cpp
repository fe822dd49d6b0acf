/*
 * Puts text straight into the input item inside a number box's template.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTextBox.h"

#include "Kv.App/Controls/SimpleNumericTextBox.h"

#include <QQuickItem>

namespace Kestrova::Views::Parts::ContextMenus {

void WritePanelText(Controls::SimpleNumericTextBox* box, const QString& text, bool caretAtEnd)
{
    if (!box)
        return;
    auto* input = box->GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    if (!input)
        return;
    input->setProperty("text", text);
    // Set after the text, because the position must lie within it: "12.5" puts the caret at 4,
    // behind the last character.
    if (caretAtEnd)
        input->setProperty("cursorPosition", static_cast<int>(text.size()));
}

} // namespace Kestrova::Views::Parts::ContextMenus
