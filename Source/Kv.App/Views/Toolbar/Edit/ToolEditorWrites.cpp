/*
 * Converts colours through the shared converters and runs writes to the tool so that a refused
 * value is logged and the editor goes back to what the tool holds.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.App/Converters/ColourConverters.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Toolbar::Edit {

QColor ToolEditorWrites::ToColor(Shared::Types::Color::ColorComponents colour)
{
    return Converters::ColorConverter::ToColor(colour);
}

Shared::Types::Color::ColorComponents ToolEditorWrites::ToComponents(const QColor& colour)
{
    return Converters::ColorComponentsConverter::FromColor(colour);
}

void ToolEditorWrites::Write(const std::function<void()>& write, const std::function<void()>& reread)
{
    try {
        write();
        return;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("The tool refused the edited value"));
    }
    // Reached only when write threw, since success returns above.
    reread();
}

} // namespace Kestrova::Views::Toolbar::Edit
