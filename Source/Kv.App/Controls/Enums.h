#pragma once

#include <QObject>

namespace Kestrova::Controls {

Q_NAMESPACE

// The application's icons; the numbers are stored and must not move.
enum class KestrovaIcon : int {
    Blank = 0,
    ArrowRight = 5,
};
Q_ENUM_NS(KestrovaIcon)

// The state a canvas-drawn control restyles itself by.
enum class PointerState : int {
    None = 0,
    Hover = 1,
    Pressed = 2,
    HoverPressed = 3,
};
Q_ENUM_NS(PointerState)

// Which side of an arrowed box its arrow points from.
enum class ArrowPlacement : int { Top = 0, Left = 1 };
Q_ENUM_NS(ArrowPlacement)

} // namespace Kestrova::Controls
