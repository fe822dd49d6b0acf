/*
 * Tests the underline and line-through bits separately, so text with both gets Underline and
 * Strikethrough together, 1 | 2 = 3; other bits are dropped and none gives empty flags.
 */
#include "Kv.App/Extensions/TextDecorationExtensions.h"

namespace Kestrova {

TextDecorationFlags TextDecorationExtensions::ToWinUI(Shared::Types::Geometry::Enumerations::TextDecoration decoration)
{
    using Shared::Types::Geometry::Enumerations::TextDecoration;
    const int bits = static_cast<int>(decoration);
    TextDecorationFlags flags;
    if (bits & static_cast<int>(TextDecoration::Underline))
        flags |= TextDecorations::Underline;
    if (bits & static_cast<int>(TextDecoration::Linethrough))
        flags |= TextDecorations::Strikethrough;
    return flags;
}

} // namespace Kestrova
