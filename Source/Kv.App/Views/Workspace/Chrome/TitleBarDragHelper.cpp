/*
 * Decides from distance and time whether a finished tab drag was meant.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarDragHelper.h"

#include <QCursor>

#include <cmath>

namespace Kestrova::Views::Workspace::Chrome {

// Now() reads _clock, so _clock has to stay declared before _startTime in the class.
TitleBarDragHelper::TitleBarDragHelper(QPointF start, Pointer pointer, Clock clock)
    : _pointer(std::move(pointer)), _clock(std::move(clock)), _start(start), _startTime(Now())
{
}

std::chrono::steady_clock::time_point TitleBarDragHelper::Now() const
{
    return _clock ? _clock() : std::chrono::steady_clock::now();
}

QPointF TitleBarDragHelper::PointerPosition() const
{
    return _pointer ? _pointer() : QPointF(QCursor::pos());
}

bool TitleBarDragHelper::IsDragInvalid() const
{
    const QPointF at = PointerPosition();
    const double distance = std::hypot(at.x() - _start.x(), at.y() - _start.y());
    const auto elapsed = Now() - _startTime;
    // 60 px across and 80 px down is exactly 100 px, so that drag counts at once.
    return distance < DistanceThreshold && elapsed < std::chrono::seconds(TimeThreshold);
}

} // namespace Kestrova::Views::Workspace::Chrome
