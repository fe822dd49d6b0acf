#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>

#include <functional>

namespace Kestrova::Views::Toolbar::Edit {

// What the style editors share when they copy values to and from the tool.
class ToolEditorWrites
{
public:
    // Byte for byte, both ways.
    static QColor ToColor(Shared::Types::Color::ColorComponents colour);
    static Shared::Types::Color::ColorComponents ToComponents(const QColor& colour);

    // Runs write; when the tool refuses the value it is logged and reread
    // runs, so the editor shows what the tool holds. Nothing is thrown.
    static void Write(const std::function<void()>& write, const std::function<void()>& reread);
};

} // namespace Kestrova::Views::Toolbar::Edit
