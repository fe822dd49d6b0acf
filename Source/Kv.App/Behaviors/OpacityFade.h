#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>

class QQuickItem;

namespace Kestrova::Behaviors {

// Fades an item's opacity to a value on the current time source: after the
// delay the opacity moves in steps to the target over the duration. A new
// fade of the same item replaces the one in progress, whose task then
// completes where it stopped. Completes at once for a null item; when the
// item goes, its fade completes without touching it. UI thread.
class OpacityFade final
{
public:
    OpacityFade() = delete;

    static constexpr std::chrono::milliseconds StepLength{40};

    static Shared::Types::Async::SharedTask<void> FadeTo(QQuickItem* item, double opacity,
                                                         std::chrono::milliseconds duration,
                                                         std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Ends a fade in progress, leaving the opacity where it is.
    static void Stop(QQuickItem* item);
};

} // namespace Kestrova::Behaviors
