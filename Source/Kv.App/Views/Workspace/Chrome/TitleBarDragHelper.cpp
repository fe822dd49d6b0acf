#include "Kv.App/Views/Workspace/Chrome/TitleBarDragHelper.h"

#include <cmath>

namespace Kestrova::Views::Workspace::Chrome {

TitleBarDragHelper::TitleBarDragHelper(QPointF start, Clock clock)
    : _clock(std::move(clock)), _start(start), _current(start), _startTime(Now())
{
}

std::chrono::steady_clock::time_point TitleBarDragHelper::Now() const
{
    return _clock ? _clock() : std::chrono::steady_clock::now();
}

bool TitleBarDragHelper::IsDragInvalid() const
{
    const double distance = std::hypot(_current.x() - _start.x(), _current.y() - _start.y());
    const auto elapsed = Now() - _startTime;
    return distance < DistanceThreshold && elapsed < std::chrono::seconds(TimeThreshold);
}

} // namespace Kestrova::Views::Workspace::Chrome
