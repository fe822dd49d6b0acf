/*
 * Keeps its own copy of a captured path and passes the capture's events on to the owning tool.
 * Start and Over both lead to the private constructor, which copies the points gathered so far and
 * then subscribes; from there new points go into the copy before the tool's callback runs. Dispose
 * cuts the connections and disposes the capture.
 */
#include "Kv.Shared.Canvas.Tools/PathCaptureStroke.h"
#include "Kv.Shared.Types/Framework/Held.h"

namespace Kestrova::Shared::Canvas::Tools {

using Gestures::PathCapture;

std::shared_ptr<PathCaptureStroke>
PathCaptureStroke::Start(Gestures::IPointerTarget& target, const Gestures::IPointerElement& reference,
                         const Gestures::PointerPoint& pointer, const PointerInput& startInput,
                         std::shared_ptr<Canvas::Services::Input::IInputTransformerService> transformer)
{
    return Over(PathCapture::Start(target, reference, pointer, startInput, std::move(transformer)));
}

std::shared_ptr<PathCaptureStroke> PathCaptureStroke::Over(std::shared_ptr<PathCapture> capture)
{
    if (!capture)
        return nullptr;
    return std::shared_ptr<PathCaptureStroke>(new PathCaptureStroke(std::move(capture)));
}

PathCaptureStroke::PathCaptureStroke(std::shared_ptr<PathCapture> capture)
    : _capture(std::move(capture)), _points(_capture->Points())
{
    // Handlers hold no strong reference: the tool owns this object and
    // disposes it, which disconnects them.
    _added = _capture->PointsAdded.Subscribe([this](PathCapture::Sender, const std::vector<PointerInput>& points) {
        // Appended first, so a callback that reads Points() already finds this batch.
        _points.insert(_points.end(), points.begin(), points.end());
        if (PointsAdded)
            Types::Framework::Held(PointsAdded)(&points);
    });
    _ended = _capture->Ended.Subscribe([this](PathCapture::Sender, const PointerInput& last) {
        _points.push_back(last);
        if (Ended)
            Types::Framework::Held(Ended)(last);
    });
    _canceled = _capture->Canceled.Subscribe([this](PathCapture::Sender) {
        if (Canceled)
            Types::Framework::Held(Canceled)();
    });
}

PathCaptureStroke::~PathCaptureStroke()
{
    Dispose();
}

void PathCaptureStroke::Dispose()
{
    // Disconnected first, so an event raised while the capture is disposed cannot reach the tool.
    // The destructor comes here too, so this runs again after an explicit Dispose.
    _added.Disconnect();
    _ended.Disconnect();
    _canceled.Disconnect();
    _capture->Dispose();
}

} // namespace Kestrova::Shared::Canvas::Tools
