#pragma once

#include <QPointF>

#include <chrono>
#include <cstdint>
#include <functional>

namespace Kestrova::Views::Workspace::Chrome {

// Tells an accidental tab drag from a meant one: a drop closer than 100 px
// to the start within the first second is accidental. Both limits are
// strict. The pointer is read from the screen when the drag ends: once the
// platform's drag loop runs, the tab's own handlers see no more moves.
class TitleBarDragHelper final
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Where the pointer is now, in screen coordinates.
    using Pointer = std::function<QPointF()>;

    static constexpr int32_t DistanceThreshold = 100;
    static constexpr int32_t TimeThreshold = 1;

    // The drag starts at start (screen coordinates), now. An empty pointer
    // reads the cursor's position; an empty clock reads the steady clock.
    explicit TitleBarDragHelper(QPointF start, Pointer pointer = {}, Clock clock = {});

    QPointF StartPosition() const { return _start; }
    QPointF PointerPosition() const;
    bool IsDragInvalid() const;

private:
    std::chrono::steady_clock::time_point Now() const;

    Pointer _pointer;
    Clock _clock;
    QPointF _start;
    std::chrono::steady_clock::time_point _startTime;
};

} // namespace Kestrova::Views::Workspace::Chrome
