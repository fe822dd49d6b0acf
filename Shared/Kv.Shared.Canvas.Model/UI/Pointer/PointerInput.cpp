/*
 * Turns a pointer sample into one line of text, naming its type through a table indexed by the
 * enum value.
 */
#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {

QString PointerInput::ToString() const
{
    static constexpr const char* names[] = {"Touch", "Pen", "Mouse"};
    // A value outside the table prints as its number: 2 gives "Mouse", 7 gives "7".
    const auto index = static_cast<std::size_t>(Type);
    const QString type = index < std::size(names) ? QString::fromLatin1(names[index]) : QString::number(index);
    return QStringLiteral("%1 @ %2").arg(type, Point.ToString());
}

} // namespace Kestrova::Shared::Canvas::Model::UI::Pointer
