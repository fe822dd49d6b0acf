#pragma once

#include <QPointF>

#include <chrono>
#include <cstdint>
#include <functional>

namespace Kestrova::Views::Workspace::Chrome {

// Tells an accidental tab drag from a meant one: a drop closer than 100 px
// to the start within the first second is accidental. Both limits are
// strict. The pointer comes from the drag's own moves in scene coordinates,
// as the platform may give no global cursor position.
class TitleBarDragHelper final
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int32_t DistanceThreshold = 100;
    static constexpr int32_t TimeThreshold = 1;

    // The drag starts at start, now; an empty clock reads the steady clock.
    explicit TitleBarDragHelper(QPointF start, Clock clock = {});

    // The last position the drag moved to.
    void SetPointerPosition(QPointF at) { _current = at; }
    QPointF PointerPosition() const { return _current; }
    bool IsDragInvalid() const;

private:
    std::chrono::steady_clock::time_point Now() const;

    Clock _clock;
    QPointF _start;
    QPointF _current;
    std::chrono::steady_clock::time_point _startTime;
};

} // namespace Kestrova::Views::Workspace::Chrome
