#pragma once

#include <QPointF>

#include <cstdint>
#include <vector>

class QWindow;

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// The mouse's way between two moves the window system delivered. An X
// display merges the moves that queue up while the UI thread is busy into
// the last of them; a stroke needs every one, and the X server keeps them
// in its motion history. Elsewhere nothing is recorded and nothing is
// missed.
class PointerMotionHistory
{
public:
    struct Sample
    {
        // The window system's time of the event, in milliseconds.
        std::uint64_t Time = 0;
        // Window coordinates (device-independent).
        QPointF Position;
    };

    // What the window system recorded of the mouse over window from the
    // time of from to the time of to, in order; empty where it records
    // nothing.
    static std::vector<Sample> Recorded(QWindow* window, std::uint64_t fromTime, std::uint64_t toTime);

    // The recorded positions strictly between the delivered samples from and
    // to: after the last record of from (one at its time and place), before
    // the first record of to after it. Without a record of from, records at
    // its time count as before it; without one of to, records at its time
    // as before it too (the server may not have the latest yet). The server
    // records whole pixels: a place is its pixel.
    static std::vector<QPointF> Between(const std::vector<Sample>& recorded, const Sample& from, const Sample& to);

    // Both, for the window: the moves it missed between from and to.
    static std::vector<QPointF> Missed(QWindow* window, const Sample& from, const Sample& to);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
