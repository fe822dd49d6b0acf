#include "Kv.App/Platform/FrameIncubator.h"

#include <QQuickWindow>

namespace Kestrova::App::Platform {

namespace {

// Longer than a frame at any usual rate: with frames coming it never fires.
constexpr std::chrono::milliseconds NoFrameWait{50};

} // namespace

FrameIncubator::FrameIncubator(QQuickWindow* window, std::chrono::milliseconds slice)
    : _window(window), _slice(slice)
{
    _noFrame.setSingleShot(true);
    _noFrame.setInterval(NoFrameWait);
    connect(&_noFrame, &QTimer::timeout, this, &FrameIncubator::Step);
    // Queued: the slice follows the frame, whichever thread presented it,
    // and never lengthens the frame that asked for it.
    if (window)
        connect(window, &QQuickWindow::frameSwapped, this, &FrameIncubator::Step, Qt::QueuedConnection);
}

void FrameIncubator::incubatingObjectCountChanged(int count)
{
    if (count > 0 && !_stepping && !_noFrame.isActive())
        AskForFrame();
}

void FrameIncubator::Step()
{
    if (incubatingObjectCount() == 0) {
        _noFrame.stop();
        return;
    }
    _stepping = true;
    incubateFor(static_cast<int>(_slice.count()));
    _stepping = false;
    if (incubatingObjectCount() > 0)
        AskForFrame();
    else
        _noFrame.stop();
}

void FrameIncubator::AskForFrame()
{
    _noFrame.start();
    if (_window && _window->isExposed())
        _window->update();
}

} // namespace Kestrova::App::Platform
