/*
 * Gives the tools their shared behaviour: a cursor set on entry and put back to the arrow on exit,
 * a scale with a change hook, and the closing step of an operation. That step raises the
 * completion event on the calling thread, then asks the tool for an analytics task and posts it to
 * the pool. An empty task posts nothing.
 */
#include "Kv.Shared.Canvas.Tools/ToolBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Types/Framework/Held.h"


#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Tools {

using Diagnostics::Logging::Logger;

ToolBase::ToolBase(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService)
    : _toolIconService(std::move(toolIconService))
{
    if (_toolIconService)
        _toolIconService->SetState(Services::VisualToolIconState::WaitingForInput);
}

void ToolBase::SetScale(double value)
{
    // The negated test also turns away NaN, because every comparison with NaN is false.
    if (!(std::abs(value - _scale) > ScaleTolerance))
        return;
    const double old = _scale;
    // Stored before the hook runs, so an override that reads Scale() gets the new value.
    _scale = value;
    OnScaleChanged(old, value);
}

bool ToolBase::ProcessPointerEntered(IToolInput& input)
{
    input.SetWindowCursor(ToolCursorType());
    return false;
}

bool ToolBase::ProcessPointerExited(IToolInput& input)
{
    input.SetWindowCursor(ArrowCursor);
    return false;
}

double ToolBase::CalculateScale(double thickness)
{
    if (!(thickness > 0) || std::isinf(thickness))
        return thickness > 0 ? 5.0 : 1.0;
    // A thickness of 0.3 gives about -1.74 + 5 = 3.26, floored to 3; from 1 upwards the result
    // stays 5.
    return std::floor(std::clamp(std::log2(thickness) + 5.0, 1.0, 5.0));
}

bool ToolBase::GetIsConstrained(PointerType type, bool shiftHeld, bool barrelButtonPressed)
{
    switch (type) {
    case PointerType::Mouse:
        return shiftHeld;
    case PointerType::Pen:
        return barrelButtonPressed;
    default:
        return false;
    }
}

void ToolBase::CompleteToolOperation()
{
    // A handler may switch tools, and with that let go of the last owner of
    // this one; the caller goes on after this call on its own hold.
    const auto self = Types::Framework::Held(weak_from_this());
    InputOperationCompleted.Raise(*this);
    auto task = CreateAnalyticsTask();
    if (!task)
        return;
    Types::Async::ThreadPool::Instance().Post([task = std::move(task)] {
        try {
            task();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("AddAnalytics"));
        }
    });
}

} // namespace Kestrova::Shared::Canvas::Tools
