#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QFlags>

namespace Kestrova {

// How a text block decorates its text: the flags a font sets.
enum class TextDecorations : int { None = 0, Underline = 1, Strikethrough = 2 };
Q_DECLARE_FLAGS(TextDecorationFlags, TextDecorations)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextDecorationFlags)

class TextDecorationExtensions
{
public:
    // Underline and line-through of a document's text as a text block's flags.
    static TextDecorationFlags ToWinUI(Shared::Types::Geometry::Enumerations::TextDecoration decoration);
};

} // namespace Kestrova
