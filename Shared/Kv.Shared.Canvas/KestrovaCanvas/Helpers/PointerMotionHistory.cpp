#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PointerMotionHistory.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#ifdef KV_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

namespace {

// A delivered place may carry a fraction of a pixel the record has not.
bool SamePlace(QPointF a, QPointF b)
{
    constexpr double epsilon = 1e-6;
    return std::floor(a.x() + epsilon) == std::floor(b.x() + epsilon) &&
           std::floor(a.y() + epsilon) == std::floor(b.y() + epsilon);
}

} // namespace

std::vector<PointerMotionHistory::Sample> PointerMotionHistory::Recorded(QWindow* window, std::uint64_t fromTime,
                                                                         std::uint64_t toTime)
{
    std::vector<Sample> samples;
#ifdef KV_HAS_XCB
    if (!window || toTime < fromTime || !qGuiApp)
        return samples;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->handle())
        return samples;
    // The server's clock is 32 bits of milliseconds.
    const auto cookie = xcb_get_motion_events(connection, static_cast<xcb_window_t>(window->winId()),
                                              static_cast<xcb_timestamp_t>(fromTime), static_cast<xcb_timestamp_t>(toTime));
    const std::unique_ptr<xcb_get_motion_events_reply_t, decltype(&std::free)> reply(
        xcb_get_motion_events_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return samples;
    const int count = xcb_get_motion_events_events_length(reply.get());
    const xcb_timecoord_t* events = xcb_get_motion_events_events(reply.get());
    const double ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    // Where the window lies on the screen, in the server's pixels.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0)) * ratio;
    samples.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // For a move it has not kept yet the server records the screen's
        // corner: no place the pointer was.
        if (events[i].x + origin.x() == 0 && events[i].y + origin.y() == 0)
            continue;
        samples.push_back({events[i].time, QPointF(events[i].x / ratio, events[i].y / ratio)});
    }
#else
    (void)window;
    (void)fromTime;
    (void)toTime;
#endif
    return samples;
}

std::vector<QPointF> PointerMotionHistory::Between(const std::vector<Sample>& recorded, const Sample& from,
                                                   const Sample& to)
{
    // After the last record of from: the records before it are its past.
    size_t first = 0;
    bool foundFrom = false;
    for (size_t i = 0; i < recorded.size(); ++i) {
        if (recorded[i].Time == from.Time && SamePlace(recorded[i].Position, from.Position)) {
            first = i + 1;
            foundFrom = true;
        }
    }
    std::vector<QPointF> between;
    for (size_t i = first; i < recorded.size(); ++i) {
        const Sample& sample = recorded[i];
        if (sample.Time < from.Time || (!foundFrom && sample.Time == from.Time))
            continue;
        // The first record of to ends the way; without one, the records at
        // its time came before it.
        if (sample.Time > to.Time || (sample.Time == to.Time && SamePlace(sample.Position, to.Position)))
            break;
        between.push_back(sample.Position);
    }
    return between;
}

std::vector<QPointF> PointerMotionHistory::Missed(QWindow* window, const Sample& from, const Sample& to)
{
    if (!window || to.Time < from.Time)
        return {};
    return Between(Recorded(window, from.Time, to.Time), from, to);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
