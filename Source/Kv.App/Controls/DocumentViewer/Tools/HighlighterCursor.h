#pragma once

#include <QPoint>

namespace Kestrova::Controls {

// The highlighter's image cursor: a dotted square around the point it
// marks, from the application's images. Start-up registers it once, and
// the pen in highlight mode shows it.
class HighlighterCursor
{
public:
    static constexpr QPoint HotSpot{8, 9};

    // False when the image is missing.
    static bool Register();
};

} // namespace Kestrova::Controls
